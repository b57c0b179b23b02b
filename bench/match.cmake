# The match tool: the computer thread against an outside USI engine.
korvane_tool(match SOURCES ${CMAKE_CURRENT_LIST_DIR}/match.cpp ${CMAKE_CURRENT_LIST_DIR}/match_game.cpp
             ${CMAKE_CURRENT_LIST_DIR}/match_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/match_usi_engine.cpp
             DEPS computer search tsume engine model platform)
target_compile_definitions(match PRIVATE KORVANE2_HOME_DIR="${KORVANE2_HOME_DIR}")
