#include "program.h"

namespace vxc {

namespace {

// Number, order and types must agree; parameter names do not matter. Parameters that are routines
// themselves lead back into operator==.
bool SameParams(const std::vector<Param>& a, const std::vector<Param>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].type == b[i].type)) return false;
  return true;
}

}  // namespace

bool operator==(const Type& a, const Type& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TypeKind::Handle: return a.cls == b.cls;
    // Routine types are structural: kinds with the same parameters are one type.
    case TypeKind::Routine:
      return a.callback == b.callback || SameParams(a.callback->params, b.callback->params);
    case TypeKind::RoutineRef: return a.routine == b.routine;
    // A table fits any table parameter whose rows hold the same kinds of cells.
    case TypeKind::Table: return SameParams(a.row->columns, b.row->columns);
    default: return true;
  }
}

std::string Type::Name() const {
  switch (kind) {
    case TypeKind::Void: return "no value";
    case TypeKind::Int: return "int";
    case TypeKind::Bool: return "bool";
    case TypeKind::Str: return "str";
    case TypeKind::StrRef: return "strref";
    case TypeKind::Literal: return "literal";
    case TypeKind::Handle: return cls ? cls->name : "Object";
    case TypeKind::Routine: return "routine<" + callback->name + ">";
    case TypeKind::Null: return "null";
    case TypeKind::RoutineRef: return "&" + routine->name;
    case TypeKind::Table: {
      std::string text = "table (";
      for (size_t i = 0; i < row->columns.size(); ++i)
        text += (i ? ", " : "") + row->columns[i].type.Name();
      return text + ")";
    }
  }
  return "?";
}

// Searches this class alone, not Object's messages; returns null when nothing matches.
const MessageInfo* ClassInfo::FindMessage(const std::string& messageName) const {
  for (const auto& message : messages)
    if (message->name == messageName) return message.get();
  return nullptr;
}

}  // namespace vxc
