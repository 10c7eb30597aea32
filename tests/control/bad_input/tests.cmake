# The options list and its editors given bad input at every public operation, and acted on
# inside nested loops: each gets a defined answer, nothing crashes, hangs or loses a value.
if(TARGET zelmor_options)
  zelmor_add_test(test_control_bad_input
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp
            ${CMAKE_CURRENT_LIST_DIR}/rows_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/values_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/reentrancy_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/classes_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/geometry_test.cpp
    LIBS zelmor_test_support)
endif()
