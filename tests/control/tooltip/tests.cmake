# Tips of cut-short cells in the options list, on the headless host.
zelmor_add_test(test_control_cell_tips
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cell_tip_test.cpp
  LIBS zelmor_test_support)
