# Building binary files into the program as C++ byte arrays, with nothing but CMake.
#
#   zelmor_embed_file(<target> <file> <symbol>)
#
# adds to <target> a generated source that defines, in namespace zelmor_embedded,
#
#   extern const unsigned char <symbol>[];    // the bytes of <file>
#   extern const std::size_t <symbol>_size;   // how many there are
#
# The source is written again whenever <file> changes. Run as a script (cmake -P) with INPUT,
# OUTPUT and SYMBOL set, this file writes one such source; the function arranges that.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  if(size EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Sixteen bytes to a line.
    set(byte "0x[0-9a-f][0-9a-f],")
    string(REPEAT "${byte}" 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  endif()
  get_filename_component(name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}.tmp"
"// Generated from ${name} by embed.cmake; edit the file, not this.
#include <cstddef>

namespace zelmor_embedded {
extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_size;
alignas(8) const unsigned char ${SYMBOL}[] = {
    ${bytes}
};
const std::size_t ${SYMBOL}_size = ${size};
}  // namespace zelmor_embedded
")
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

function(zelmor_embed_file target file symbol)
  get_filename_component(input "${file}" ABSOLUTE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${input}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
