# What the tests share. The headers for the platform's tests (parent windows, time values, the
# messages received) need nothing but the platform; the options list's tests link the library
# below, with the fixture of a dialog driven as a user drives it, the fixture of an options list
# in a window of its own, and the editor classes their rows are made of.
if(TARGET zelmor_options)
  add_library(zelmor_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/dialog_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_fixture.cpp)
  target_link_libraries(zelmor_test_support PUBLIC zelmor_options zelmor_host_headless zelmor_demo_res
                        GTest::gtest)
endif()
