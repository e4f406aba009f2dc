#include "code_generator.h"

#include <stdexcept>

namespace vxc {

namespace {

using vx::Opcode;

constexpr int32_t kMsgDestroy = -1;
constexpr int32_t kStringClass = 0;
constexpr int32_t kSystemClass = 1;

// The String messages that the compiler sends, as the protocol must declare them.
struct StringMessages {
  int32_t assign = 0;      // (strref source): text := source's text
  int32_t setLiteral = 0;  // (literal text): text := the literal
  int32_t append = 0;      // (strref other)
  int32_t compare = 0;     // (strref other) -> int
};

// Looks up the four messages by name and insists on the shape that the generated code relies on:
// one parameter of the given kind, the given result and a normal return. A null class or a
// mismatch stops the compilation with the same error.
StringMessages FindStringMessages(const ClassInfo* cls) {
  const std::string required =
      "the protocol must declare class String = 0 with proc assign(strref), "
      "proc setLiteral(literal), proc append(strref) and func int compare(strref)";
  if (!cls) throw CompileError(required);
  const auto find = [&](const char* name, TypeKind param, TypeKind result) {
    const MessageInfo* m = cls->FindMessage(name);
    if (!m || m->params.size() != 1 || !m->params[0].type.Is(param) || !m->result.Is(result) ||
        m->noReturn)
      throw CompileError(required);
    return m->number;
  };
  StringMessages messages;
  messages.assign = find("assign", TypeKind::StrRef, TypeKind::Void);
  messages.setLiteral = find("setLiteral", TypeKind::Literal, TypeKind::Void);
  messages.append = find("append", TypeKind::StrRef, TypeKind::Void);
  messages.compare = find("compare", TypeKind::StrRef, TypeKind::Int);
  return messages;
}

// True for an expression that names an existing String object, so that its handle can be borrowed
// without a copy. A table's str cell does not qualify, because it holds a literal's address and
// not a handle.
bool IsStrVariable(const Expr& e) {
  if (!e.type.Is(TypeKind::Str)) return false;
  if (e.kind == ExprKind::Name) return e.binding == Binding::Local || e.binding == Binding::Global;
  return e.kind == ExprKind::Index && e.binding == Binding::Global;
}

bool IsComparison(TokenKind op) {
  switch (op) {
    case TokenKind::EqualEqual:
    case TokenKind::BangEqual:
    case TokenKind::Less:
    case TokenKind::LessEqual:
    case TokenKind::Greater:
    case TokenKind::GreaterEqual: return true;
    default: return false;
  }
}

Opcode ComparisonOpcode(TokenKind op) {
  switch (op) {
    case TokenKind::EqualEqual: return Opcode::Eq;
    case TokenKind::BangEqual: return Opcode::Ne;
    case TokenKind::Less: return Opcode::Lt;
    case TokenKind::LessEqual: return Opcode::Le;
    case TokenKind::Greater: return Opcode::Gt;
    default: return Opcode::Ge;
  }
}

// Maps an operator and its assignment or step form to one opcode, so that GenBinary and
// GenCompound can share it. Tokens that are not listed come out as Xor, so comparisons must be
// sorted out first.
Opcode ArithmeticOpcode(TokenKind op) {
  switch (op) {
    case TokenKind::Plus:
    case TokenKind::PlusEqual:
    case TokenKind::PlusPlus: return Opcode::Add;
    case TokenKind::Minus:
    case TokenKind::MinusEqual:
    case TokenKind::MinusMinus: return Opcode::Sub;
    case TokenKind::Star:
    case TokenKind::StarEqual: return Opcode::Mul;
    case TokenKind::Slash:
    case TokenKind::SlashEqual: return Opcode::Div;
    case TokenKind::Percent:
    case TokenKind::PercentEqual: return Opcode::Mod;
    case TokenKind::ShiftLeft:
    case TokenKind::ShiftLeftEqual: return Opcode::Shl;
    case TokenKind::ShiftRight:
    case TokenKind::ShiftRightEqual: return Opcode::Shr;
    case TokenKind::Ampersand:
    case TokenKind::AmpersandEqual: return Opcode::And;
    case TokenKind::Pipe:
    case TokenKind::PipeEqual: return Opcode::Or;
    default: return Opcode::Xor;
  }
}

// log2 of a power of two, or -1.
int ShiftFor(int32_t bytes) {
  // Stops at 30, the last shift that keeps 1 << shift within a signed 32-bit int. 8 gives 3; 12, 0
  // and negative sizes give -1.
  for (int shift = 0; shift < 31; ++shift)
    if (bytes == (1 << shift)) return shift;
  return -1;
}

class Generator {
 public:
  explicit Generator(const CheckedProgram& program) : program_(program) {}

