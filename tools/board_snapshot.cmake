# board_snapshot: the real board view drawn offscreen into a PNG, for tests,
# the manual's pictures and review (no part of the program).
korvane_tool(board_snapshot SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_snapshot.cpp
             DEPS frontend records platform platform_qt)
