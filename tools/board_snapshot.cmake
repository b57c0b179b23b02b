# board_snapshot: the real board view drawn offscreen into a PNG, for tests,
# the manual's pictures and review (no part of the program).
korvane_tool(board_snapshot SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_snapshot.cpp
             DEPS frontend records platform platform_qt)
# The tool draws the install folder's first design, reversed, into a PNG.
add_test(NAME BoardSnapshot.WritesTheWindowAsPng
  COMMAND board_snapshot --home ${KORVANE2_HOME_DIR} --size 800x600 --reversed
          ${CMAKE_CURRENT_BINARY_DIR}/board_snapshot_test.png)
set_tests_properties(BoardSnapshot.WritesTheWindowAsPng PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  PASS_REGULAR_EXPRESSION "800x600 size 1 cell 32")
