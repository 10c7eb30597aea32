# The demonstration's main dialog ended from inside the nested loops of its rows' dialogs.
zelmor_add_test(test_demo_reentrancy SOURCES ${CMAKE_CURRENT_LIST_DIR}/reentrancy_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
