zelmor_add_test(test_controls_dialog_template
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_template_test.cpp
  LIBS zelmor_dialog_template)
