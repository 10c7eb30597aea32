zelmor_add_test(test_demo_samples SOURCES ${CMAKE_CURRENT_LIST_DIR}/samples_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
