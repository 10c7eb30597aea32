zelmor_add_test(test_window_manager
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/queue_test.cpp
  LIBS zelmor_window)
zelmor_add_test(test_platform_window_functions SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_functions_test.cpp
  LIBS zelmor_window zelmor_host_headless)
