#include "image_layout.h"

#include <map>
#include <stdexcept>

#include "vexa/vm/vxbc_file.h"

namespace vxc {

namespace {

// Stores the low byte first whatever the host's byte order: 0x000004D2 becomes D2 04 00 00. The
// four bytes must already exist in the string. Shifting the unsigned copy keeps negative values
// well defined; -1 gives four FF bytes.
void PutWord(std::string& bytes, size_t at, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(u >> (8 * i));
}

class Linker {
 public:
  Linker(const CheckedProgram& program, const GeneratedCode& code)
      : program_(program), code_(code) {}

  LinkedImage Run() {
    image_ = code_.emitter.Code();
    const int32_t codeSize = static_cast<int32_t>(image_.size());
    for (const auto& [routine, address] : code_.routines) routineAddress_[routine] = address;
    CollectLiterals();

    const int modules = program_.moduleCount + 1;  // and the init module
    for (int m = 0; m < modules; ++m) {
      for (const auto& global : program_.globals)
        if (global->module == m) PlaceGlobal(*global);
      if (m == modules - 1) PlaceGlobal(*code_.systemCell);
      for (const auto& table : program_.tables)
        if (table->module == m) PlaceTable(*table);
      PlaceLiterals(m);
    }
    for (const auto& table : program_.tables) FillTable(*table);
    for (const auto& global : program_.globals) FillGlobal(*global);
    for (const Relocation& r : code_.emitter.Relocations())
      PutWord(image_, static_cast<size_t>(r.at), Resolve(r));

    LinkedImage linked;
    linked.map.codeSize = codeSize;
    linked.map.init = code_.initAddress;
    linked.map.final = code_.finalAddress;
    for (size_t i = 0; i < code_.routines.size(); ++i) {
      const int32_t address = code_.routines[i].second;
      const int32_t next = i + 1 < code_.routines.size() ? code_.routines[i + 1].second : codeSize;
      linked.map.entries.push_back(MapEntry{MapEntry::Kind::Routine, address, next - address,
                                            code_.routines[i].first->name});
    }
    for (MapEntry& entry : data_) linked.map.entries.push_back(std::move(entry));

    linked.file = vx::WriteVxbcFile(code_.initAddress, code_.finalAddress, image_);
    return linked;
  }

 private:
  int32_t Here() const { return static_cast<int32_t>(image_.size()); }

  // Literals in the order of first use, per module.
  void CollectLiterals() {
    for (const Relocation& r : code_.emitter.Relocations())
      if (r.kind == Relocation::Kind::Literal) AddLiteral(r.module, r.text);
    for (const auto& table : program_.tables)
      for (const auto& row : table->rows)
        for (size_t c = 0; c < row.size(); ++c)
          if (table->row.columns[c].type.Is(TypeKind::Str))
            AddLiteral(table->module, row[c].text);
  }

  // Shares a literal only when the whole text is equal. The address -1 holds until PlaceLiterals
  // replaces it.
  void AddLiteral(int module, const std::string& text) {
    auto& texts = literals_[module];
    for (const auto& [known, address] : texts)
      if (known == text) return;
    texts.emplace_back(text, -1);
  }

  void PlaceLiterals(int module) {
    for (auto& [text, address] : literals_[module]) {
      address = Here();
      image_ += text;
      image_ += '\0';
      data_.push_back(
          MapEntry{MapEntry::Kind::Literal, address, static_cast<int32_t>(text.size() + 1), text});
    }
  }

  // A miss means that CollectLiterals and the code asking for the address disagree on the text or
  // module.
  int32_t LiteralAddress(int module, const std::string& text) const {
    for (const auto& [known, address] : literals_.at(module))
      if (known == text) return address;
    throw std::logic_error("internal error of the compiler: literal not placed");
  }

  void PlaceGlobal(const GlobalInfo& global) {
    globalAddress_[&global] = Here();
    data_.push_back(MapEntry{MapEntry::Kind::Global, Here(), 4 * global.Cells(), global.name});
    image_.append(static_cast<size_t>(4 * global.Cells()), '\0');
  }

  void PlaceTable(const TableInfo& table) {
    tableAddress_[&table] = Here();
    data_.push_back(MapEntry{MapEntry::Kind::Table, Here(), table.Bytes(), table.name});
    image_.append(static_cast<size_t>(table.Bytes()), '\0');
  }

  int32_t ValueOf(const ConstValue& value, int module) const {
    switch (value.type.kind) {
      case TypeKind::Str: return LiteralAddress(module, value.text);
      case TypeKind::RoutineRef: return routineAddress_.at(value.routine);
      default: return value.value;
    }
  }

  void FillTable(const TableInfo& table) {
    int32_t at = tableAddress_.at(&table);
    PutWord(image_, static_cast<size_t>(at), static_cast<int32_t>(table.rows.size()));
    at += TableInfo::kRowsOffset;
    for (const auto& row : table.rows)
      for (const ConstValue& cell : row) {
        PutWord(image_, static_cast<size_t>(at), ValueOf(cell, table.module));
        at += 4;
      }
  }

  // Initial values of str globals are set by the init routine; their cells start at 0.
  void FillGlobal(const GlobalInfo& global) {
    if (global.type.Is(TypeKind::Str)) return;
    int32_t at = globalAddress_.at(&global);
    for (const ConstValue& value : global.initial) {
      PutWord(image_, static_cast<size_t>(at), ValueOf(value, global.module));
      at += 4;
    }
  }

  int32_t Resolve(const Relocation& r) const {
    switch (r.kind) {
      case Relocation::Kind::Label: return code_.emitter.AddressOf(Emitter::Label{r.label});
      case Relocation::Kind::Routine: return routineAddress_.at(r.routine);
      case Relocation::Kind::Global: return globalAddress_.at(r.global) + r.addend;
      case Relocation::Kind::Table: return tableAddress_.at(r.table) + r.addend;
      case Relocation::Kind::Literal: return LiteralAddress(r.module, r.text);
    }
    // Not reached for the listed kinds; it gives the function a result on the path after the
    // switch.
    return 0;
  }

  const CheckedProgram& program_;
  const GeneratedCode& code_;
  std::string image_;
  std::map<const RoutineInfo*, int32_t> routineAddress_;
  std::map<const GlobalInfo*, int32_t> globalAddress_;
  std::map<const TableInfo*, int32_t> tableAddress_;
  // A vector of text and address pairs per module, because a map keyed by text would lose the
  // order of first use.
  std::map<int, std::vector<std::pair<std::string, int32_t>>> literals_;
  std::vector<MapEntry> data_;
};

}  // namespace

LinkedImage Link(const CheckedProgram& program, const GeneratedCode& code) {
  return Linker(program, code).Run();
}

}  // namespace vxc
