# Benchmarks of the game model's rules.
korvane_tool(model_perft SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_perft.cpp DEPS model)
if(TARGET benchmark::benchmark)
  korvane_tool(model_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_bench.cpp
               DEPS model benchmark::benchmark benchmark::benchmark_main)
endif()
