zelmor_add_test(test_gdi_drawing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dc_test.cpp ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/image_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shape_test.cpp
  LIBS zelmor_gdi PkgConfig::GDKPIXBUF)
zelmor_add_test(test_classlib_gdi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/classlib_gdi_test.cpp
  LIBS zelmor_classlib_gdi)
zelmor_add_test(test_gdi_scale
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp
  LIBS zelmor_controls zelmor_host_headless)
