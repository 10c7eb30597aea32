# Category rows of the options list: collapsing, expanding, and their mix with the filter.
zelmor_add_test(test_control_categories
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/categories_test.cpp
  LIBS zelmor_test_support)
