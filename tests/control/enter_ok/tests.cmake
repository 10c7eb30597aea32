# A dialog's OK, pressed with Enter while an editor is still open over a row, reads what the
# editor shows.
zelmor_add_test(test_control_enter_ok SOURCES ${CMAKE_CURRENT_LIST_DIR}/enter_ok_test.cpp
  LIBS zelmor_test_support)
