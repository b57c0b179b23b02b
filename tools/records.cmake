# Record-file tools: kifconv converts a record file between the formats the
# program reads and writes, for tests and for comparing with other software.
korvane_tool(kifconv SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kifconv.cpp DEPS records model common)
add_test(NAME ToolChecks.Kifconv
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/model/records/kifconv_checks.sh $<TARGET_FILE:kifconv>
                 ${CMAKE_SOURCE_DIR}/tests/data/records_real)
