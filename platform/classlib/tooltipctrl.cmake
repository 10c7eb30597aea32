# The wrapper of the tooltip popup.
target_sources(zelmor_classlib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tooltipctrl.cpp)
