# The board designs and pictures, made at build time from assets/design/:
# data/configV2.dat and everything under bitmaps/ that it names, the
# certification grid pictures, the toolbar strip and the icon, written into the
# install folder by tools/make_design. The target design_data builds them; the
# program and the tests that read them depend on it.

find_package(Qt6 REQUIRED COMPONENTS Gui)

korvane_tool(make_design
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/make_design.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_board.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_config.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_extras.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_pieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_design_sources.cpp
  DEPS common Qt6::Gui)

# The kanji come from IPAGothic (fonts-ipafont-gothic), or Noto Sans CJK JP
# (fonts-noto-cjk) where it is missing; the second piece set is written in
# Noto Serif CJK JP Bold from the same package, or in the gothic face.
find_file(KORVANE2_GOTHIC_FONT NAMES ipag.ttf NotoSansCJK-Bold.ttc NotoSansCJK-Regular.ttc
  PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype/ipafont-gothic
        /usr/share/fonts/opentype/noto
  NO_DEFAULT_PATH)
find_file(KORVANE2_SERIF_FONT NAMES NotoSerifCJK-Bold.ttc
  PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH)
if(NOT KORVANE2_GOTHIC_FONT)
  message(FATAL_ERROR "No Japanese font for the board pictures: install fonts-ipafont-gothic "
                      "(bash tools/deps.sh)")
endif()
set(serif_font ${KORVANE2_SERIF_FONT})
if(NOT serif_font)
  set(serif_font -)
endif()

# The sources in the order the generator reads them (designs in any order).
set(KORVANE2_DESIGN_SOURCES
  ${CMAKE_SOURCE_DIR}/assets/design/design_a.txt
  ${CMAKE_SOURCE_DIR}/assets/design/design_b.txt
  ${CMAKE_SOURCE_DIR}/assets/design/pieces.txt
  ${CMAKE_SOURCE_DIR}/assets/design/common.txt)
set(KORVANE2_DESIGN_COMMAND $<TARGET_FILE:make_design> ${KORVANE2_HOME_DIR} ${KORVANE2_GOTHIC_FONT} ${serif_font})

# The configuration is written last, after every picture it names.
add_custom_command(
  OUTPUT ${KORVANE2_HOME_DIR}/data/configV2.dat
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${KORVANE2_DESIGN_COMMAND} ${KORVANE2_DESIGN_SOURCES}
  DEPENDS make_design ${KORVANE2_DESIGN_SOURCES}
  COMMENT "Painting the board designs into bitmaps/ and data/configV2.dat"
  VERBATIM)
add_custom_target(design_data ALL DEPENDS ${KORVANE2_HOME_DIR}/data/configV2.dat)
if(TARGET korvane2)
  add_dependencies(korvane2 design_data)
endif()

function(korvane_design_data_for_tests)
  foreach(test frontend_design_data)
    if(TARGET ${test})
      add_dependencies(${test} design_data)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvane_design_data_for_tests)

# The same sources give the same bytes: two fresh runs and the build's own.
add_test(NAME DesignData.SameBytesEveryRun
  COMMAND ${CMAKE_COMMAND}
    -DTOOL=$<TARGET_FILE:make_design>
    -DGOTHIC=${KORVANE2_GOTHIC_FONT} -DSERIF=${serif_font}
    "-DSOURCES=${KORVANE2_DESIGN_SOURCES}"
    -DBUILT=${KORVANE2_HOME_DIR}
    -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/design_repeat
    -P ${CMAKE_SOURCE_DIR}/tests/tools/design_same_bytes.cmake)

# The generator refuses sources whose pictures and numbers would not fit,
# naming the file and line.
set(bad_designs ${CMAKE_CURRENT_BINARY_DIR}/design_refusals)
file(MAKE_DIRECTORY ${bad_designs})
file(READ ${CMAKE_SOURCE_DIR}/assets/design/design_a.txt design_a)
set(refusals
  # A hand box that reaches past the right edge of the smallest board picture.
  "hand_outside\;  hand0       495 207\;  hand0       560 207\;design_a.txt:[0-9]+: size 24: hand box 0 \\(560, 207, 96 x 120\\) lies outside the board picture of 624 x 342"
  "clock_outside\;  clock_b     15 169\;  clock_b     15 300\;size 24: clock area B .* lies outside the board picture"
  "name_outside\;  name_a      474 180\;  name_a      -4 180\;size 24: name box A .* lies outside the board picture"
  "squares_outside\;  squares_at  186 36\;  squares_at  186 12\;size 24: the squares with their label strips .* lie.? outside"
  "square_too_small\;  square      28 30\;  square      22 30\;a square is smaller than the piece cell of 24"
  "too_many_colours\;budget board 110\;budget board 180\;the colours of design 0 with piece set koma_a \\(288\\) do not fit the 224 table entries 16-239"
  "menu_colours\;budget menu 120\;budget menu 160\;start-menu panel of design 0 do not fit the 128 table entries 118-245"
  "missing_value\;  picture     624 342\;  picture     624\;design_a.txt:[0-9]+: 'picture' takes 2 values")
foreach(refusal ${refusals})
  list(GET refusal 0 name)
  list(GET refusal 1 good)
  list(GET refusal 2 bad)
  list(GET refusal 3 message)
  string(REPLACE "${good}" "${bad}" broken "${design_a}")
  if(broken STREQUAL design_a)
    message(FATAL_ERROR "design refusal ${name}: '${good}' is not in design_a.txt")
  endif()
  file(WRITE ${bad_designs}/${name}/design_a.txt "${broken}")
  add_test(NAME DesignDataRefusal.${name}
    COMMAND make_design ${bad_designs}/${name}/out ${KORVANE2_GOTHIC_FONT} ${serif_font}
            ${bad_designs}/${name}/design_a.txt
            ${CMAKE_SOURCE_DIR}/assets/design/design_b.txt
            ${CMAKE_SOURCE_DIR}/assets/design/pieces.txt
            ${CMAKE_SOURCE_DIR}/assets/design/common.txt)
  set_tests_properties(DesignDataRefusal.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endforeach()
