zelmor_add_test(test_demo_read_back SOURCES ${CMAKE_CURRENT_LIST_DIR}/read_back_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
