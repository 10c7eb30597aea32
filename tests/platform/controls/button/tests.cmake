zelmor_add_test(test_controls_button
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/button_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/updown_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ipaddress_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
