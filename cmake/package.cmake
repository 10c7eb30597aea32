# The Debian packages, made with CPack (make package): libzelmor0 with the shared libraries and
# libzelmor-dev with the headers, the link names, the entry point's archive and the CMake and
# pkg-config packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmor)
set(CPACK_PACKAGE_VENDOR "The Zelmor developers")
set(CPACK_PACKAGE_CONTACT "The Zelmor developers <zelmor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzelmor0)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# A shlibs file and the ldconfig trigger, made by CPack.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"shared libraries of the Zelmor options list control
 Zelmor is an options list control for C++ desktop programs: a two-column list
 in which every row is an option, edited in place. It carries its own platform
 layer (window manager, Cairo and Pango drawing, common controls, dialog manager
 and a classic class library) shown in SDL2 windows or run headless.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzelmor-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libzelmor0 (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
"development files of the Zelmor options list control
 Headers, the CMake package (find_package(Zelmor)), pkg-config files, the
 program entry point and the headless test host of Zelmor, an options list
 control for C++ desktop programs with its own class library.")

include(CPack)
