# Writes a C++ source that holds each listed file's bytes, for resources::EmbeddedResources().
file(STRINGS ${LIST} lines REGEX "^[^#]")
set(arrays "")
set(entries "")
set(index 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +(.+)$" _ "${line}")
  set(type ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  set(path ${SOURCE_DIR}/${CMAKE_MATCH_3})
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "alignas(4) const uint8_t resource${index}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${type}\", \"${name}\", {resource${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Made by the build from resources/resources.list.
#include <cstdint>

#include \"platform/resources/resources.h\"

namespace {
${arrays}
const resources::Resource table[] = {
${entries}};
}  // namespace

std::span<const resources::Resource> resources::EmbeddedResources() { return table; }
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
