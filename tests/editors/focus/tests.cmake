# The editors' own keys and focus handling: Tab, the loss of focus and what keeps the editing
# open, in a dialog on the headless host.
zelmor_add_test(test_editors_focus
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/focus_test.cpp
  LIBS zelmor_test_support)
