# The libraries that programs build against, and how they are installed.
#
# Inside this tree every layer is a static library of its own (zelmor_base, zelmor_window, ...),
# which the tests link one by one. A program outside sees four targets instead, built from the
# same objects:
#
#   Zelmor::platform  libzelmor-platform.so.0  base, window manager, drawing, locale texts,
#                                              controls, dialog manager, class library, the
#                                              desktop host
#   Zelmor::options   libzelmor-options.so.0   the options list and its editors (brings
#                                              Zelmor::platform)
#   Zelmor::testing   libzelmor-testing.so.0   the headless host: synthetic input, pumping,
#                                              acting inside modal loops, screenshots
#   Zelmor::main      libzelmor-main.a         the program's entry point: main() and
#                                              AfxWinMain, which runs the CWinApp object on
#                                              the desktop or, with --screenshot, headless
#
# A program links Zelmor::options and Zelmor::main; its tests link Zelmor::options and
# Zelmor::testing with a test runner's main. With ZELMOR_STATIC_LIBS the three libraries are
# also installed as static archives (Zelmor::platform_static, ...).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

find_package(X11 REQUIRED)

set(ZELMOR_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zelmor)
set(ZELMOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelmor)

# The layers each public library is made of, in link order. A new layer adds its line here.
set(zelmor_platform_layers
  zelmor_base
  zelmor_window
  zelmor_gdi
  zelmor_nls
  zelmor_dialog_template
  zelmor_controls
  zelmor_classlib_core
  zelmor_classlib_gdi
  zelmor_classlib
  zelmor_a11y_tree
  zelmor_a11y
  zelmor_host_scale
  zelmor_host_sdl)
set(zelmor_platform_deps PkgConfig::CAIRO PkgConfig::PANGO PkgConfig::FONTCONFIG PkgConfig::GDKPIXBUF
  PkgConfig::SDL2 X11::X11 X11::Xext X11::xcb PkgConfig::ATK ${CMAKE_DL_LIBS})

# zelmor_public_library(<name> SHARED|STATIC LAYERS <targets...> [USES <public targets...>]
#                       [DEPS <third-party targets...>])
# makes zelmor_<name>_shared (or _static) from the objects of the layers, exported as
# Zelmor::<name> (or Zelmor::<name>_static) and named libzelmor-<name>.
function(zelmor_public_library name kind)
  cmake_parse_arguments(ARG "" "" "LAYERS;USES;DEPS" ${ARGN})
  string(TOLOWER ${kind} suffix)
  set(target zelmor_${name}_${suffix})
  add_library(${target} ${kind})
  foreach(layer ${ARG_LAYERS})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${layer}>)
  endforeach()
  foreach(use ${ARG_USES})
    target_link_libraries(${target} PUBLIC zelmor_${use}_${suffix})
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${ZELMOR_INCLUDE_DIR}>)
  target_compile_features(${target} INTERFACE cxx_std_20)
  set(export_name ${name})
  if(kind STREQUAL "STATIC")
    set(export_name ${name}_static)
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME zelmor-${name} EXPORT_NAME ${export_name})
  if(kind STREQUAL "SHARED")
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    # A symbol that none of the layers defines fails the link here, not in a user's program.
    # (The sanitizers' run-time libraries are only found in the final program.)
    if(NOT ZELMOR_SANITIZE)
      target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
  endif()
  install(TARGETS ${target} EXPORT ZelmorTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name} NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
endfunction()

set(zelmor_kinds SHARED)
if(ZELMOR_STATIC_LIBS)
  list(APPEND zelmor_kinds STATIC)
endif()
foreach(kind ${zelmor_kinds})
  zelmor_public_library(platform ${kind} LAYERS ${zelmor_platform_layers} DEPS ${zelmor_platform_deps})
  zelmor_public_library(options ${kind} LAYERS zelmor_options USES platform)
  zelmor_public_library(testing ${kind} LAYERS zelmor_host_headless USES platform DEPS PkgConfig::CAIRO)
