# The colour and font dialogs.
target_sources(zelmor_classlib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colordialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fontdialog.cpp)
