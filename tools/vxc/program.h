#pragma once

// What the checker knows of a program: types, the protocol's classes, messages and callback
// kinds, and the program's own constants, globals, tables and routines. Everything here is
// owned by the Program and never moves, so the AST and the code generator hold plain pointers.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source.h"

namespace vxc {

struct ClassInfo;
struct CallbackInfo;
struct RoutineInfo;
struct RoutineDecl;
struct RowShape;

enum class TypeKind {
  Void,
  Int,
  Bool,
  Str,         // a String object the receiver consumes (the language's string value)
  StrRef,      // a String object the receiver only reads (String messages 0, 2 and 3)
  Literal,     // the image address of a NUL-terminated text (String message 1)
  Handle,      // a script object of cls; the class Object (index -1) stands for any class
  Routine,     // a routine address whose signature is the callback kind's
  Null,        // the literal null: no object, no routine
  RoutineRef,  // &f before it is matched against a callback kind
  Table,       // the image address of a constant table; row gives the kinds of its cells
};

struct Type {
  TypeKind kind = TypeKind::Void;
  const ClassInfo* cls = nullptr;
  const CallbackInfo* callback = nullptr;
  const RoutineInfo* routine = nullptr;
  const RowShape* row = nullptr;

  static Type Void() { return {}; }
  static Type Int() { return {TypeKind::Int}; }
  static Type Bool() { return {TypeKind::Bool}; }
  static Type Str() { return {TypeKind::Str}; }
  static Type Null() { return {TypeKind::Null}; }
  static Type Handle(const ClassInfo* cls) { return {TypeKind::Handle, cls}; }
  static Type Routine(const CallbackInfo* callback) {
    return {TypeKind::Routine, nullptr, callback};
  }
  static Type RoutineRef(const RoutineInfo* routine) {
    return {TypeKind::RoutineRef, nullptr, nullptr, routine};
  }
  static Type Table(const RowShape* row) {
    return {TypeKind::Table, nullptr, nullptr, nullptr, row};
  }

  bool Is(TypeKind k) const { return kind == k; }
  // One cell holding a number, truth value, handle or address: everything but Void.
  bool IsValue() const { return kind != TypeKind::Void; }
  std::string Name() const;
};

bool operator==(const Type& a, const Type& b);

struct Param {
  std::string name;
  Type type;
  SourceLocation at;
};

// The signature that the native side calls a routine reference with; always a procedure.
struct CallbackInfo {
  std::string name;
  std::vector<Param> params;
  SourceLocation at;
};

struct MessageInfo {
  const ClassInfo* cls = nullptr;
  std::string name;
  int32_t number = 0;
  std::vector<Param> params;
  Type result;  // Void: the message pushes nothing
  bool noReturn = false;
  SourceLocation at;
};

// A script class of the protocol. Object (index -1) holds the messages every class answers.
struct ClassInfo {
  std::string name;
  int32_t index = -1;
  std::vector<std::unique_ptr<MessageInfo>> messages;  // in declaration order
  SourceLocation at;

  const MessageInfo* FindMessage(const std::string& name) const;
};

// A constant value as the checker folds it.
struct ConstValue {
  Type type;
  int32_t value = 0;                     // Int, Bool, Null
  std::string text;                      // Str
  const RoutineInfo* routine = nullptr;  // RoutineRef
};

struct ConstInfo {
  std::string name;
  ConstValue value;
  SourceLocation at;
};

struct EnumInfo {
  std::string name;
  std::map<std::string, int32_t> members;
  SourceLocation at;
};

// A global variable in the image: a scalar (count 0) or an array of count cells.
struct GlobalInfo {
  std::string name;
  Type type;  // of the scalar or of each element
  int32_t count = 0;
  std::vector<ConstValue> initial;  // one per cell; empty means zero (or an empty String)
  int module = 0;
  int32_t address = 0;  // set by the layout
  SourceLocation at;

  int32_t Cells() const { return count == 0 ? 1 : count; }
};

// The columns of a table's rows, each cell one image cell. Table types are compared by the
// columns' types: the names are those of the declaration that indexes the rows.
struct RowShape {
  std::vector<Param> columns;  // a single unnamed column is indexed as t[i]

  bool IsPlain() const { return columns.size() == 1 && columns[0].name.empty(); }
  int32_t RowBytes() const { return 4 * static_cast<int32_t>(columns.size()); }
};

// A constant table in the image: its row count, then its rows. A column of str holds the
// address of the literal. The count lets a routine that takes the table as a parameter know its
// length.
struct TableInfo {
  std::string name;
  RowShape row;
  std::vector<std::vector<ConstValue>> rows;
  int module = 0;
  int32_t address = 0;
  SourceLocation at;

  static constexpr int32_t kRowsOffset = 4;  // the rows follow the count cell
  int32_t Bytes() const {
    return kRowsOffset + row.RowBytes() * static_cast<int32_t>(rows.size());
  }
};

// A parameter or local of a routine: a cell at a fixed offset from the frame pointer.
struct LocalVar {
  std::string name;
  Type type;
  int32_t offset = 0;
  bool isParam = false;
  // A str local declared inside a loop: its declaration destroys the object of the previous pass.
  bool insideLoop = false;
  // A cell of the code generator's own (a switch subject, a message receiver); the epilogue
  // leaves it alone.
  bool hidden = false;
};

struct RoutineInfo {
  std::string name;
  bool isFunc = false;
  Type result;
  std::vector<Param> params;
  const RoutineDecl* decl = nullptr;  // nullptr for the generated init and final routines
  int module = 0;
  SourceLocation at;

  // Frame layout, made by the checker: parameters, then the result cell of a function, then
  // named locals and the hidden cells of the code generator.
  std::vector<std::unique_ptr<LocalVar>> locals;
  int32_t frameCells = 0;  // cells above the argument count

  int32_t ArgumentOffset(size_t i) const {  // 0-based i of n: FP - 12 - 4(n - 1 - i)
    return -12 - 4 * static_cast<int32_t>(params.size() - 1 - i);
  }
  static constexpr int32_t kResultOffset = 4;
};

}  // namespace vxc
