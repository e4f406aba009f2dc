# Shared compile settings for every target of the project.

add_library(vexa_options INTERFACE)
target_compile_options(vexa_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives from inlined std::string code at -O2.
  target_compile_options(vexa_options INTERFACE -Wno-restrict)
endif()

if(VEXA_SANITIZE)
  set(VEXA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(vexa_options INTERFACE ${VEXA_SANITIZER_FLAGS})
  target_link_options(vexa_options INTERFACE ${VEXA_SANITIZER_FLAGS})
endif()

if(VEXA_FUZZ)
  # Library code is instrumented for coverage; the targets themselves add the fuzzer main.
  # As in the sanitizer build, the first UBSan report ends the run, so that it is a finding.
  set(VEXA_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vexa_options INTERFACE ${VEXA_FUZZ_FLAGS})
  target_link_options(vexa_options INTERFACE -fsanitize=address,undefined)
endif()

# For the files that hold an interpreter loop dispatched by computed goto: the jump to the next
# opcode must stay at the end of every opcode, which GCC otherwise merges into one shared jump.
set(VEXA_DISPATCH_LOOP_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-fno-gcse -fno-crossjumping>)

# vexa_library(NAME SOURCES... [QT]) declares one subsystem library rooted at src/.
function(vexa_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vexa_options ${ARG_DEPENDS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# vexa_test(NAME SOURCES... DEPENDS libs... [QT]) declares one GoogleTest binary registered with CTest.
function(vexa_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vexa_options ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE vexa_qt_test_main)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# vexa_fuzz_target(NAME SOURCE DEPENDS libs...) declares one libFuzzer binary.
function(vexa_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE vexa_options ${ARG_DEPENDS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY VEXA_FUZZ_TARGETS ${name})
endfunction()
