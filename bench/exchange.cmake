# Saving and loading a 100,000 x 10 grid as CSV, as a grid stream and as an .xlsx workbook; a very wide CSV line.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_LIBZIP REQUIRED IMPORTED_TARGET libzip)
corvane_add_bench(exchange_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExchangeBench.cpp
  LIBS grid_main platform_ui platform_ui_testing PkgConfig::BENCH_LIBZIP)
