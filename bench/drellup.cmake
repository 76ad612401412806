# Firmware write against the adapter simulator behind a pseudo-terminal: time per 64-byte block.
corvane_add_bench(drellup_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drellup_bench.cpp
          ${PROJECT_SOURCE_DIR}/tests/canupdate/sim/AdapterSim.cpp
          ${PROJECT_SOURCE_DIR}/tests/canupdate/sim/SimLinks.cpp
  LIBS canupdate_core)
