# The heap counter that the memory benchmarks link.
add_library(zelmor_bench_heap STATIC ${CMAKE_CURRENT_LIST_DIR}/heap_counter.cpp)