  // Moves out_ away at the end, so a Generator is good for one run. The system cell and the two
  // routines made along the way are held by pointer, so what refers to them stays valid after the
  // move.
  GeneratedCode Run() {
    out_.systemCell = std::make_unique<GlobalInfo>();
    out_.systemCell->name = "sys";
    out_.systemCell->type = Type::Handle(program_.systemClass);
    out_.systemCell->module = program_.moduleCount;
    // Address 0 is "no routine" wherever the engine takes a routine, so the init routine, which
    // nothing refers to by value, comes first. The checker lists the other routines module by
    // module, in declaration order.
    GenInit();
    for (const auto& routine : program_.routines) GenRoutine(*routine);
    GenFinal();
    return std::move(out_);
  }

 private:
  Emitter& E() { return out_.emitter; }

  // Looked up on first use, so a program for which no such message is generated need not declare
  // the class in the required form.
  const StringMessages& Strings() {
    if (!strings_) strings_ = FindStringMessages(program_.stringClass);
    return *strings_;
  }

  // --- routines

  void StartRoutine(const RoutineInfo& routine) {
    out_.routines.emplace_back(&routine, E().Here());
    routine_ = &routine;
    E().BeginRoutine(routine);
    E().Push(static_cast<int32_t>(routine.params.size()));
    E().ZeroCells(routine.frameCells);
    // The height with the parameter count and the zeroed frame in place. GenStmt expects the stack
    // to be back here whenever a statement begins.
    base_ = E().Height();
  }

  // In a routine that owns strings, a return jumps to the shared epilogue; in others it returns on
  // the spot. The epilogue is emitted only if control can get to it.
  void GenRoutine(const RoutineInfo& routine) {
    StartRoutine(routine);
    epilogue_ = E().NewLabel();
    GenStmt(*routine.decl->body);
    E().Bind(epilogue_);
    if (E().Reachable()) GenEpilogue();
    E().EndRoutine();
  }

  // Whether the routine owns String objects that its epilogue destroys.
  bool OwnsStrings() const {
    // Hidden cells do not count: code that puts a String object into one must release it itself,
    // as GenSwitch does with its copy of the subject.
    for (const auto& local : routine_->locals)
      if (local->type.Is(TypeKind::Str) && !local->hidden) return true;
    return false;
  }

  // Goes through the str parameters from last to first, then the other str locals likewise.
  // Parameters are included because a str argument is a new object that the caller leaves to the
  // callee. A local whose declaration never ran still holds the prologue's 0, and destroy is then
  // sent to handle 0.
  void GenEpilogue() {
    const auto& locals = routine_->locals;
    for (auto it = locals.rbegin(); it != locals.rend(); ++it) {
      const LocalVar& local = **it;
      if (local.isParam && local.type.Is(TypeKind::Str)) DestroyLocal(local);
    }
    for (auto it = locals.rbegin(); it != locals.rend(); ++it) {
      const LocalVar& local = **it;
      if (!local.isParam && !local.hidden && local.type.Is(TypeKind::Str)) DestroyLocal(local);
    }
    E().Return(routine_->isFunc);
  }

  // Creates the System object, then a String object for each cell of the str globals, and calls
  // main last, so that main finds them ready. Without a main the routine returns after the set-up.
  void GenInit() {
    out_.init = std::make_unique<RoutineInfo>();
    out_.init->name = ".init";
    out_.init->module = program_.moduleCount;
    out_.initAddress = E().Here();
    StartRoutine(*out_.init);
    // The System object must be the object manager's first object.
    PushGlobalAddress(*out_.systemCell, 0);
    E().Push(kSystemClass);
    E().Op(Opcode::CreateObj);
    E().Op(Opcode::GStore);
    for (const auto& global : program_.globals) {
      if (!global->type.Is(TypeKind::Str)) continue;
      for (int32_t cell = 0; cell < global->Cells(); ++cell) {
        PushGlobalAddress(*global, 4 * cell);
        const size_t index = static_cast<size_t>(cell);
        // Cells beyond the initializer list get an empty String: an array of 4 with 2 initial
        // texts has empty ones in cells 2 and 3.
        const std::string text =
            index < global->initial.size() ? global->initial[index].text : std::string();
        NewString(text, global->module);
        E().Op(Opcode::GStore);
      }
    }
    if (program_.main) {
      PushRoutine(*program_.main);
      E().Call(0, 0);
    }
    E().Return(false);
    E().EndRoutine();
  }

