# The engine's data files, made at build time from their readable sources:
# the strategy data data/k9_0.sdb (assets/senkei/) and the opening books
# data/k9n1000.jdb ... (assets/jouseki/), written into the install folder.

korvane_tool(make_senkei SOURCES ${CMAKE_CURRENT_LIST_DIR}/make_senkei.cpp DEPS engine)

set(KORVANE2_SENKEI_SOURCES
  ${CMAKE_SOURCE_DIR}/assets/senkei/base.txt
  ${CMAKE_SOURCE_DIR}/assets/senkei/castles.txt
  ${CMAKE_SOURCE_DIR}/assets/senkei/plans.txt
  ${CMAKE_SOURCE_DIR}/assets/senkei/blocks.txt)
set(KORVANE2_SENKEI_FILE ${KORVANE2_HOME_DIR}/data/k9_0.sdb)

add_custom_command(
  OUTPUT ${KORVANE2_SENKEI_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE2_HOME_DIR}/data
  COMMAND make_senkei ${KORVANE2_SENKEI_FILE} ${KORVANE2_SENKEI_SOURCES}
  DEPENDS make_senkei ${KORVANE2_SENKEI_SOURCES}
  COMMENT "Building the strategy data file data/k9_0.sdb"
  VERBATIM)

add_custom_target(engine_data ALL DEPENDS ${KORVANE2_SENKEI_FILE})

# The engine tests that read the real data files build them first; the test
# targets are made later (tests/ comes after tools/), hence the deferred call.
function(korvane_engine_data_for_tests)
  foreach(test engine_senkei_files engine_jouseki_files)
    if(TARGET ${test})
      add_dependencies(${test} engine_data)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvane_engine_data_for_tests)

korvane_tool(make_jouseki SOURCES ${CMAKE_CURRENT_LIST_DIR}/make_jouseki.cpp DEPS engine)

set(KORVANE2_JOUSEKI_SOURCES
  ${CMAKE_SOURCE_DIR}/assets/jouseki/even.txt
  ${CMAKE_SOURCE_DIR}/assets/jouseki/handicap.txt
  ${CMAKE_SOURCE_DIR}/assets/jouseki/endgame.txt)
set(KORVANE2_JOUSEKI_FILES)
foreach(name k9n1000 k9n2000 k9n3000 k9n1001 k9n2001 k9n3001 k9r000)
  list(APPEND KORVANE2_JOUSEKI_FILES ${KORVANE2_HOME_DIR}/data/${name}.jdb)
endforeach()

add_custom_command(
  OUTPUT ${KORVANE2_JOUSEKI_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE2_HOME_DIR}/data
  COMMAND make_jouseki ${KORVANE2_HOME_DIR}/data ${KORVANE2_JOUSEKI_SOURCES}
  DEPENDS make_jouseki ${KORVANE2_JOUSEKI_SOURCES}
  COMMENT "Building the opening books data/k9n*.jdb and data/k9r000.jdb"
  VERBATIM)

add_custom_target(engine_books ALL DEPENDS ${KORVANE2_JOUSEKI_FILES})
add_dependencies(engine_data engine_books)

# The builders refuse sources that do not fit and name the file and line.
set(bad_sources ${CMAKE_CURRENT_BINARY_DIR}/engine_data_refusals)
file(MAKE_DIRECTORY ${bad_sources})
file(WRITE ${bad_sources}/short_rank.txt "layer broken\nking add\n1 2 3 4 5 6 7 8 9\n1 2 3 4 5 6 7 8\n")
file(WRITE ${bad_sources}/too_large.txt "layer big\nking set\n. . . . . . . . .\n. . . . . . . . 5000\n")
file(WRITE ${bad_sources}/missing_block.txt "layer none\nend\nblock 0 0 : none\n")
file(WRITE ${bad_sources}/not_a_move.txt "book k9n sized\nstart even\nline 7776FU 3334FU\n     7775FU\n")
file(WRITE ${bad_sources}/bad_mask.txt "book k9n sized\nstart even\nline 7776FU:yagura+shiken\n")
file(WRITE ${bad_sources}/handicap_mask.txt "book k9n sized\nstart even\nline 7776FU:hisha_shitate\n")
file(WRITE ${bad_sources}/leaves_check.txt
  "book k9n sized\nstart even\nline 7776FU 3334FU 8822UM 3122GI 7968GI 0095KA 6879GI\n")
set(refusals
  "make_senkei\;short_rank.txt\;short_rank.txt:4: a rank needs 9 values"
  "make_senkei\;too_large.txt\;too_large.txt:4: '5000' is not a value"
  "make_senkei\;missing_block.txt\;no block for strategy 0 stage 1"
  "make_jouseki\;not_a_move.txt\;not_a_move.txt:4: '7775FU' is not a move"
  "make_jouseki\;bad_mask.txt\;bad_mask.txt:3 \\('7776FU:yagura\\+shiken'\\): a mask other than 'all'"
  "make_jouseki\;handicap_mask.txt\;handicap_mask.txt:3 .*handicap strategies do not belong"
  "make_jouseki\;leaves_check.txt\;leaves_check.txt:3: '6879GI' leaves its king in check")
foreach(refusal ${refusals})
  list(GET refusal 0 tool)
  list(GET refusal 1 source)
  list(GET refusal 2 message)
  if(tool STREQUAL "make_jouseki")
    set(command make_jouseki ${bad_sources} ${bad_sources}/${source})
  else()
    set(command make_senkei ${bad_sources}/out.sdb ${bad_sources}/${source})
  endif()
  add_test(NAME EngineDataRefusal.${tool}.${source} COMMAND ${command})
  set_tests_properties(EngineDataRefusal.${tool}.${source} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endforeach()
