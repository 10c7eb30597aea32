# The options list's editors through their life: creation and placement, commit, focus and
# teardown, with the row records they work on; on the headless host.
zelmor_add_test(test_control_editors_life
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/allocation_watch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rows_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/editors_test.cpp
  LIBS zelmor_test_support)
