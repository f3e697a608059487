# The task list refresh against a bare pass over 100 windows of 20 processes,
# and what the process holds after 1,000 refreshes with windows coming and
# going.
orlo_add_bench(tasks SOURCES TaskBench.cpp LIBS orlo_tasks)
target_link_options(tasks_bench PRIVATE -municode)
