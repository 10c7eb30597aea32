# The single-line edit control.
target_sources(zelmor_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_paint.cpp)
