add_executable(bench_demo ${CMAKE_CURRENT_LIST_DIR}/bench_demo.cpp)
target_link_libraries(bench_demo PRIVATE zelmor_demo_lib zelmor_host_headless benchmark::benchmark)
# The whole program is also started as a process, to time it from exec to its first frame.
add_dependencies(bench_demo zelmor_demo)
target_compile_definitions(bench_demo PRIVATE ZELMOR_DEMO_PROGRAM="$<TARGET_FILE:zelmor_demo>")
