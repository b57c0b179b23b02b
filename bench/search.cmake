# The game search's fixed-depth think benchmark.
korvane_tool(think_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/think_bench.cpp
             DEPS search tsume engine)
