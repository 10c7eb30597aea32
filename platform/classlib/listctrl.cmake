# The wrappers of the list view and its header. CListCtrl hands out CImageList objects.
target_sources(zelmor_classlib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/listctrl.cpp ${CMAKE_CURRENT_LIST_DIR}/headerctrl.cpp)
target_link_libraries(zelmor_classlib PUBLIC zelmor_classlib_gdi)
