zelmor_add_test(test_host_headless
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless_host_test.cpp
  LIBS zelmor_host_headless PkgConfig::CAIRO)
zelmor_add_test(test_host_sdl
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdl_host_test.cpp
  LIBS zelmor_host_sdl PkgConfig::SDL2)
zelmor_add_test(test_host_scale
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp
  LIBS zelmor_host_scale)
# The SDL host on a real X display: run whole by x11_host.sh, under an Xvfb of its own.
find_package(X11 REQUIRED)
add_executable(test_host_sdl_x11 ${CMAKE_CURRENT_LIST_DIR}/sdl_x11_test.cpp)
target_link_libraries(test_host_sdl_x11 PRIVATE zelmor_host_sdl PkgConfig::SDL2 X11::X11 GTest::gtest GTest::gtest_main)
add_test(NAME test_host_sdl_x11
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/x11_host.sh $<TARGET_FILE:test_host_sdl_x11> ${CMAKE_CURRENT_BINARY_DIR}/x11_host)
set_tests_properties(test_host_sdl_x11 PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77 ENVIRONMENT "LC_ALL=C")
