#pragma once

// The map of a compiled image: where each routine, global, table and literal lies. vxc writes it
// beside the image; the disassembler names addresses with it and tests read globals through it.
//
// Text format, one entry a line, addresses and sizes in hexadecimal:
//   code 00000000 000004D2
//   init 000004A0
//   final 000004C0
//   routine 00000000 00000031 main
//   global 000004D2 00000004 counter
//   table 000004D6 00000010 commands
//   literal 000004E6 00000004 "abc"
// A literal's text is written with the escapes of the language (\r \n \t \" \\ \xNN).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vxc {

struct MapEntry {
  enum class Kind { Routine, Global, Table, Literal };
  Kind kind = Kind::Routine;
  int32_t address = 0;
  int32_t size = 0;
  std::string name;  // a literal's text
};

struct ImageMap {
  int32_t codeSize = 0;
  int32_t init = 0;
  int32_t final = 0;
  std::vector<MapEntry> entries;  // by address

  // The routine, global or table of that name.
  const MapEntry* Find(std::string_view name) const;
  // The entry whose bytes hold the address.
  const MapEntry* At(int32_t address) const;

  std::string Write() const;
  // Nothing when the text is not a map.
  static std::optional<ImageMap> Parse(std::string_view text);
};

// A text in the language's literal notation, with the double quotes.
std::string QuoteText(std::string_view text);

}  // namespace vxc