  // Undoes GenInit in reverse: the last str global's last cell goes first and the System object
  // last, so that it still exists while the strings are destroyed.
  void GenFinal() {
    out_.final = std::make_unique<RoutineInfo>();
    out_.final->name = ".final";
    out_.final->module = program_.moduleCount;
    out_.finalAddress = E().Here();
    StartRoutine(*out_.final);
    for (auto it = program_.globals.rbegin(); it != program_.globals.rend(); ++it) {
      const GlobalInfo& global = **it;
      if (!global.type.Is(TypeKind::Str)) continue;
      for (int32_t cell = global.Cells() - 1; cell >= 0; --cell) {
        E().Push(kMsgDestroy);
        PushGlobalAddress(global, 4 * cell);
        E().Op(Opcode::GLoad);
        E().Send(0, 0, false);
      }
    }
    E().Push(kMsgDestroy);
    PushGlobalAddress(*out_.systemCell, 0);
    E().Op(Opcode::GLoad);
    E().Send(0, 0, false);
    E().Return(false);
    E().EndRoutine();
  }

  // --- addresses and cells

  void PushRoutine(const RoutineInfo& routine) {
    Relocation r;
    r.kind = Relocation::Kind::Routine;
    r.routine = &routine;
    E().PushAddress(r);
  }

  void PushGlobalAddress(const GlobalInfo& global, int32_t addend) {
    Relocation r;
    r.kind = Relocation::Kind::Global;
    r.global = &global;
    r.addend = addend;
    E().PushAddress(r);
  }

  void PushTableAddress(const TableInfo& table, int32_t addend) {
    Relocation r;
    r.kind = Relocation::Kind::Table;
    r.table = &table;
    r.addend = addend;
    E().PushAddress(r);
  }

  void PushLiteral(const std::string& text, int module) {
    Relocation r;
    r.kind = Relocation::Kind::Literal;
    r.module = module;
    r.text = text;
    E().PushAddress(r);
  }

  void LoadLocal(const LocalVar& local) {
    E().Push(local.offset);
    E().Op(Opcode::Load);
  }

  // The value must be pushed by `value` after the offset.
  template <typename F>
  void StoreLocal(const LocalVar& local, F&& value) {
    // The offset lies beneath whatever value() pushes, as Store takes the value from the top and
    // the offset from below it. value() must therefore leave exactly one cell.
    E().Push(local.offset);
    value();
    E().Op(Opcode::Store);
  }

  void DestroyLocal(const LocalVar& local) {
    E().Push(kMsgDestroy);
    LoadLocal(local);
    E().Send(0, 0, false);
  }

  // [t] -> []: destroys the String object on top.
  void DestroyTop() {
    E().Push(kMsgDestroy);
    E().Op(Opcode::Swap);
    E().Send(0, 0, false);
  }

  // -> [t]: a new String object holding the text.
  void NewString(const std::string& text, int module) {
    if (text.empty()) {
      E().Push(kStringClass);
      E().Op(Opcode::CreateObj);
      return;
    }
    PushLiteral(text, module);
    E().Push(Strings().setLiteral);
    E().Push(kStringClass);
    E().Op(Opcode::CreateObj);
    E().Send(1, 0, true);
  }

  // [h] -> [t]: a new String object holding a copy of h's text.
  void CopyTop() {
    // The handle h is used up but its object lives on, so this suits a variable's handle. Used on
    // a temporary, it would lose the last handle to it.
    E().Push(Strings().assign);
    E().Push(kStringClass);
    E().Op(Opcode::CreateObj);
    E().Send(1, 0, true);
  }

  // The address of an array element or table cell.
  void PushElementAddress(const Expr& index, int32_t column) {
    const Expr& position = *index.right;
    if (index.global) {
      if (position.constant) return PushGlobalAddress(*index.global, 4 * position.constant->value);
      PushGlobalAddress(*index.global, 0);
      ScaledIndex(position, 4);
      return;
    }
    const int32_t rowBytes = index.row->RowBytes();
    int32_t offset = TableInfo::kRowsOffset + 4 * column;
    if (position.constant) offset += position.constant->value * rowBytes;
    if (index.table) {
      PushTableAddress(*index.table, offset);
    } else {
      LoadLocal(*index.local);
      E().Push(offset);
      E().Op(Opcode::Add);
    }
    if (!position.constant) ScaledIndex(position, rowBytes);
  }

