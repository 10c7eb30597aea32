zelmor_add_test(test_controls_edit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/edit_test.cpp ${CMAKE_CURRENT_LIST_DIR}/edit_text_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
