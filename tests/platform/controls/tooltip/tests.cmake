zelmor_add_test(tooltip_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tooltip_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