  // [address] -> [address + index * bytes]
  void ScaledIndex(const Expr& position, int32_t bytes) {
    Gen(position);
    if (const int shift = ShiftFor(bytes); shift >= 0) {
      E().Push(shift);
      E().Op(Opcode::Shl);
    } else {
      E().Push(bytes);
      E().Op(Opcode::Mul);
    }
    E().Op(Opcode::Add);
  }

  // The handle of a str variable (not a copy).
  void PushStrHandle(const Expr& e) {
    if (e.kind == ExprKind::Index) {
      PushElementAddress(e, 0);
      E().Op(Opcode::GLoad);
      return;
    }
    if (e.binding == Binding::Local) return LoadLocal(*e.local);
    PushGlobalAddress(*e.global, 0);
    E().Op(Opcode::GLoad);
  }

  // --- statements

  struct JumpTargets {
    Emitter::Label breakTo;
    Emitter::Label continueTo;
    // False for a switch, which takes break but lets continue pass through to the innermost loop
    // around it.
    bool isLoop;
  };

  void GenStmt(const Stmt& stmt) {
    // Code after a return that a constant condition made certain is never reached.
    if (!E().Reachable()) return;
    if (stmt.kind != StmtKind::Block) {
      E().MarkLine(stmt.at);
      // A difference means that some method pushed and popped unequal amounts. Blocks are exempt,
      // since their inner statements are checked one by one.
      if (E().Height() != base_)
        throw std::logic_error("internal error of the compiler: stack not empty at a statement");
    }
    switch (stmt.kind) {
      case StmtKind::Block:
        for (const StmtPtr& inner : stmt.body) GenStmt(*inner);
        return;
      case StmtKind::Var: return GenVar(stmt);
      case StmtKind::If: return GenIf(stmt);
      case StmtKind::While:
      case StmtKind::For: return GenLoop(stmt);
      case StmtKind::Break: return E().Jump(targets_.back().breakTo);
      case StmtKind::Continue:
        for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
          if (it->isLoop) return E().Jump(it->continueTo);
        return;
      case StmtKind::Return: return GenReturn(stmt);
      case StmtKind::Switch: return GenSwitch(stmt);
      case StmtKind::Assign: return GenAssign(stmt);
      case StmtKind::Increment: return GenCompound(*stmt.target, stmt.op, nullptr);
      case StmtKind::Expression: {
        const Expr& e = *stmt.value;
        Gen(e);
        if (e.message && e.message->noReturn) return E().Unreachable();
        Discard(e.type);
        return;
      }
    }
  }

  // An unused str value has to be destroyed and not merely wiped, since the stack holds the only
  // handle to it.
  void Discard(const Type& type) {
    if (type.Is(TypeKind::Void)) return;
    if (type.Is(TypeKind::Str)) return DestroyTop();
    E().Op(Opcode::Wipe);
  }

  void GenVar(const Stmt& stmt) {
    const LocalVar& local = *stmt.local;
    if (local.type.Is(TypeKind::Str)) {
      // The declaration's own String object; one made by an earlier pass of a loop goes first.
      if (local.insideLoop) DestroyLocal(local);
      StoreLocal(local, [&] {
        if (stmt.value) {
          Gen(*stmt.value);
        } else {
          // Without an initial value the variable still needs an object, because later assignments
          // send messages to that object instead of replacing the handle.
          E().Push(kStringClass);
          E().Op(Opcode::CreateObj);
        }
      });
      return;
    }
    if (stmt.value) return StoreLocal(local, [&] { Gen(*stmt.value); });
    // A pass of a loop starts the variable again from 0; elsewhere the prologue zeroed it.
    if (local.insideLoop) StoreLocal(local, [&] { E().Push(0); });
  }

  void GenIf(const Stmt& stmt) {
    const Expr& condition = *stmt.value;
    if (condition.constant) {
      if (condition.constant->value != 0) return GenStmt(*stmt.then);
      if (stmt.otherwise) GenStmt(*stmt.otherwise);
      return;
    }
    const Emitter::Label otherwise = E().NewLabel();
    GenCondition(condition, false, otherwise);
    GenStmt(*stmt.then);
    if (!stmt.otherwise) return E().Bind(otherwise);
    const Emitter::Label end = E().NewLabel();
    if (E().Reachable()) E().Jump(end);
    E().Bind(otherwise);
    GenStmt(*stmt.otherwise);
    E().Bind(end);
  }

