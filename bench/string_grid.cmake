# Paging through 100,000 rows: our TStringGrid against QTableWidget holding the same texts.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
corvane_add_bench(string_grid_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StringGridBench.cpp
  LIBS platform_ui platform_ui_testing Qt6::Widgets)
