zelmor_add_test(test_controls_datetime
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datetime_test.cpp
  LIBS zelmor_controls zelmor_host_headless zelmor_nls)
zelmor_add_test(test_controls_datetime_wrappers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/datetimectrl_test.cpp
  LIBS zelmor_classlib zelmor_host_headless zelmor_nls)
