add_executable(bench_options ${CMAKE_CURRENT_LIST_DIR}/bench_options.cpp)
target_link_libraries(bench_options PRIVATE zelmor_options zelmor_host_headless benchmark::benchmark)
