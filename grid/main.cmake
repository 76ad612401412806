# The grid class TZozIvorovOdor: its data side in grid/data, its view side in grid/view.
file(GLOB GRID_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.cpp)
file(GLOB GRID_VIEW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/view/*.cpp)
if(GRID_DATA_SOURCES OR GRID_VIEW_SOURCES)
  set(grid_main_libs grid_dropdown platform_ui platform_shell platform_xml platform_registry platform_graphics platform_rtl)
  if(TARGET grid_base)
    list(PREPEND grid_main_libs grid_base)
  endif()
  if(TARGET grid_office)
    list(APPEND grid_main_libs grid_office)
  endif()
  # One class, TZozIvorovOdor, spans grid/data and grid/view: one target for both folders.
  corvane_library(grid_main SOURCES ${GRID_DATA_SOURCES} ${GRID_VIEW_SOURCES} PUBLIC_LIBS ${grid_main_libs})
endif()
