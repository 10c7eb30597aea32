zelmor_add_test(test_demo_resources
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_resources_test.cpp
  LIBS zelmor_demo_res zelmor_dialog_template zelmor_base)
