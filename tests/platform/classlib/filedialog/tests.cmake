zelmor_add_test(test_classlib_filedialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filedialog_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
