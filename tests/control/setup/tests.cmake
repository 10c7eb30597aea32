zelmor_add_test(test_control_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/setup_test.cpp
  LIBS zelmor_options zelmor_demo_res zelmor_host_headless)
