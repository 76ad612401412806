# Row inserts and removes of the big grid with hidden rows, and reading every cell, against the string grid.
corvane_add_bench(grid_rows_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridRowsBench.cpp
  LIBS grid_main platform_ui platform_ui_testing)
