# Warnings for the project's own targets only; third-party headers come in as SYSTEM includes.
function(velor_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
  # -Wnull-dereference is left out: GCC 12 reports it inside libstdc++'s <streambuf> for any file
  # that reads a stream, which no change of ours can silence.
  if(VELOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O2 and above reports -Wrestrict inside libstdc++'s string concatenation
    # (`"," + std::to_string(n)`), a known false alarm; it stays a warning so optimised builds pass.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# One static library per module folder: every .cpp in it, public headers found from the repository root
# as "core/number/decimal.h".
function(velor_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  velor_warnings(${name})
endfunction()
