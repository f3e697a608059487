# Beside a program that has stopped answering, on a booted device: the calls
# on other programs' windows, and orlo, whose every request that reaches the
# hung program's window ends and which goes on. No profile matters to them.
orlo_add_test(other_window_test SOURCES hung/OtherWindowTest.cpp hung/HungTesting.cpp)
orlo_add_test(hung_program_test SOURCES hung/HungProgramTest.cpp hung/HungTesting.cpp tasks/TaskTesting.cpp
  LIBS orlo_tasks)
