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

# Carries every file of a folder (recursively) and defines
# `std::optional<std::string_view> velor::embedded::NAME(std::string_view path)`, the bytes of the
# file at that path relative to the folder ("toan-quoc/dien-2025-05-10.json"), nothing for any other.
function(velor_embed_folder target name folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  list(SORT files)
  set(declarations "")
  set(entries "")
  set(index 0)
  foreach(file ${files})
    velor_embed(${target} ${name}_${index} ${folder}/${file})
    string(APPEND declarations "std::string_view ${name}_${index}();\n")
    string(APPEND entries "        {\"${file}\", &${name}_${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(EMBED_NAME ${name})
  set(EMBED_DECLARATIONS "${declarations}")
  set(EMBED_ENTRIES "${entries}")
  set(out ${PROJECT_BINARY_DIR}/generated/embedded_folder_${name}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded_folder.cpp.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
