# Warnings and sanitizers apply to our own targets only.
add_library(lamplight_options INTERFACE)
target_compile_options(lamplight_options INTERFACE -Wall -Wextra)
target_compile_definitions(lamplight_options INTERFACE GLM_ENABLE_EXPERIMENTAL
  LAMPLIGHT_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
  LAMPLIGHT_INSTALL_ASSETS="${CMAKE_INSTALL_PREFIX}/share/lamplight/assets")
if(LAMPLIGHT_SANITIZE)
  target_compile_options(lamplight_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lamplight_options INTERFACE -fsanitize=address,undefined)
endif()
if(LAMPLIGHT_FUZZ)
  # Every library carries the fuzzer's coverage counters; only fuzz targets link its main.
  target_compile_options(lamplight_options INTERFACE -O1 -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lamplight_options INTERFACE -fsanitize=address,undefined)
endif()
if(LAMPLIGHT_TSAN)
  target_compile_options(lamplight_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lamplight_options INTERFACE -fsanitize=thread)
endif()

function(lamplight_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# lamplight_library(name SOURCES ... DEPENDS ...): a static library rooted at src/.
function(lamplight_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC lamplight_options ${ARG_DEPENDS})
endfunction()

# lamplight_test(name SOURCES ... DEPENDS ...): a GoogleTest program registered with CTest.
function(lamplight_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE lamplight_options ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LAMPLIGHT_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# lamplight_bench(name SOURCES ... DEPENDS ...): a Google Benchmark program.
function(lamplight_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE lamplight_options ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