endforeach()

# The entry point stays a static archive of two objects, AfxWinMain and main(): a program that
# writes main() itself still gets AfxWinMain from it, and a test that has a runner's main()
# does not link it at all.
add_library(zelmor_main_static STATIC $<TARGET_OBJECTS:zelmor_appmain>)
target_link_libraries(zelmor_main_static PUBLIC zelmor_platform_shared zelmor_testing_shared)
set_target_properties(zelmor_main_static PROPERTIES OUTPUT_NAME zelmor-main EXPORT_NAME main)
install(TARGETS zelmor_main_static EXPORT ZelmorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

# The public headers: what a program includes (the class library, the options list and its
# editors, the dialog templates and resources) and what those include in turn, plus the
# headless host for tests. The window manager's state, the controls' inner state and the hosts'
# internals stay in the tree. A header that a public one starts to include adds its line here;
# the examples' build fails until it does.
set(zelmor_public_headers
  control/header_ctrl.h
  control/item_data.h
  control/zelmor_ctrl.h
  control/zelmor_ddx.h
  editors/editor_focus.h
  editors/related_window.h
  editors/zelmor_browse_button.h
  editors/zelmor_combo.h
  editors/zelmor_date.h
  editors/zelmor_edit.h
  editors/zelmor_ipaddress.h
  editors/zelmor_spin.h
  platform/base/cstring.h
  platform/base/geometry.h
  platform/base/messages.h
  platform/base/object.h
  platform/base/resources.h
  platform/base/types.h
  platform/classlib/app.h
  platform/classlib/button.h
  platform/classlib/colordialog.h
  platform/classlib/combobox.h
  platform/classlib/datetimectrl.h
  platform/classlib/dc.h
  platform/classlib/dialog.h
  platform/classlib/edit.h
  platform/classlib/filedialog.h
  platform/classlib/folderpicker.h
  platform/classlib/fontdialog.h
  platform/classlib/headerctrl.h
  platform/classlib/imagelist.h
  platform/classlib/ipaddressctrl.h
  platform/classlib/listbox.h
  platform/classlib/listctrl.h
  platform/classlib/msgmap.h
  platform/classlib/shell_folders.h
  platform/classlib/spinbutton.h
  platform/classlib/static.h
  platform/classlib/tooltipctrl.h
  platform/classlib/wnd.h
  platform/controls/button.h
  platform/controls/combobox.h
  platform/controls/controls.h
  platform/controls/datetime.h
  platform/controls/dialog.h
  platform/controls/dialog_template.h
  platform/controls/edit.h
  platform/controls/header.h
  platform/controls/ipaddress.h
  platform/controls/listbox.h
  platform/controls/listview.h
  platform/controls/monthcal.h
  platform/controls/static.h
  platform/controls/tooltip.h
  platform/controls/updown.h
  platform/gdi/gdi.h
  platform/host/headless/headless_host.h
  platform/window/manager.h
  platform/window/window.h)
foreach(header ${zelmor_public_headers})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${ZELMOR_INCLUDE_DIR}/${dir}
    COMPONENT development)
endforeach()

# The CMake package: find_package(Zelmor 0.2 REQUIRED).
install(EXPORT ZelmorTargets NAMESPACE Zelmor:: DESTINATION ${ZELMOR_CMAKE_DIR}
  COMPONENT development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZelmorConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZelmorConfig.cmake INSTALL_DESTINATION ${ZELMOR_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZelmorConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZelmorConfig.cmake ${CMAKE_BINARY_DIR}/ZelmorConfigVersion.cmake
  DESTINATION ${ZELMOR_CMAKE_DIR} COMPONENT development)

# The pkg-config files: zelmor (the options list, the class library and the entry point) and
# zelmor-testing (the headless host).
foreach(pc zelmor zelmor-testing)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT development)
endforeach()

include(${CMAKE_SOURCE_DIR}/cmake/package.cmake)
