# Undo and redo of committed values in the options list, on the headless host.
zelmor_add_test(test_control_undo
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/undo_test.cpp
  LIBS zelmor_test_support)
