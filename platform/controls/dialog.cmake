target_sources(zelmor_controls PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp)
target_link_libraries(zelmor_controls PUBLIC zelmor_dialog_template)
