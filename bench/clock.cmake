# The analogue clock: a cached tick (dial copied, hands drawn) against a full repaint of the same face.
corvane_add_bench(clock_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClockBench.cpp LIBS grid_dropdown platform_ui_testing)
