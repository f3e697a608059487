# The device's system programs and control-panel files: tmail.exe, cprog.exe,
# phone.dll, ctlpnl.exe, sample.cpl and network.cpl, run for real under Wine.

orlo_add_test(standins_programs_test
  SOURCES standins/CommandLineTest.cpp standins/ProgramsTest.cpp standins/PhoneLibraryTest.cpp
  LIBS standin_common)

# probe.cpl sits beside the test executable, outside the Windows folder, so
# the device's own control panel does not list it.
add_library(standins_probe_cpl SHARED standins/ProbeApplet.cpp standins/probe.rc)
set_target_properties(standins_probe_cpl PROPERTIES OUTPUT_NAME probe PREFIX "" SUFFIX ".cpl")
# Icons and window sizes follow the screen's dpi: run at both.
orlo_add_test(standins_controlpanel_test
  SOURCES standins/ControlPanelTest.cpp
  LIBS standin_common
  PROFILES qvga vga)
add_dependencies(standins_controlpanel_test standins_probe_cpl)
