# The task manager's tasks: which windows are tasks, their refresh, closing
# them and the exception list, on a booted device.
orlo_add_test(task_exceptions_test SOURCES tasks/ExceptionListTest.cpp tasks/TaskTesting.cpp LIBS orlo_tasks)
orlo_add_test(task_list_test SOURCES tasks/TaskListTest.cpp tasks/TaskTesting.cpp LIBS orlo_tasks PROFILES qvga vga)
orlo_add_test(task_close_test SOURCES tasks/TaskCloseTest.cpp tasks/TaskTesting.cpp LIBS orlo_tasks)
orlo_add_test(exception_dialog_test SOURCES tasks/ExceptionDialogTest.cpp tasks/TaskTesting.cpp LIBS orlo_tasks)
