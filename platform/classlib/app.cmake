target_sources(zelmor_classlib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/app.cpp)

# The program's entry point, linked into programs only: AfxWinMain, and main() calling it.
add_library(zelmor_appmain STATIC ${CMAKE_CURRENT_LIST_DIR}/appmain.cpp ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(zelmor_appmain PUBLIC zelmor_classlib zelmor_host_headless zelmor_host_sdl)
