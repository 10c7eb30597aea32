# The wrappers of the date-time picker and the month calendar.
target_sources(zelmor_classlib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/datetimectrl.cpp)
