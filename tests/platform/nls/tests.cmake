zelmor_add_test(nls_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nls_test.cpp
  LIBS zelmor_nls)
