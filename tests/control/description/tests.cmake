# The options list's description line under the list and its splitter, on the headless host.
zelmor_add_test(test_control_description
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/description_test.cpp
  LIBS zelmor_test_support)
