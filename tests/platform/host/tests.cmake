zelmor_add_test(headless_host_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_host_test.cpp
  LIBS zelmor_host_headless PkgConfig::CAIRO)
zelmor_add_test(sdl_host_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdl_host_test.cpp
  LIBS zelmor_host_sdl PkgConfig::SDL2)
zelmor_add_test(scale_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp
  LIBS zelmor_host_scale)
