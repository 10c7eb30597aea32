# The Debian packages, made with CPack (make package): one package for each shared library
# (libzelmor-platform0, libzelmor-options0, libzelmor-testing0) and libzelmor-dev with the
# headers, the link names, the entry point's archive and the CMake and pkg-config packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmor)
set(CPACK_PACKAGE_VENDOR "The Zelmor developers")
set(CPACK_PACKAGE_CONTACT "The Zelmor developers <zelmor@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description starts with its own synopsis line. CPack puts the package summary
# before it unless the summary is CPack's own default, so it is given that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL platform options testing development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(zelmor_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(zelmor_about
"Zelmor is an options list control for C++ desktop programs: a two-column
list in which every row is an option, edited in place. It carries its own
platform layer (window manager, Cairo and Pango drawing, common controls,
dialog manager and a classic class library), shown in SDL2 windows or run
headless.")

# The documents every package carries.
set(zelmor_debian ${CMAKE_BINARY_DIR}/debian)
string(TIMESTAMP zelmor_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${zelmor_debian}/changelog.Debian
"zelmor (${zelmor_deb_version}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${zelmor_date}
")
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nf ${zelmor_debian}/changelog.Debian)

# zelmor_deb_package(<component> <package name> <section> <synopsis> [<depends>])
macro(zelmor_deb_package component package section synopsis)
  string(TOUPPER ${component} c)
  set(CPACK_DEBIAN_${c}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${c}_PACKAGE_SECTION ${section})
  set(CPACK_DEBIAN_${c}_DESCRIPTION "${synopsis}\n${zelmor_about}")
  set(CPACK_DEBIAN_${c}_PACKAGE_DEPENDS "${ARGN}")
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/copyright ${zelmor_debian}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endmacro()

# A shared library's package: dependencies found by dpkg-shlibdeps, a shlibs file for the
# programs built against it, and the ldconfig trigger.
macro(zelmor_deb_library name synopsis)
  string(TOUPPER ${name} c)
  zelmor_deb_package(${name} libzelmor-${name}${PROJECT_VERSION_MAJOR} libs "${synopsis}" ${ARGN})
  set(CPACK_DEBIAN_${c}_PACKAGE_SHLIBDEPS ON)
  set(dir ${zelmor_debian}/${name})
  file(WRITE ${dir}/shlibs
    "libzelmor-${name} ${PROJECT_VERSION_MAJOR} libzelmor-${name}${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})\n")
  file(WRITE ${dir}/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_${c}_PACKAGE_CONTROL_EXTRA ${dir}/shlibs ${dir}/triggers)
  set(CPACK_DEBIAN_${c}_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endmacro()

# Our own libraries are found in the build tree; their dependencies are stated by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# atk-bridge is loaded at run time (when a session has an accessibility bus): no shlibs entry.
zelmor_deb_library(platform "Zelmor class library and platform layer" "libatk-bridge2.0-0")
zelmor_deb_library(options "Zelmor options list control and its editors"
  "libzelmor-platform0 (= ${zelmor_deb_version})")
zelmor_deb_library(testing "Zelmor headless host for testing programs"
  "libzelmor-platform0 (= ${zelmor_deb_version})")
zelmor_deb_package(development libzelmor-dev libdevel
  "Zelmor options list control - development files"
  "libzelmor-platform0 (= ${zelmor_deb_version}), libzelmor-options0 (= ${zelmor_deb_version}), libzelmor-testing0 (= ${zelmor_deb_version})")

include(CPack)
