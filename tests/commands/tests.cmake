# The command buttons of the system commands on a booted device: the list
# the options choose, what each command does, and the command-button row
# (icon row and labelled list) hosted in a window of the test and in the
# bar's popup, driven with stylus messages and keys; on upright and turned
# screens, where the labelled list with big icons must scroll.
orlo_add_test(commands_test
  SOURCES commands/CommandActionsTest.cpp commands/CommandRowTest.cpp commands/CommandPopupTest.cpp commands/CommandRecorder.cpp state/Devctl.cpp scrollview/ViewHost.cpp
  LIBS orlo_app
  PROFILES qvga qvga-landscape vga vga-landscape)
