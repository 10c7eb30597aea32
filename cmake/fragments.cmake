# Fragments: a folder whose units each bring a CMake file of their own (<unit>.cmake, or
# <dir>/tests.cmake) lists them by name, so that a renamed or missing file fails the
# configuration instead of quietly dropping a unit and its tests:
#
#   zelmor_include_fragments(<glob> <fragment>...)
#
# includes each <fragment> (relative to the calling folder) in the order given, and fails when a
# file that <glob> finds there is not in the list, so that a new fragment is never left out:
# adding one is adding its line.
function(zelmor_include_fragments glob)
  set(listed "")
  foreach(fragment ${ARGN})
    set(path "${CMAKE_CURRENT_SOURCE_DIR}/${fragment}")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} lists ${fragment}, which does not exist")
    endif()
    list(APPEND listed "${path}")
  endforeach()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/${glob}")
  foreach(fragment ${found})
    if(NOT "${CMAKE_CURRENT_SOURCE_DIR}/${fragment}" IN_LIST listed)
      message(FATAL_ERROR "${fragment} is not listed in ${CMAKE_CURRENT_LIST_FILE}: add its line")
    endif()
  endforeach()
  # Included here, a fragment's own variables stay in this function's scope; what fragments
  # make are targets and tests, which are global.
  foreach(path ${listed})
    include("${path}")
  endforeach()
endfunction()
