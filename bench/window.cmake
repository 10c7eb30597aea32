# The options list in a real window, for the side-by-side comparison (make bench-compare).
# It needs the X test extension to send real input.
find_package(X11)
if(X11_XTest_FOUND)
  add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(window_bench PRIVATE zelmor_options zelmor_host_sdl PkgConfig::SDL2 X11::X11 X11::Xtst)
endif()
