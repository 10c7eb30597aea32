# The list view and its header control.
target_sources(zelmor_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_rows.cpp)
