# The wrappers of the edit, list box and combo box controls.
target_sources(zelmor_classlib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp)
