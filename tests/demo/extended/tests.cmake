# The demonstration's extended page, driven end to end on the headless host.
zelmor_add_test(test_demo_extended SOURCES ${CMAKE_CURRENT_LIST_DIR}/extended_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
