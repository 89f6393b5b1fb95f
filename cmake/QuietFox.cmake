# Shared build settings for the project's own targets.

function(qf_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Adds every immediate subfolder of the current source folder that holds a CMakeLists.txt,
# in name order, so a new module folder needs no edit of its parent.
function(qf_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qf_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose include root is src/, so headers are included as "engine/core/scene.h".
function(qf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  qf_target_defaults(${name})
endfunction()

# qf_test(<name> SOURCES ... DEPS ...)
# A GoogleTest program; every test case becomes its own CTest entry so `ctest -j` runs them in parallel.
function(qf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE QF_ASSETS_DIR="${QF_ASSETS_DIR}"
                                             QF_TEST_DATA_DIR="${QF_TEST_DATA_DIR}"
                                             QF_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  qf_target_defaults(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QF_TEST=1")
endfunction()

# qf_bench(<name> SOURCES ... DEPS ...): a Google Benchmark program, built with QF_BUILD_BENCH.
function(qf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  target_compile_definitions(${name} PRIVATE QF_ASSETS_DIR="${QF_ASSETS_DIR}"
                                             QF_TEST_DATA_DIR="${QF_TEST_DATA_DIR}")
  qf_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY QF_BENCH_TARGETS ${name})
endfunction()
