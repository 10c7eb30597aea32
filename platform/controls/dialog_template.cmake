# The binary dialog template format: reader and writer.
add_library(zelmor_dialog_template STATIC ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp)
target_link_libraries(zelmor_dialog_template PUBLIC zelmor_base)
