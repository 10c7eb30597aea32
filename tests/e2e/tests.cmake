# The real program in a real window under Xvfb, driven with xdotool.
find_package(X11 REQUIRED)
add_executable(x11_probe ${CMAKE_CURRENT_LIST_DIR}/x11_probe.cpp)
target_link_libraries(x11_probe PRIVATE X11::X11 PkgConfig::CAIRO)
add_test(NAME e2e_demo_window
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/demo_window.sh $<TARGET_FILE:zelmor_demo> $<TARGET_FILE:x11_probe>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e)
set_tests_properties(e2e_demo_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
add_test(NAME e2e_program_options
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/program_options.sh $<TARGET_FILE:zelmor_demo> ${CMAKE_CURRENT_BINARY_DIR}/e2e_options)
set_tests_properties(e2e_program_options PROPERTIES TIMEOUT 60)
foreach(wm openbox none)
  add_test(NAME e2e_cell_tips_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/cell_tips.sh $<TARGET_FILE:zelmor_demo> $<TARGET_FILE:x11_probe>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e_cell_tips_${wm} ${wm})
  set_tests_properties(e2e_cell_tips_${wm} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()
# Typed text beyond ASCII in the name row, with a window manager and without one.
foreach(wm openbox none)
  add_test(NAME e2e_edit_text_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/edit_text.sh $<TARGET_FILE:zelmor_demo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e_edit_text_${wm} ${wm})
  set_tests_properties(e2e_edit_text_${wm} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()
# Every row edited by mouse and keyboard, ended with Enter, with openbox and without a window
# manager; the printed values must be the ones typed.
foreach(wm openbox none)
  add_test(NAME e2e_edit_all_rows_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/edit_all_rows.sh $<TARGET_FILE:zelmor_demo> ${CMAKE_CURRENT_BINARY_DIR}/e2e_rows_${wm}
            ${wm} $<TARGET_FILE:x11_probe>)
  set_tests_properties(e2e_edit_all_rows_${wm} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
endforeach()
# The extended page worked end to end: edits undone and redone, a search, a category folded
# and opened, with openbox and without a window manager.
foreach(wm openbox none)
  add_test(NAME e2e_extended_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/extended.sh $<TARGET_FILE:zelmor_demo> $<TARGET_FILE:x11_probe>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e_extended_${wm} ${wm})
  set_tests_properties(e2e_extended_${wm} PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
endforeach()
# The program on a desktop: drop-downs and focus, modal dialogs, the frame, the clipboard and a
# window that the desktop hides for a while, each with openbox as window manager and without
# one. Each run has a display of its own.
foreach(script desktop_dropdown_focus desktop_modal_dialog desktop_frame desktop_clipboard desktop_unmapped)
  foreach(wm openbox none)
    add_test(NAME e2e_${script}_${wm}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/${script}.sh $<TARGET_FILE:zelmor_demo> $<TARGET_FILE:x11_probe>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e_${script}_${wm} ${wm})
    set_tests_properties(e2e_${script}_${wm} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
  endforeach()
endforeach()
# A screen reader's walk through the program over the accessibility bus, with openbox and without.
foreach(wm openbox none)
  add_test(NAME e2e_accessibility_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/accessibility.sh $<TARGET_FILE:zelmor_demo> ${CMAKE_CURRENT_BINARY_DIR}/e2e_a11y_${wm} ${wm})
  set_tests_properties(e2e_accessibility_${wm} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
  add_test(NAME e2e_accessibility_bad_text_${wm}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/accessibility.sh $<TARGET_FILE:zelmor_demo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e_a11y_bad_text_${wm} ${wm} a11y_bad_text.py)
  set_tests_properties(e2e_accessibility_bad_text_${wm} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77)
endforeach()
# The end-to-end tests drive real windows with synthetic X input and wait on the program's
# answers; run one at a time, so that a loaded machine does not starve the one that waits.
get_property(zelmor_all_tests DIRECTORY PROPERTY TESTS)
foreach(t ${zelmor_all_tests})
  if(t MATCHES "^e2e_")
    set_property(TEST ${t} APPEND PROPERTY RESOURCE_LOCK x_desktop)
  endif()
endforeach()
