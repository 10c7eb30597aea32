# The editors and the demonstration's sample editors, on the headless host.
zelmor_add_test(test_editors_classes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors_test.cpp
          ${CMAKE_SOURCE_DIR}/demo/samples.cpp
  LIBS zelmor_options zelmor_host_headless)
