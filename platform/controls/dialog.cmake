# The dialog manager: creation, modal loops and the dialog window (dialog.cpp), the focus, tab
# order and activation (dialog_focus.cpp), and the keys and mnemonics (dialog_keys.cpp).
target_sources(zelmor_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_focus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_keys.cpp)
target_link_libraries(zelmor_controls PUBLIC zelmor_dialog_template)
