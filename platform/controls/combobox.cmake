# The list box and the combo box with its dropped list; they share the rows of listbox_rows.
target_sources(zelmor_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/listbox_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox_paint.cpp)
