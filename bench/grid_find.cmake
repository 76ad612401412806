# FindFirst over a 100,000 x 10 grid against a plain loop over the same cells.
corvane_add_bench(grid_find_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridFindBench.cpp
  LIBS grid_main platform_ui platform_ui_testing)
