# The in-place editors, one unit per editor family; built into the options list library.
target_sources(zelmor_options PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_combo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_spin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_browse_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_date.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zelmor_ipaddress.cpp)
