# The mate solvers side by side on problem files; the solver runs are shared
# with tsume_bench.
add_library(tsume_bench_solvers STATIC ${CMAKE_CURRENT_LIST_DIR}/tsume_solvers.cpp)
target_include_directories(tsume_bench_solvers PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tsume_bench_solvers PUBLIC computer tsume engine model)
korvane_tool(tsume_compare SOURCES ${CMAKE_CURRENT_LIST_DIR}/tsume_compare.cpp DEPS tsume_bench_solvers)
