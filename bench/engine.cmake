# The engine core's benchmarks: the perft tool and the Google Benchmark of make,
# unmake and generation.
korvane_tool(perft SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/perft.cpp DEPS engine)
if(TARGET benchmark::benchmark)
  korvane_tool(engine_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp DEPS engine benchmark::benchmark)
endif()
