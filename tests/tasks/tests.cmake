# The task manager's tasks: which windows are tasks, their refresh, closing
# them and the exception list, on a booted device.
orlo_add_test(task_exceptions_test SOURCES tasks/ExceptionListTest.cpp tasks/TaskTesting.cpp LIBS orlo_bar)
