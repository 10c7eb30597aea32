zelmor_add_test(datetime_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datetime_test.cpp
  LIBS zelmor_controls zelmor_host_headless zelmor_nls)
