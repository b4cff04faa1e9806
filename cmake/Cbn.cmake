# Shared build helpers. Every library is one static library per top folder, built from all
# the .cpp files under that folder; include paths start at the project root ("engine/core/Log.h").

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(CBN_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# Warnings are errors in the checked build. GCC 12 with AddressSanitizer reports std::variant
# members as maybe used uninitialized where the same code without it is clean, so that one
# warning is off there.
if(CBN_WERROR)
  list(APPEND CBN_WARNINGS -Werror)
  if(CBN_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND CBN_WARNINGS -Wno-maybe-uninitialized)
  endif()
endif()

if(CBN_SANITIZE AND CBN_TSAN)
  message(FATAL_ERROR "CBN_TSAN and CBN_SANITIZE cannot be combined")
endif()
if(CBN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CBN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz preset builds every library with coverage for libFuzzer, so a target sees the edges of
# the code it drives, not only its own harness; the fuzz programs alone link libFuzzer itself.
# clang 14 cannot emit a coroutine (engine steps, most screens) with both coverage and UBSan's
# function-type check ("Cannot represent a difference across sections", fixed in clang 15), so
# that one check is off here; every file keeps its coverage and the other checks.
if(CBN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# cbn_library(NAME [DEPS lib...] [EXCLUDE regex])
function(cbn_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CBN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# cbn_tests(DIR UNIT lib... WHOLE lib...): every *_test.cpp in DIR becomes part of one unit-test
# program linking the UNIT libraries, every *_itest.cpp of one integration program and every
# *_e2e.cpp of one end-to-end program, both linking the WHOLE libraries, with the ctest labels
# unit, integration and e2e.
function(cbn_tests dir)
  cmake_parse_arguments(ARG "" "" "UNIT;WHOLE" ${ARGN})
  string(REPLACE "/" "_" base "${dir}")
  foreach(kind test itest e2e)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_${kind}.cpp)
    if(NOT sources)
      continue()
    endif()
    set(libs ${ARG_WHOLE})
    if(kind STREQUAL "test")
      set(label unit)
      set(libs ${ARG_UNIT})
    elseif(kind STREQUAL "itest")
      set(label integration)
    else()
      set(label e2e)
    endif()
    set(target test_${base}_${label})
    # Sanitizers.cpp is linked as an object: a static library would never supply its hook.
    add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/Sanitizers.cpp)
    target_compile_options(${target} PRIVATE ${CBN_WARNINGS})
    target_link_libraries(${target} PRIVATE cbn_test_support ${libs} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${label}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
