# Benchmarks of the board view's drawing: a full redraw and one move's
# partial redraw at the largest size.
if(TARGET benchmark::benchmark)
  korvane_tool(board_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_bench.cpp
               DEPS frontend platform platform_qt benchmark::benchmark)
endif()
