# Memory of a 1,000,000 x 10 big grid of distinct short texts against a QStandardItemModel holding the same.
find_package(Qt6 REQUIRED COMPONENTS Gui)
corvane_add_bench(grid_memory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridMemoryBench.cpp
  LIBS grid_main platform_ui platform_ui_testing Qt6::Gui)
