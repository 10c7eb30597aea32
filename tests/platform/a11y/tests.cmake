zelmor_add_test(test_a11y_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_test.cpp
  LIBS zelmor_a11y_tree zelmor_demo_lib zelmor_host_headless)
