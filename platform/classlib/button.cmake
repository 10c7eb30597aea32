# The wrappers of the button, static, up-down and IP address controls.
target_sources(zelmor_classlib PRIVATE button.cpp static.cpp spinbutton.cpp ipaddressctrl.cpp)
