target_sources(zelmor_classlib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/filedialog.cpp ${CMAKE_CURRENT_LIST_DIR}/folderpicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_folders.cpp)
