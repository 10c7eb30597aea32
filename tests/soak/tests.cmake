# The random-input soak of the demonstration's dialog. CTest runs a short one; `make soak
# EVENTS=N SEED=N` runs a long one.
add_executable(zelmor_soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
target_link_libraries(zelmor_soak PRIVATE zelmor_demo_lib zelmor_host_headless)
add_test(NAME soak_20000_events COMMAND zelmor_soak --seed 1 --events 20000)
set_tests_properties(soak_20000_events PROPERTIES TIMEOUT 900 ENVIRONMENT "LC_ALL=C")
# The extended page, with undo, the filter, categories and the description line in the mix.
add_test(NAME soak_extended_5000_events COMMAND zelmor_soak --seed 1 --events 5000 --extended)
set_tests_properties(soak_extended_5000_events PROPERTIES TIMEOUT 900 ENVIRONMENT "LC_ALL=C")
# tests/soak/x11_driver.py drives the real program on a display of its own with seeded random
# input (clicks, keys, pasted text, drags, resizing, minimising); it is run by hand, not here.
