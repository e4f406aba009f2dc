#pragma once

// The syntax tree of a module, with the slots that the checker fills in for the code generator.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program.h"
#include "token.h"

namespace vxc {

struct ParamDecl;

struct TypeName {
  SourceLocation at;
  std::string name;                // int, bool, str, a class name, Object, routine, table
  std::string kind;                // the callback kind of routine<Kind>
  std::vector<ParamDecl> columns;  // the row of a table type, as a table declaration writes it
};

// Complete before anything below constructs a TypeName, whose columns hold ParamDecls.
struct ParamDecl {
  SourceLocation at;
  TypeName type;
  std::string name;
};

enum class ExprKind {
  Integer,
  Boolean,
  String,
  Null,
  Name,        // text
  Member,      // left.text: an enum member, or a column of a table row (left is an Index)
  Unary,       // op left
  Binary,      // left op right, && and || included
  Call,        // text(args): a routine or a built-in
  Send,        // left.text(args): a message
  Index,       // left[right]
  RoutineRef,  // &text
};

// What a name or call resolved to.
enum class Binding { None, Local, Global, Table, Constant, Sys, Routine, Len, Destroy, Convert };

struct Expr {
  ExprKind kind;
  SourceLocation at;
  TokenKind op = TokenKind::End;
  int64_t value = 0;
  std::string text;
  std::unique_ptr<Expr> left;
  std::unique_ptr<Expr> right;
  std::vector<std::unique_ptr<Expr>> args;
  int depth = 1;  // of the tree below and including this node; the parser bounds it

  // Set by the checker.
  Type type;
  Binding binding = Binding::None;
  std::optional<ConstValue> constant;  // folded value of a constant expression
  LocalVar* local = nullptr;
  const GlobalInfo* global = nullptr;
  const TableInfo* table = nullptr;  // a global table (a table parameter is a local)
  const RowShape* row = nullptr;      // Index and Member of a table: the shape of its rows
  int column = 0;                     // Member: the table column
  const RoutineInfo* routine = nullptr;
  const MessageInfo* message = nullptr;
  // Send: a hidden cell that holds the receiver while the arguments are evaluated, when the
  // arguments could change what the receiver expression yields.
  LocalVar* receiverCell = nullptr;

  Expr(ExprKind k, SourceLocation a) : kind(k), at(a) {}
};
using ExprPtr = std::unique_ptr<Expr>;

enum class StmtKind {
  Block,
  Var,
  If,
  While,
  For,
  Break,
  Continue,
  Return,
  Switch,
  Assign,
  Increment,
  Expression
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct SwitchCase {
  SourceLocation at;
  std::vector<ExprPtr> values;  // empty for default
  std::vector<StmtPtr> body;
};

struct Stmt {
  StmtKind kind;
  SourceLocation at;
  TokenKind op = TokenKind::End;  // Assign: = or a compound operator; Increment: ++ or --
  ExprPtr target;                 // Assign, Increment
  ExprPtr value;                  // Var initialiser, Assign, Return, Expression, condition, subject
  std::vector<StmtPtr> body;      // Block
  SourceLocation closing;         // Block: its closing brace
  StmtPtr then;                   // If; While and For: the loop body
  StmtPtr otherwise;              // If
  StmtPtr init;                   // For
  StmtPtr step;                   // For
  TypeName varType;               // Var
  std::string varName;            // Var
  std::vector<SwitchCase> cases;  // Switch

  // Set by the checker.
  LocalVar* local = nullptr;        // Var
  LocalVar* subjectCell = nullptr;  // Switch

  Stmt(StmtKind k, SourceLocation a) : kind(k), at(a) {}
};

struct ConstDecl {
  SourceLocation at;
  TypeName type;
  std::string name;
  ExprPtr value;
};

struct EnumMemberDecl {
  SourceLocation at;
  std::string name;
  ExprPtr value;  // nullptr: one more than the previous member (0 for the first)
};

struct EnumDecl {
  SourceLocation at;
  std::string name;
  std::vector<EnumMemberDecl> members;
};

struct GlobalDecl {
  SourceLocation at;
  TypeName type;
  std::string name;
  ExprPtr size;                   // arrays: var T[size] name
  ExprPtr value;                  // scalars: = value
  std::vector<ExprPtr> elements;  // arrays: = { ... }
};

struct TableDecl {
  SourceLocation at;
  std::vector<ParamDecl> columns;  // one column with an empty name for a plain table
  std::string name;
  std::vector<std::vector<ExprPtr>> rows;
};

struct RoutineDecl {
  SourceLocation at;
  bool isFunc = false;
  TypeName result;
  std::string name;
  std::vector<ParamDecl> params;
  StmtPtr body;
};

struct MessageDecl {
  SourceLocation at;
  bool isFunc = false;
  TypeName result;
  std::string name;
  std::vector<ParamDecl> params;
  ExprPtr number;
  bool noReturn = false;
};

struct ClassDecl {
  SourceLocation at;
  std::string name;
  ExprPtr index;  // nullptr for Object
  std::vector<MessageDecl> messages;
};

struct CallbackDecl {
  SourceLocation at;
  std::string name;
  std::vector<ParamDecl> params;
};

struct ImportDecl {
  SourceLocation at;
  std::string path;
};

// One source file. Declarations keep their order within each kind, which is the order of the
// module's globals, tables and routines in the image.
struct ModuleAst {
  int file = -1;
  std::vector<ImportDecl> imports;
  std::vector<ConstDecl> consts;
  std::vector<EnumDecl> enums;
  std::vector<GlobalDecl> globals;
  std::vector<TableDecl> tables;
  std::vector<RoutineDecl> routines;
  std::vector<ClassDecl> classes;
  std::vector<CallbackDecl> callbacks;
};

}  // namespace vxc
