# The dialog data exchange functions of the options list, between rows and variables.
zelmor_add_test(test_control_ddx SOURCES ${CMAKE_CURRENT_LIST_DIR}/ddx_test.cpp
  LIBS zelmor_test_support)
