zelmor_add_test(test_classlib_button
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wrappers_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