  // The condition is tested before the first pass and again at the bottom of each pass, so a
  // pass costs one branch.
  void GenLoop(const Stmt& stmt) {
    if (stmt.init) GenStmt(*stmt.init);
    const Expr* condition = stmt.value.get();
    // The init statement has been emitted by now, so a loop whose body never runs still performs
    // it.
    if (condition && condition->constant && condition->constant->value == 0) return;
    const bool forever = !condition || condition->constant;
    const Emitter::Label body = E().NewLabel();
    const Emitter::Label next = E().NewLabel();
    const Emitter::Label end = E().NewLabel();
    if (!forever) GenCondition(*condition, false, end);
    E().Bind(body);
    targets_.push_back(JumpTargets{end, next, true});
    GenStmt(*stmt.then);
    targets_.pop_back();
    // continue lands here, ahead of the step, so that a for loop still advances. If the body
    // cannot get here, as when it just breaks, step and test are left out.
    E().Bind(next);
    if (E().Reachable()) {
      if (stmt.step) GenStmt(*stmt.step);
      if (forever) {
        E().Jump(body);
      } else {
        GenCondition(*condition, true, body);
      }
    }
    E().Bind(end);
  }

  void GenReturn(const Stmt& stmt) {
    // The result goes into its cell before the epilogue destroys the locals. Returning a str local
    // stores a copy, which outlives the variable.
    if (stmt.value) StoreResult(*stmt.value);
    if (OwnsStrings()) return E().Jump(epilogue_);
    E().Return(routine_->isFunc);
  }

  void StoreResult(const Expr& value) {
    E().Push(RoutineInfo::kResultOffset);
    Gen(value);
    E().Op(Opcode::Store);
  }

  // Emits the tests in source order, then the bodies, with no fall-through between them. With a
  // subject cell the subject is evaluated once; without one it is evaluated again for each value
  // tested, which is right only if it gives the same value every time. The default may stand
  // anywhere, since its jump comes after the tests.
  void GenSwitch(const Stmt& stmt) {
    const Expr& subject = *stmt.value;
    const bool isStr = subject.type.Is(TypeKind::Str);
    const LocalVar* cell = stmt.subjectCell;
    if (cell) StoreLocal(*cell, [&] { Gen(subject); });
    const auto pushSubject = [&] {
      if (cell) return LoadLocal(*cell);
      if (isStr) return PushStrHandle(subject);
      Gen(subject);
    };

    std::vector<Emitter::Label> entries;
    const SwitchCase* fallback = nullptr;
    Emitter::Label fallbackEntry;
    for (const SwitchCase& branch : stmt.cases) {
      entries.push_back(E().NewLabel());
      if (branch.values.empty()) {
        fallback = &branch;
        fallbackEntry = entries.back();
      }
      for (const ExprPtr& value : branch.values) {
        if (isStr) {
          // compare leaves 0 for equal texts
          NewString(value->constant->text, routine_->module);
          E().Op(Opcode::Dupe);
          E().Push(Strings().compare);
          pushSubject();
          E().Send(1, 1, false);
          E().Op(Opcode::Swap);
          DestroyTop();
          E().Branch(false, entries.back());
        } else if (value->constant->value == 0) {
          pushSubject();
          E().Branch(false, entries.back());
        } else {
          pushSubject();
          E().Push(value->constant->value);
          E().Op(Opcode::Eq);
          E().Branch(true, entries.back());
        }
      }
    }
    const Emitter::Label end = E().NewLabel();
    // A str subject held in a cell is this statement's own object. It is destroyed once on each
    // way out of the tests: on entry to the chosen body, or here when nothing matches and there is
    // no default. As this happens before a body runs, break and return inside it need no extra
    // care.
    const bool ownsSubject = isStr && cell;
    if (fallback) {
      E().Jump(fallbackEntry);
    } else if (ownsSubject) {
      DestroyLocal(*cell);
      E().Jump(end);
    } else {
      E().Jump(end);
    }
    targets_.push_back(JumpTargets{end, end, false});
    for (size_t i = 0; i < stmt.cases.size(); ++i) {
      E().Bind(entries[i]);
      if (ownsSubject) DestroyLocal(*cell);
      for (const StmtPtr& inner : stmt.cases[i].body) GenStmt(*inner);
      if (E().Reachable()) E().Jump(end);
    }
    targets_.pop_back();
    E().Bind(end);
  }

