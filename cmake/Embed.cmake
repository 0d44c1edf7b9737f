# Carries a data file inside a target and defines `std::string_view velor::embedded::NAME()` over its
# bytes, so that the display-free libraries and the command-line tool hold the built-in data without
# Qt resources. The assembler's .incbin keeps large files out of the compiler's way.
function(velor_embed target name file)
  set(out ${PROJECT_BINARY_DIR}/generated/embedded_${name}.cpp)
  set(EMBED_NAME ${name})
  set(EMBED_FILE ${file})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.cpp.in ${out} @ONLY)
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS ${file})
  target_sources(${target} PRIVATE ${out})
endfunction()
