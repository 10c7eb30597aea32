add_executable(bench_gdi ${CMAKE_CURRENT_LIST_DIR}/bench_gdi.cpp)
target_link_libraries(bench_gdi PRIVATE zelmor_gdi benchmark::benchmark)
