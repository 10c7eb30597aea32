# The tooltip popup.
target_sources(zelmor_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tooltip.cpp)
