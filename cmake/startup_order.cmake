# Packs the code that a program's start-up runs into few pages. Every page of a program that runs
# or is read stays resident, and the kernel maps them in runs of 16 around each fault, so start-up
# code spread over the whole text keeps all of it resident. The order file lists input sections
# (one function each, from -ffunction-sections), one a line, `#` for comments; the link places
# them in one output section before the rest of the text. Names that no object has match nothing,
# so a stale list costs only pages, and without the file, or with a linker that cannot insert a
# section (the script's INSERT), the program is linked as before. (Valgrind knows a program's
# code by its .text section alone: it puts the packed functions, still by their names, down to an
# object it calls "???".)
#
# The program's link map is written beside it as <target>.map: scripts/startup_order.py reads it
# to turn the functions that ran into their sections.
include(CheckLinkerFlag)

function(zelmor_startup_order target order_file)
  target_link_options(${target} PRIVATE "LINKER:-Map=$<TARGET_FILE:${target}>.map")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${order_file})
  if(NOT EXISTS ${order_file})
    return()
  endif()
  file(STRINGS ${order_file} sections REGEX "^\\.text\\.[A-Za-z0-9_.$]+$")
  if(NOT sections)
    return()
  endif()
  list(TRANSFORM sections PREPEND "    *(")
  list(TRANSFORM sections APPEND ")")
  list(JOIN sections "\n" lines)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_startup.ld)
  file(CONFIGURE OUTPUT ${script} CONTENT
    "SECTIONS\n{\n  .text.startup_order :\n  {\n${lines}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
  check_linker_flag(CXX "LINKER:-T,${script}" ZELMOR_LINKER_INSERTS_SECTIONS)
  if(ZELMOR_LINKER_INSERTS_SECTIONS)
    target_link_options(${target} PRIVATE "LINKER:-T,${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()