  // A string-valued target: its String object takes the new text.
  void PushStrTarget(const Expr& target) { PushStrHandle(target); }

  // A str assignment keeps the target's String object and changes its text, so the handle in the
  // variable stays the same. For other types the cell itself is overwritten.
  void GenAssign(const Stmt& stmt) {
    const Expr& target = *stmt.target;
    const Expr& value = *stmt.value;
    if (target.type.Is(TypeKind::Str)) {
      const bool append = stmt.op == TokenKind::PlusEqual;
      const int32_t message = append ? Strings().append : Strings().assign;
      // A literal can be passed directly, without a temporary String. append takes a strref, so a
      // constant to be appended goes the longer way below.
      if (!append && value.constant) {
        PushLiteral(value.constant->text, routine_->module);
        E().Push(Strings().setLiteral);
        PushStrTarget(target);
        E().Send(1, 0, false);
        return;
      }
      if (IsStrVariable(value)) {
        PushStrHandle(value);
        E().Push(message);
        PushStrTarget(target);
        E().Send(1, 0, false);
        return;
      }
      Gen(value);
      // [t] -> [t t] -> [t t message target] -> [t] -> []: one copy of the handle is the argument,
      // the other serves to destroy the temporary. The value is complete before the target
      // changes, so s = s + s reads the old text throughout.
      E().Op(Opcode::Dupe);
      E().Push(message);
      PushStrTarget(target);
      E().Send(1, 0, false);
      DestroyTop();
      return;
    }
    if (stmt.op != TokenKind::Equal) return GenCompound(target, stmt.op, &value);
    if (target.binding == Binding::Local) return StoreLocal(*target.local, [&] { Gen(value); });
    PushTargetAddress(target);
    Gen(value);
    E().Op(Opcode::GStore);
  }

  void PushTargetAddress(const Expr& target) {
    if (target.kind == ExprKind::Index) return PushElementAddress(target, 0);
    PushGlobalAddress(*target.global, 0);
  }

  // target op= value, or ++ and -- with a value of 1.
  void GenCompound(const Expr& target, TokenKind op, const Expr* value) {
    // The address is evaluated once and duplicated for the load and the store, so an index that
    // calls a routine calls it once. The old value is read before the operand is evaluated: [a] ->
    // [a a] -> [a old] -> [a old x] -> [a new] -> [].
    const bool local = target.binding == Binding::Local;
    if (local) {
      E().Push(target.local->offset);
    } else {
      PushTargetAddress(target);
    }
    E().Op(Opcode::Dupe);
    E().Op(local ? Opcode::Load : Opcode::GLoad);
    if (value) {
      Gen(*value);
    } else {
      E().Push(1);
    }
    E().Op(ArithmeticOpcode(op));
    E().Op(local ? Opcode::Store : Opcode::GStore);
  }

  // --- conditions

  // Jumps to the target when the condition's value equals jumpWhen; falls through otherwise.
  void GenCondition(const Expr& e, bool jumpWhen, Emitter::Label target) {
    if (e.constant) {
      if ((e.constant->value != 0) == jumpWhen) E().Jump(target);
      return;
    }
    if (e.kind == ExprKind::Unary && e.op == TokenKind::Bang)
      return GenCondition(*e.left, !jumpWhen, target);
    if (e.kind == ExprKind::Binary) {
      const bool isAnd = e.op == TokenKind::AndAnd;
      if (isAnd || e.op == TokenKind::OrOr) {
        // a && b jumps on false when either does; a || b jumps on true when either does.
        if (jumpWhen != isAnd) {
          GenCondition(*e.left, jumpWhen, target);
          GenCondition(*e.right, jumpWhen, target);
        } else {
          // For a && b with a jump on true, a false a skips the test of b; for a || b with a jump
          // on false, a true a does.
          const Emitter::Label skip = E().NewLabel();
          GenCondition(*e.left, !jumpWhen, skip);
          GenCondition(*e.right, jumpWhen, target);
          E().Bind(skip);
        }
        return;
      }
      const bool equality = e.op == TokenKind::EqualEqual || e.op == TokenKind::BangEqual;
      if (equality && e.left->type.Is(TypeKind::Str)) {
        // compare's result is 0 exactly when the texts are equal
        GenStrCompare(*e.left, *e.right);
        return E().Branch((e.op == TokenKind::BangEqual) == jumpWhen, target);
      }
      // Comparisons with 0 branch on the left value itself. For x == 0 and a jump on true, the
      // flag works out as false, so the branch is taken when x is 0.
      if (equality && e.right->constant && e.right->constant->value == 0 &&
          !e.right->type.Is(TypeKind::Str)) {
        Gen(*e.left);
        return E().Branch((e.op == TokenKind::BangEqual) == jumpWhen, target);
      }
    }
    Gen(e);
    E().Branch(jumpWhen, target);
  }

