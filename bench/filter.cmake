add_executable(bench_filter ${CMAKE_CURRENT_LIST_DIR}/bench_filter.cpp)
target_link_libraries(bench_filter PRIVATE zelmor_options zelmor_host_headless benchmark::benchmark)
