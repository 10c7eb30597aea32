# The options list's mouse, keyboard, scrolling and focus handling, and its row painting, on
# the headless host.
zelmor_add_test(test_control_input_paint
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/paint_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/editor_view_test.cpp
  LIBS zelmor_test_support)