  // --- expressions

  // Pushes the expression's value (nothing for no value); a str is a new String object.
  void Gen(const Expr& e) {
    if (e.constant) return GenConstant(*e.constant);
    switch (e.kind) {
      case ExprKind::Name: return GenName(e);
      case ExprKind::Member:
      case ExprKind::Index: return GenElement(e);
      case ExprKind::Unary:
        Gen(*e.left);
        if (e.op == TokenKind::Minus) return E().Op(Opcode::Negate);
        if (e.op == TokenKind::Tilde) return E().Op(Opcode::Not);
        E().Push(0);
        return E().Op(Opcode::Eq);
      case ExprKind::Binary: return GenBinary(e);
      case ExprKind::Call: return GenCall(e);
      case ExprKind::Send: return GenSend(e);
      default: throw std::logic_error("internal error of the compiler: expression without code");
    }
  }

  void GenConstant(const ConstValue& c) {
    switch (c.type.kind) {
      case TypeKind::Str: return NewString(c.text, routine_->module);
      case TypeKind::RoutineRef: return PushRoutine(*c.routine);
      default: return E().Push(c.value);
    }
  }

  void GenName(const Expr& e) {
    switch (e.binding) {
      case Binding::Local: LoadLocal(*e.local); break;
      case Binding::Global:
        PushGlobalAddress(*e.global, 0);
        E().Op(Opcode::GLoad);
        break;
      case Binding::Sys:
        PushGlobalAddress(*out_.systemCell, 0);
        E().Op(Opcode::GLoad);
        return;
      case Binding::Table: return PushTableAddress(*e.table, 0);
      default: throw std::logic_error("internal error of the compiler: unresolved name " + e.text);
    }
    if (e.type.Is(TypeKind::Str)) CopyTop();
  }

  // An array element, a cell of a one-column table (Index) or a table column (Member).
  void GenElement(const Expr& e) {
    const Expr& index = e.kind == ExprKind::Member ? *e.left : e;
    PushElementAddress(index, e.kind == ExprKind::Member ? e.column : 0);
    E().Op(Opcode::GLoad);
    if (!e.type.Is(TypeKind::Str)) return;
    if (index.binding == Binding::Table) {
      // a table's str cell holds the address of its literal
      E().Push(Strings().setLiteral);
      E().Push(kStringClass);
      E().Op(Opcode::CreateObj);
      E().Send(1, 0, true);
      return;
    }
    CopyTop();
  }

  void GenBinary(const Expr& e) {
    const TokenKind op = e.op;
    if (op == TokenKind::AndAnd || op == TokenKind::OrOr) {
      const Emitter::Label end = E().NewLabel();
      Gen(*e.left);
      // The branch uses up the copy. If the left value decides, the original stays as the result;
      // if not, it is wiped and the right value takes its place. Both ways reach the end label
      // with one cell.
      E().Op(Opcode::Dupe);
      E().Branch(op == TokenKind::OrOr, end);
      E().Op(Opcode::Wipe);
      Gen(*e.right);
      E().Bind(end);
      return;
    }
    if (e.left->type.Is(TypeKind::Str)) {
      if (op == TokenKind::Plus) return GenConcat(*e.left, *e.right);
      GenStrCompare(*e.left, *e.right);
      E().Push(0);
      E().Op(ComparisonOpcode(op));
      return;
    }
    Gen(*e.left);
    Gen(*e.right);
    E().Op(IsComparison(op) ? ComparisonOpcode(op) : ArithmeticOpcode(op));
  }

  // -> [t]: a new String object with both texts.
  void GenConcat(const Expr& left, const Expr& right) {
    // The object made for the left operand becomes the result, with the right text appended to it.
    // In (a + b) + c, the copy of a collects the other two texts.
    Gen(left);
    if (IsStrVariable(right)) {
      PushStrHandle(right);
      E().Op(Opcode::Swap);
      E().Push(Strings().append);
      E().Op(Opcode::Swap);
      E().Send(1, 0, true);
      return;
    }
    Gen(right);
    // [tl tr] -> [tr tr tl] -> [tr tr append tl] -> [tr tl] -> [tl tr] -> [tl]
    E().Op(Opcode::DSwap);
    E().Push(Strings().append);
    E().Op(Opcode::Swap);
    E().Send(1, 0, true);
    E().Op(Opcode::Swap);
    DestroyTop();
  }

