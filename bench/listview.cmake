add_executable(bench_listview ${CMAKE_CURRENT_LIST_DIR}/bench_listview.cpp)
target_link_libraries(bench_listview PRIVATE zelmor_bench_heap zelmor_controls benchmark::benchmark)
