zelmor_add_test(test_controls_tooltip
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tooltip_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
