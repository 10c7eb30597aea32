zelmor_add_test(test_classlib_colordialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/colordialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fontdialog_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
