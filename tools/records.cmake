# Record-file tools: kifconv converts a record file between the formats the
# program reads and writes, for tests and for comparing with other software.
korvane_tool(kifconv SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/kifconv.cpp DEPS records model common)
