zelmor_add_test(test_controls_combobox
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/combobox_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/listbox_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
zelmor_add_test(test_controls_combobox_wrappers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wrappers_test.cpp
  LIBS zelmor_classlib zelmor_host_headless)
