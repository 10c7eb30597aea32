# The options list's search filter and its search field, on the headless host.
zelmor_add_test(test_control_filter
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filter_test.cpp
  LIBS zelmor_test_support)
