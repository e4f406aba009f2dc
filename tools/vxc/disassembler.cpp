#include "disassembler.h"

#include <algorithm>
#include <cstdio>

#include "vexa/vm/opcodes.h"
#include "vexa/vm/vxbc_file.h"

namespace vxc {

namespace {

// Reads four bytes, lowest first; the caller makes sure they exist. The cast to unsigned char
// keeps a byte of 0x80 or more from spreading its sign into the higher bytes.
int32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

// Gives eight digits; callers that print a single byte keep the last two with substr(6), so 0x1F
// becomes "0000001F" and then "1F".
std::string Hex8(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(value));
  return text;
}

class Disassembler {
 public:
  Disassembler(std::string_view image, const vx::VxbcHeader& header,
               const DisassemblyNotes& notes)
      : image_(image), notes_(notes) {
    if (notes.map) {
      for (const MapEntry& entry : notes.map->entries)
        if (entry.kind == MapEntry::Kind::Routine)
          routineStarts_.emplace(entry.address, entry.name);
    } else {
      routineStarts_.emplace(header.initRoutine, "init routine");
      routineStarts_.emplace(header.finalRoutine, "final routine");
    }
  }

  std::string Run() {
    // A code size from the map is clamped to the image: a negative one counts as 0 and one that is
    // too large ends at the last byte.
    const size_t codeEnd =
        notes_.map ? std::min(image_.size(), static_cast<size_t>(std::max(notes_.map->codeSize, 0)))
                   : image_.size();
    size_t at = 0;
    while (at < codeEnd) at = Instruction(at, codeEnd);
    if (notes_.map) Data(codeEnd);
    return std::move(out_);
  }

