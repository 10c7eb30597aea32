zelmor_add_test(test_classlib_wnd SOURCES ${CMAKE_CURRENT_LIST_DIR}/wnd_test.cpp LIBS zelmor_classlib_core)
