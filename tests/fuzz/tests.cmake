# Fuzz targets, built with clang's libFuzzer when ZELMOR_FUZZ is on (scripts/fuzz.sh does it).
# Each reads its corpus from tests/fuzz/corpus/<name>/.
if(ZELMOR_FUZZ)
  foreach(target events template images exchange)
    add_executable(fuzz_${target} ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
  target_link_libraries(fuzz_events PRIVATE zelmor_demo_lib zelmor_host_headless)
  target_link_libraries(fuzz_exchange PRIVATE zelmor_demo_lib zelmor_host_headless)
  target_link_libraries(fuzz_template PRIVATE zelmor_dialog_template)
  target_link_libraries(fuzz_images PRIVATE zelmor_gdi zelmor_host_headless)
endif()
