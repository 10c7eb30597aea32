zelmor_add_test(test_base_objects SOURCES ${CMAKE_CURRENT_LIST_DIR}/base_test.cpp LIBS zelmor_base)
