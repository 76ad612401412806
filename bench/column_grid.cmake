# Paging through 100,000 rows: the column grid against QTableWidget holding the same texts.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
corvane_add_bench(column_grid_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ColumnGridBench.cpp
  LIBS grid_main platform_ui platform_ui_testing Qt6::Widgets)
