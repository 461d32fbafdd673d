# Writes a C++ source holding every file of SOURCE_DIR matching PATTERN as
# bytes, sorted by name, behind one function:
#   const std::vector<ENTRY_TYPE>& FUNCTION()  in namespace NAMESPACE,
# where ENTRY_TYPE is built from {file name, contents} and declared in HEADER.
# Used for the database migrations (their numbering decides the order) and
# the server's message catalogues.
file(GLOB files "${SOURCE_DIR}/${PATTERN}")
list(SORT files)

set(body "// Generated from ${SOURCE_DIR} at build time; edits here are lost.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\nnamespace {\n")
set(index 0)
set(entries "")
foreach(path IN LISTS files)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char file_${index}[] = {${bytes} 0};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(file_${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\n")
string(APPEND body "const std::vector<${ENTRY_TYPE}>& ${FUNCTION}() {\n")
string(APPEND body "  static const std::vector<${ENTRY_TYPE}> all = {\n${entries}  };\n  return all;\n}\n\n")
string(APPEND body "}  // namespace ${NAMESPACE}\n")

# Only touch the file when it changes, so unrelated builds stay incremental.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
