zelmor_add_test(test_gdi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dc_test.cpp
  LIBS zelmor_gdi)
