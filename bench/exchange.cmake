# Saving and loading a 100,000 x 10 grid as CSV and as a grid stream.
corvane_add_bench(exchange_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExchangeBench.cpp
  LIBS grid_main platform_ui platform_ui_testing)
