# The tools' answers to bad input, run as tests: each case runs a tool and
# checks its exit code and the words of its message (bench/tool_checks.sh).
# think_bench finds the install folder as the program does, through the
# platform layer.
target_link_libraries(think_bench PRIVATE platform)
add_test(NAME ToolChecks.BenchTools
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tool_checks.sh $<TARGET_FILE:perft> $<TARGET_FILE:model_perft>
                 $<TARGET_FILE:tsume_bench> $<TARGET_FILE:think_bench>
                 $<TARGET_FILE:tsume_compare>)
# No benchmark or tool includes or links test code (bench/test_code_check.sh).
add_test(NAME ToolChecks.NoTestCode COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/test_code_check.sh ${CMAKE_SOURCE_DIR})
