# The mate solvers' problem-set benchmark.
korvane_tool(tsume_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tsume_bench.cpp
             DEPS tsume_bench_solvers)