  // -> [r]: String message compare of left's text with right's; 0 when equal. A variable is
  // read in place when nothing evaluated after it can change its text: a local always, a
  // global when the other operand runs no code.
  void GenStrCompare(const Expr& left, const Expr& right) {
    // left is the receiver and is pushed last, so using it in place means reading it after right
    // has been evaluated; hence the condition on right. right needs none, as it is read after left
    // anyway.
    const bool leftInPlace =
        IsStrVariable(left) && (left.binding == Binding::Local || IsPure(right));
    const bool rightInPlace = IsStrVariable(right);
    const int32_t compare = Strings().compare;
    if (leftInPlace && rightInPlace) {
      PushStrHandle(right);
      E().Push(compare);
      PushStrHandle(left);
      E().Send(1, 1, false);
    } else if (leftInPlace) {
      // [tr] -> [tr tr compare hl] -> [tr r] -> [r tr] -> [r]
      Gen(right);
      E().Op(Opcode::Dupe);
      E().Push(compare);
      PushStrHandle(left);
      E().Send(1, 1, false);
      E().Op(Opcode::Swap);
      DestroyTop();
    } else if (rightInPlace) {
      // [tl hr] -> [hr tl] -> [hr compare tl] -> [r tl] -> [r]
      Gen(left);
      PushStrHandle(right);
      E().Op(Opcode::Swap);
      E().Push(compare);
      E().Op(Opcode::Swap);
      E().Send(1, 1, true);
      DestroyTop();
    } else {
      // [tl tr] -> [tr tr tl] -> [tr tr compare tl] -> [tr r tl] -> [tr r] -> [r tr] -> [r]
      Gen(left);
      Gen(right);
      E().Op(Opcode::DSwap);
      E().Push(compare);
      E().Op(Opcode::Swap);
      E().Send(1, 1, true);
      DestroyTop();
      E().Op(Opcode::Swap);
      DestroyTop();
    }
  }

  void GenCall(const Expr& e) {
    switch (e.binding) {
      case Binding::Destroy:
        E().Push(kMsgDestroy);
        Gen(*e.args[0]);
        E().Send(0, 0, false);
        return;
      case Binding::Convert:
        Gen(*e.args[0]);
        if (e.type.Is(TypeKind::Bool) && !e.args[0]->type.Is(TypeKind::Bool)) {
          E().Push(0);
          E().Op(Opcode::Ne);
        }
        return;
      case Binding::Routine: {
        for (const ExprPtr& arg : e.args) Gen(*arg);
        PushRoutine(*e.routine);
        E().Call(static_cast<int>(e.args.size()), e.routine->isFunc ? 1 : 0);
        return;
      }
      case Binding::Len:
        // the row count of a table parameter, the cell at its address
        LoadLocal(*e.local);
        E().Op(Opcode::GLoad);
        return;
      default: throw std::logic_error("internal error of the compiler: unresolved call " + e.text);
    }
  }

  void GenSend(const Expr& e) {
    const MessageInfo& message = *e.message;
    const Expr& receiver = *e.left;
    // The receiver must be pushed last, yet with a cell to wait in it is evaluated first. Without
    // a cell it is evaluated after the arguments, which is right only if they cannot change it.
    if (e.receiverCell) StoreLocal(*e.receiverCell, [&] { Gen(receiver); });
    for (const ExprPtr& arg : e.args) Gen(*arg);
    E().Push(message.number);
    if (e.receiverCell) {
      LoadLocal(*e.receiverCell);
    } else {
      Gen(receiver);
    }
    E().Send(static_cast<int>(e.args.size()), message.result.Is(TypeKind::Void) ? 0 : 1, false);
  }

  const CheckedProgram& program_;
  GeneratedCode out_;
  std::optional<StringMessages> strings_;
  const RoutineInfo* routine_ = nullptr;
  int base_ = 0;
  Emitter::Label epilogue_;
  // Innermost target last. GenLoop and GenSwitch push an entry before their bodies and pop it
  // afterwards, so the list is empty between routines.
  std::vector<JumpTargets> targets_;
};

}  // namespace

GeneratedCode Generate(const CheckedProgram& program) { return Generator(program).Run(); }

}  // namespace vxc
