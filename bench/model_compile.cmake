# Compile of a project with every table full, beside the time libxml2 alone needs to parse its files.
corvane_add_bench(model_compile_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModelCompileBench.cpp LIBS model)