 private:
  void Line(size_t at, size_t length, const std::string& text) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%08zX  ", at);
    std::string bytes;
    // At five bytes of three characters each, the hex column fits the 16 it is padded to, which
    // keeps the text aligned.
    for (size_t i = 0; i < length && i < 5; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(image_[at + i]));
      bytes += hex;
    }
    bytes.resize(16, ' ');
    out_ += prefix + bytes + text + "\n";
  }

  void Headings(size_t at) {
    const int32_t address = static_cast<int32_t>(at);
    // Several routines may share an address, and each gets its own heading.
    const auto [first, last] = routineStarts_.equal_range(address);
    for (auto it = first; it != last; ++it)
      out_ += (notes_.map ? "\n; routine " : "\n; ") + it->second + "\n";
    if (notes_.lines) {
      const auto line = notes_.lines->find(address);
      if (line != notes_.lines->end()) out_ += "; " + line->second + "\n";
    }
  }

  // What an address operand points at, when the map knows it.
  std::string Target(int32_t value) const {
    if (!notes_.map || value < 0 || static_cast<size_t>(value) >= image_.size()) return "";
    const MapEntry* entry = notes_.map->At(value);
    if (!entry) return "";
    // A literal is quoted only for its first address, as a value inside its range may be a plain
    // number. Other data shows an offset, such as "name+4".
    if (entry->kind == MapEntry::Kind::Literal)
      return value == entry->address ? "  ; " + QuoteText(entry->name) : "";
    if (entry->kind == MapEntry::Kind::Routine)
      return "  ; " + (value == entry->address ? entry->name : "-> " + Hex8(value));
    const int32_t offset = value - entry->address;
    return "  ; " + entry->name + (offset ? "+" + std::to_string(offset) : "");
  }

  // Prints what starts at this address and returns the address after it. The result is at least
  // one byte further on, so the loop in Run ends.
  size_t Instruction(size_t at, size_t end) {
    Headings(at);
    const unsigned char byte = static_cast<unsigned char>(image_[at]);
    if (byte >= vx::kOpcodeCount) {
      Line(at, 1, "db $" + Hex8(byte).substr(6));
      return at + 1;
    }
    const vx::OpcodeInfo& info = vx::kOpcodeTable[byte];
    const size_t length = 1 + info.operandBytes;
    // An operand that would cross the end of the code is not read; the opcode is shown as a data
    // byte and the walk goes on behind it.
    if (at + length > end) {
      Line(at, 1,
           "db $" + Hex8(byte).substr(6) + "  ; " + std::string(info.mnemonic) +
               " without its operand");
      return at + 1;
    }
    std::string text(info.mnemonic);
    if (info.operandBytes == 4) {
      const int32_t value = WordAt(image_, at + 1);
      text += " " + std::to_string(value) + Target(value);
    } else if (info.operandBytes == 1) {
      // One-byte operands are signed: FF prints as -1.
      text += " " + std::to_string(static_cast<int8_t>(image_[at + 1]));
    }
    Line(at, length, text);
    return at + length;
  }

  void Bytes(size_t from, size_t to) {
    for (size_t at = from; at < to; ++at)
      Line(at, 1, "db $" + Hex8(static_cast<unsigned char>(image_[at])).substr(6));
  }

  void Data(size_t from) {
    size_t at = from;
    for (const MapEntry& entry : notes_.map->entries) {
      if (entry.kind == MapEntry::Kind::Routine || entry.address < 0) continue;
      const size_t start = static_cast<size_t>(entry.address);
      const size_t stop = std::min(image_.size(), start + static_cast<size_t>(entry.size));
      if (start < at || start >= image_.size()) continue;
      Bytes(at, start);
      if (entry.kind == MapEntry::Kind::Literal) {
        out_ += "\n; literal\n";
        Line(start, std::min<size_t>(stop - start, 4),
             "db " +
                 QuoteText(image_.substr(
                     start, stop - start - (stop > start && image_[stop - 1] == '\0' ? 1 : 0))) +
                 ", 0");
      } else {
        out_ += std::string("\n; ") +
                (entry.kind == MapEntry::Kind::Global ? "global " : "table ") + entry.name + "\n";
        const bool table = entry.kind == MapEntry::Kind::Table;
        size_t cell = start;
        for (; cell + 4 <= stop; cell += 4) {
          const int32_t value = WordAt(image_, cell);
          // a table's first cell counts its rows; the cells after it may be addresses
          const std::string note = !table ? "" : cell == start ? "  ; rows" : Target(value);
          Line(cell, 4, "dd " + std::to_string(value) + note);
        }
        Bytes(cell, stop);
      }
      at = stop;
    }
    Bytes(at, image_.size());
  }

  std::string_view image_;
  const DisassemblyNotes& notes_;
  // Without a map, the header's init and final routines.
  std::multimap<int32_t, std::string> routineStarts_;
  std::string out_;
};

}  // namespace

std::string Disassemble(std::string_view file, const DisassemblyNotes& notes) {
  const std::optional<vx::VxbcFile> split = vx::SplitVxbcFile(file);
  if (!split)
    return "; not a VXBC file: " + std::to_string(file.size()) + " bytes, shorter than the " +
           std::to_string(vx::kVxbcHeaderSize) + "-byte header\n";
  const vx::VxbcHeader& header = split->header;
  const std::string_view image = split->image;
  std::string out = "; magic " + QuoteText(header.magic) + "  version " +
                    std::to_string(header.version) + "  init " + Hex8(header.initRoutine) +
                    "  final " + Hex8(header.finalRoutine) + "  image size " +
                    std::to_string(header.imageSize);
  if (static_cast<size_t>(static_cast<uint32_t>(header.imageSize)) != image.size() ||
      header.imageSize < 0)
    out += " (the file holds " + std::to_string(image.size()) + ")";
  out += "\n";
  if (header.magic != vx::kVxbcMagic)
    out += "; the magic is not " + QuoteText(vx::kVxbcMagic) + "\n";
  return out + Disassembler(image, header, notes).Run();
}

}  // namespace vxc
