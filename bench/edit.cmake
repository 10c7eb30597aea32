add_executable(bench_edit ${CMAKE_CURRENT_LIST_DIR}/bench_edit.cpp)
target_link_libraries(bench_edit PRIVATE zelmor_options zelmor_host_headless benchmark::benchmark)
