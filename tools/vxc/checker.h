#pragma once

// Name resolution and type checking of a whole program: every module shares one global
// namespace, and a name may be used before the declaration that defines it. The checker folds
// constant expressions with the machine's own arithmetic, lays out each routine's frame and
// marks what the code generator needs on the syntax tree.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ast.h"
#include "program.h"
#include "source.h"

namespace vxc {

struct CheckedProgram {
  int moduleCount = 0;  // modules are numbered in image order
  std::vector<std::unique_ptr<ClassInfo>> classes;
  std::vector<std::unique_ptr<CallbackInfo>> callbacks;
  std::vector<std::unique_ptr<ConstInfo>> consts;
  std::vector<std::unique_ptr<EnumInfo>> enums;
  std::vector<std::unique_ptr<GlobalInfo>> globals;  // by module, in declaration order
  std::vector<std::unique_ptr<TableInfo>> tables;
  std::vector<std::unique_ptr<RowShape>> rowShapes;  // of the table parameters
  std::vector<std::unique_ptr<RoutineInfo>> routines;

  const ClassInfo* objectClass = nullptr;  // always present: the messages of every class
  const ClassInfo* stringClass = nullptr;  // class 0, when the protocol declares it
  const ClassInfo* systemClass = nullptr;  // class 1, when the protocol declares it
  const RoutineInfo* main = nullptr;
};

CheckedProgram Check(const SourceSet& sources, std::vector<ModuleAst>& modules);

// A receiver or operand that no argument evaluation can change: sys, a constant, a local.
bool IsStable(const Expr& expr);
// An expression that runs no routine and sends no message.
bool IsPure(const Expr& expr);

}  // namespace vxc
