# The certification problems, made at build time from assets/nintei/: the
# lists nintei/jochuban.dat and nintei/shuban.dat and the records below
# nintei/jochuban/ and nintei/shuban/ in the install folder.
# The problem-text encoder lives with the builder; the tests round-trip it
# through the program's decoder.
korvane_library(problem_text_encoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/problem_text_encoder.cpp
                DEPS frontend_data common)
korvane_tool(make_nintei SOURCES ${CMAKE_CURRENT_LIST_DIR}/make_nintei.cpp
             DEPS frontend problem_text_encoder model records common)

set(KORVANE2_NINTEI_SOURCES
  ${CMAKE_SOURCE_DIR}/assets/nintei/jochuban.txt
  ${CMAKE_SOURCE_DIR}/assets/nintei/shuban.txt)
set(KORVANE2_NINTEI_DIR ${KORVANE2_HOME_DIR}/nintei)
set(KORVANE2_NINTEI_LISTS ${KORVANE2_NINTEI_DIR}/jochuban.dat ${KORVANE2_NINTEI_DIR}/shuban.dat)

add_custom_command(
  OUTPUT ${KORVANE2_NINTEI_LISTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE2_NINTEI_DIR}
  COMMAND make_nintei ${KORVANE2_NINTEI_DIR} ${KORVANE2_NINTEI_SOURCES}
  DEPENDS make_nintei ${KORVANE2_NINTEI_SOURCES}
  COMMENT "Building the certification problems nintei/"
  VERBATIM)
add_custom_target(nintei_files ALL DEPENDS ${KORVANE2_NINTEI_LISTS})

# The test that reads the built problems builds them first (tests/ comes
# after tools/, hence the deferred call).
function(korvane_nintei_files_for_tests)
  if(TARGET frontend_nintei_data)
    add_dependencies(frontend_nintei_data nintei_files)
    target_link_libraries(frontend_nintei_data PRIVATE records model)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvane_nintei_files_for_tests)

# The builder refuses a source that does not fit, naming its file and line.
set(nintei_bad ${CMAKE_CURRENT_BINARY_DIR}/nintei_refusals)
file(MAKE_DIRECTORY ${nintei_bad})
set(nintei_choice_tail "wrong 8h2b+ 3a2b\nwrong 6g6f 8c8d\ntext 正解です。\ntext 早い。\ntext 遅い。\n")
file(WRITE ${nintei_bad}/good.txt "problem\nmoves 7g7f 3c3d\nanswer 2g2f 8c8d\n${nintei_choice_tail}")
file(WRITE ${nintei_bad}/empty.txt "# no problems\n")
file(WRITE ${nintei_bad}/illegal_move.txt "problem\nmoves 7g7f 3c3d\nanswer 2g2e 8c8d\n${nintei_choice_tail}")
file(WRITE ${nintei_bad}/gote_to_move.txt "problem\nmoves 7g7f\nanswer 3c3d\n${nintei_choice_tail}")
file(WRITE ${nintei_bad}/same_first.txt "problem\nmoves 7g7f 3c3d\nanswer 6g6f\n${nintei_choice_tail}")
file(WRITE ${nintei_bad}/blank_text.txt
  "problem\nmoves 7g7f 3c3d\nanswer 2g2f\nwrong 8h2b+\nwrong 6g6f\ntext 正解 です\ntext 早い。\ntext 遅い。\n")
file(WRITE ${nintei_bad}/no_code.txt
  "problem\nmoves 7g7f 3c3d\nanswer 2g2f\nwrong 8h2b+\nwrong 6g6f\ntext ⅰ\ntext 早い。\ntext 遅い。\n")
file(WRITE ${nintei_bad}/mated.txt "problem\nstart sfen 4k4/4G4/4P4/9/9/9/9/9/4K4 w - 1\n")
file(WRITE ${nintei_bad}/in_check.txt "problem\nstart sfen 4k4/9/4R4/9/9/9/9/9/4K4 b - 1\n")
set(nintei_refusals
  "illegal_move.txt\;empty.txt\;illegal_move.txt:3: '2g2e' is not a legal move"
  "gote_to_move.txt\;empty.txt\;gote_to_move.txt:2: the problem position must have 先手 to move"
  "same_first.txt\;empty.txt\;same_first.txt:5: two candidates start with the same move"
  "blank_text.txt\;empty.txt\;blank_text.txt:6: an explanation holds no ASCII blank"
  "no_code.txt\;empty.txt\;no_code.txt:6: .* holds a character that the problem-text code lacks"
  "good.txt\;mated.txt\;mated.txt:1: .*already mated"
  "good.txt\;in_check.txt\;in_check.txt:1: the side not to move is in check"
  "good.txt\;empty.txt\;good.txt: 1 problems, the list needs 81")
foreach(refusal ${nintei_refusals})
  list(GET refusal 0 choices)
  list(GET refusal 1 endgames)
  list(GET refusal 2 message)
  add_test(NAME NinteiRefusal.${choices}.${endgames}
           COMMAND make_nintei ${nintei_bad}/out ${nintei_bad}/${choices} ${nintei_bad}/${endgames})
  set_tests_properties(NinteiRefusal.${choices}.${endgames} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endforeach()
