zelmor_add_test(test_nls_formats
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nls_test.cpp
  LIBS zelmor_nls)
