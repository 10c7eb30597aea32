zelmor_add_test(datetime_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datetime_test.cpp
  LIBS zelmor_controls zelmor_host_headless zelmor_nls)
zelmor_add_test(datetimectrl_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datetimectrl_test.cpp
  LIBS zelmor_classlib zelmor_host_headless zelmor_nls)
