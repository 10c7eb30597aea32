# Buttons, static text, the up-down control and the IP address control.
target_sources(zelmor_controls PRIVATE button.cpp static.cpp updown.cpp ipaddress.cpp)
