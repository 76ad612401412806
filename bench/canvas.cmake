# Painting a screen of grid cells through TCanvas against the same with QPainter directly.
find_package(Qt6 REQUIRED COMPONENTS Gui)
corvane_add_bench(canvas_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CanvasBench.cpp LIBS platform_graphics Qt6::Gui)
