zelmor_add_test(dialog_template_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_template_test.cpp
  LIBS zelmor_dialog_template)
