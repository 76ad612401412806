# Cell texts through the base grid's merge-aware access against the string grid's own store; cell colours.
corvane_add_bench(base_grid_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BaseGridBench.cpp
  LIBS grid_base platform_ui platform_ui_testing)
