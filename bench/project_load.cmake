# A project file with an attribute flood refused by the scan before the parse, beside the parse of an ordinary
# file of the same size and the parse the scan spares.
corvane_add_bench(project_load_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProjectLoadBench.cpp LIBS model)
