zelmor_add_test(test_classlib_wnd SOURCES ${CMAKE_CURRENT_LIST_DIR}/wnd_test.cpp LIBS zelmor_classlib_core)
zelmor_add_test(test_platform_classlib_cstring SOURCES ${CMAKE_CURRENT_LIST_DIR}/cstring_test.cpp LIBS zelmor_base)
zelmor_add_test(test_platform_classlib_geometry SOURCES ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp LIBS zelmor_base)
zelmor_add_test(test_platform_classlib_edit_members SOURCES ${CMAKE_CURRENT_LIST_DIR}/edit_members_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
zelmor_add_test(test_platform_classlib_listctrl_members SOURCES ${CMAKE_CURRENT_LIST_DIR}/listctrl_members_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
