# Helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

# korvane_library(NAME SOURCES... [DEPS libs...]): one static library per folder.
function(korvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# korvane_test(NAME SOURCES... [DEPS libs...] [LABELS labels...] [SLOW]):
# a GoogleTest binary whose cases CTest lists one by one. SLOW cases carry the
# label "slow" and stay out of the default run (ctest -LE slow).
function(korvane_test name)
  cmake_parse_arguments(ARG "SLOW" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KORVANE2_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KORVANE2_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    KORVANE2_HOME_DIR="${KORVANE2_HOME_DIR}")
  set(labels ${ARG_LABELS})
  if(ARG_SLOW)
    list(APPEND labels slow)
  endif()
  if("threads" IN_LIST labels)
    add_dependencies(threads_tests ${name})
  endif()
  set(props ENVIRONMENT "KORVANE2_HOME=${KORVANE2_HOME_DIR}")
  if(labels)
    list(APPEND props LABELS "${labels}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()

# korvane_tool(NAME SOURCES... [DEPS libs...]): a command-line tool (bench/ or tools/).
function(korvane_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# korvane_folder_library(NAME [RECURSE] [EXCLUDE files...] [DEPS libs...]): the
# folder's library from every .cpp file in it (with RECURSE, in its sub-folders
# too: a subsystem split into sub-folders by concern is still one library), so
# that new files need no edit here.
function(korvane_folder_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE;DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    korvane_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# korvane_test_folder(PREFIX [DEPS libs...]): one test binary PREFIX_STEM per
# STEM_test.cpp file in the folder. Files named *_slow_test.cpp are labelled
# "slow"; *_threads_test.cpp are labelled "threads" (run under ThreadSanitizer).
function(korvane_test_folder prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(file ${tests})
    get_filename_component(stem ${file} NAME_WE)
    string(REGEX REPLACE "_test$" "" stem ${stem})
    set(extra)
    if(stem MATCHES "_slow$")
      list(APPEND extra SLOW)
    endif()
    if(stem MATCHES "_threads$")
      list(APPEND extra LABELS threads)
    endif()
    korvane_test(${prefix}_${stem} SOURCES ${file} DEPS ${ARG_DEPS} ${extra})
  endforeach()
endfunction()
