zelmor_add_test(test_controls_dialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
