zelmor_add_test(test_host_headless
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_host_test.cpp
  LIBS zelmor_host_headless PkgConfig::CAIRO)
zelmor_add_test(test_host_sdl
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdl_host_test.cpp
  LIBS zelmor_host_sdl PkgConfig::SDL2)
zelmor_add_test(test_host_scale
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp
  LIBS zelmor_host_scale)
