# Sorting and filtering 100,000 rows of the big grid against Qt's table widget and filter model.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
corvane_add_bench(grid_sort_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridSortBench.cpp
  LIBS grid_main platform_ui platform_ui_testing Qt6::Widgets)
