zelmor_add_test(test_demo_dialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_dlg_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
zelmor_add_test(test_demo_name_row SOURCES ${CMAKE_CURRENT_LIST_DIR}/name_row_text_test.cpp
  LIBS zelmor_demo_lib zelmor_host_headless)
