# The SDO client editor on a full table: opening it and OK that saves, beside libxml2 reading and writing the file.
find_package(LibXml2 REQUIRED)
corvane_add_bench(editor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp
  LIBS app_editors platform_ui_testing LibXml2::LibXml2)
