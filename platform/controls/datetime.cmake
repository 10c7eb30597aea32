# The date-time picker and the month calendar it drops down.
target_sources(zelmor_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/datetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetime_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetime_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monthcal.cpp)
target_link_libraries(zelmor_controls PUBLIC zelmor_nls)
