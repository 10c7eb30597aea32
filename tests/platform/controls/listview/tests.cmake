zelmor_add_test(test_controls_listview
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/listview_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
zelmor_add_test(test_controls_listview_wrappers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/listctrl_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
