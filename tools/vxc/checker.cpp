#include "checker.h"

#include <functional>
#include <set>
#include <utility>

#include "constant_folding.h"

namespace vxc {

// A receiver that the evaluation of arguments cannot change: a constant, sys, or a local.
// Assignment is a statement in this language, so no argument can assign a local, while a called
// routine may well assign a global. Valid only after CheckExpr has set binding and constant.
bool IsStable(const Expr& expr) {
  if (expr.constant) return true;
  return expr.binding == Binding::Sys || expr.binding == Binding::Local;
}

// Walks the whole tree and answers false as soon as it meets a message or a routine call, because
// either may run code with side effects. Conversions and len are also Call nodes but pass, which
// is why the binding is tested and not the kind alone. The bindings must therefore be set already.
bool IsPure(const Expr& expr) {
  if (expr.kind == ExprKind::Send) return false;
  if (expr.kind == ExprKind::Call && expr.binding == Binding::Routine) return false;
  if (expr.left && !IsPure(*expr.left)) return false;
  if (expr.right && !IsPure(*expr.right)) return false;
  for (const ExprPtr& arg : expr.args)
    if (!IsPure(*arg)) return false;
  return true;
}

namespace {

// Where an expression begins in the source: errors about an operand or argument point there.
SourceLocation StartOf(const Expr& expr) {
  // Follows the left operands down to the first one. For t[i].name == x it goes from the
  // comparison to the member, to the index, and stops at the name t.
  const Expr* e = &expr;
  while ((e->kind == ExprKind::Binary || e->kind == ExprKind::Index || e->kind == ExprKind::Send ||
          e->kind == ExprKind::Member) &&
         e->left)
    e = e->left.get();
  return e->at;
}

// The image's whole address space is 32 bits, and a course program needs far less.
constexpr int32_t kMaxArrayElements = 1 << 20;

// Names the language gives a meaning of its own.
const std::set<std::string> kReservedNames = {"sys",  "len", "destroy", "int",
                                              "bool", "str", "strref",  "literal"};

// Where a type is written: a routine's parameter may also be a table; the protocol also knows
// strref and literal.
enum class TypeUse { Value, Parameter, Protocol };

class Checker {
 public:
  Checker(const SourceSet& sources, std::vector<ModuleAst>& modules)
      : sources_(sources), modules_(modules) {}

  // The order of the passes matters, as each relies on what the earlier ones filled in. Run works
  // once per Checker, since it moves the program out at the end.
  CheckedProgram Run() {
    // Object exists even when no module declares it, because Assignable, Matches and CheckSend
    // refer to it. It is made here by hand and gets no class index.
    auto object = std::make_unique<ClassInfo>();
    object->name = "Object";
    program_.objectClass = object.get();
    classByName_["Object"] = object.get();
    // Entered directly and not through Declare, so that a constant, routine or other declaration
    // called Object is refused as a duplicate, while DeclareModule lets class Object through.
    declared_.emplace("Object", SourceLocation{});
    program_.classes.push_back(std::move(object));

    program_.moduleCount = static_cast<int>(modules_.size());
    for (size_t m = 0; m < modules_.size(); ++m) {
      DeclareModule(static_cast<int>(m), modules_[m]);
    }
    // Classes come before everything that resolves value types: DefineClass finds out which class
    // is String, and ResolveType needs that to refuse it as a value type.
    for (ModuleAst& module : modules_)
      for (ClassDecl& decl : module.classes) DefineClass(decl);
    for (ModuleAst& module : modules_)
      for (CallbackDecl& decl : module.callbacks) DefineCallback(decl);
    // Signatures must be complete before globals and tables, whose initial values may be &routine
    // and are then matched against a callback kind by their parameters.
    for (ModuleAst& module : modules_) {
      for (ConstDecl& decl : module.consts) ConstNamed(decl.name, decl.at);
      for (EnumDecl& decl : module.enums) EnumNamed(decl.name);
      for (RoutineDecl& decl : module.routines) DefineSignature(decl);
    }
    // Element counts, types and rows have to be known before the bodies, where CheckIndex compares
    // constant indexes with them.
    for (ModuleAst& module : modules_) {
      for (GlobalDecl& decl : module.globals) DefineGlobal(decl);
      for (TableDecl& decl : module.tables) DefineTable(decl);
    }
    for (ModuleAst& module : modules_)
      for (RoutineDecl& decl : module.routines) CheckBody(decl);

    // A program without main passes; program_.main is then not set here. A main that is a function
    // or has parameters is refused.
    if (RoutineInfo* main = Find(routineByName_, "main")) {
      if (main->isFunc || !main->params.empty())
        Fail(main->at, "main must be declared as 'proc main()'");
      program_.main = main;
    }
    return std::move(program_);
  }

 private:
  // Never returns, and the callers count on it: after a failed lookup they go on to use the
  // pointer without another test.
  [[noreturn]] void Fail(const SourceLocation& at, const std::string& message) const {
    sources_.Fail(at, message);
  }

  // Returns nullptr for an unknown name, unlike operator[], which would insert an empty entry.
  template <typename T>
  static T* Find(const std::map<std::string, T*>& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
  }

  // --- declarations

  void Declare(const std::string& name, const SourceLocation& at) {
    // Reserved names are refused for every kind of global declaration, so CheckCall can treat len,
    // destroy, int and bool as built in without looking for a routine of that name.
    if (kReservedNames.count(name)) Fail(at, "'" + name + "' is a reserved name");
    // All modules and all kinds of declaration share one set of names. When the name is taken,
    // emplace leaves the old entry alone and returns it, which gives the message the place of the
    // first declaration.
    const auto [it, added] = declared_.emplace(name, at);
    if (!added) Fail(at, "'" + name + "' is already declared at " + sources_.Where(it->second));
  }

  // Only makes the names known; no type or value is looked at yet. Each info object lives behind a
  // unique_ptr, so the pointer put in the map stays good when the vector grows and when the
  // program is moved out.
  void DeclareModule(int module, ModuleAst& ast) {
    for (ClassDecl& decl : ast.classes) {
      if (decl.name == "Object") {
        // Class Object may be declared in several places: it skips Declare, and DefineClass adds
        // the messages of each declaration to the one ClassInfo made in Run.
        if (decl.index)
          Fail(decl.at, "class Object has no class index: it holds the messages of every class");
        continue;
      }
      Declare(decl.name, decl.at);
      auto cls = std::make_unique<ClassInfo>();
      cls->name = decl.name;
      cls->at = decl.at;
      classByName_[decl.name] = cls.get();
      program_.classes.push_back(std::move(cls));
    }
    for (CallbackDecl& decl : ast.callbacks) {
      Declare(decl.name, decl.at);
      auto callback = std::make_unique<CallbackInfo>();
      callback->name = decl.name;
      callback->at = decl.at;
      callbackByName_[decl.name] = callback.get();
      program_.callbacks.push_back(std::move(callback));
    }
    // Constants and enums get no info object yet, just a pointer to their declaration. ConstNamed
    // and EnumNamed build them on first use, as one may depend on another that is declared later.
    for (ConstDecl& decl : ast.consts) {
      Declare(decl.name, decl.at);
      constDecls_[decl.name] = &decl;
    }
    for (EnumDecl& decl : ast.enums) {
      Declare(decl.name, decl.at);
      enumDecls_[decl.name] = &decl;
    }
    for (GlobalDecl& decl : ast.globals) {
      Declare(decl.name, decl.at);
      auto global = std::make_unique<GlobalInfo>();
      global->name = decl.name;
      global->module = module;
      global->at = decl.at;
      globalByName_[decl.name] = global.get();
      program_.globals.push_back(std::move(global));
    }
    for (TableDecl& decl : ast.tables) {
      Declare(decl.name, decl.at);
      auto table = std::make_unique<TableInfo>();
      table->name = decl.name;
      table->module = module;
      table->at = decl.at;
      tableByName_[decl.name] = table.get();
      program_.tables.push_back(std::move(table));
    }
    for (RoutineDecl& decl : ast.routines) {
      Declare(decl.name, decl.at);
      auto routine = std::make_unique<RoutineInfo>();
      routine->name = decl.name;
      routine->isFunc = decl.isFunc;
      // The routine keeps pointing into the syntax tree, so the trees must outlive the checked
      // program's use of it.
      routine->decl = &decl;
      routine->module = module;
      routine->at = decl.at;
      routineByName_[decl.name] = routine.get();
      program_.routines.push_back(std::move(routine));
    }
  }

  // Sets the class index and adds the messages. Each message is pushed only after its checks, so
  // it is compared with those before it and not with itself.
  void DefineClass(ClassDecl& decl) {
    ClassInfo* cls = classByName_.at(decl.name);
    if (decl.index) {
      cls->index = ConstantInt(*decl.index, "a class index");
      // The test for 0 or more keeps two negative indexes from being reported as a clash; a
      // negative index goes on to the range error below instead.
      for (const auto& other : program_.classes)
        if (other.get() != cls && other->index == cls->index && other->index >= 0)
          Fail(decl.index->at, "class index " + std::to_string(cls->index) +
                                   " is already used by class " + other->name);
      if (cls->index < 0) Fail(decl.index->at, "a class index is 0 or more");
      // Indexes 0 and 1 have a fixed meaning: class 0 holds the objects behind str values, and
      // class 1 is the type of sys.
      if (cls->index == 0) program_.stringClass = cls;
      if (cls->index == 1) program_.systemClass = cls;
    }
    for (MessageDecl& m : decl.messages) {
      auto message = std::make_unique<MessageInfo>();
      message->cls = cls;
      message->name = m.name;
      message->at = m.at;
      message->number = ConstantInt(*m.number, "a message number");
      message->noReturn = m.noReturn;
      if (m.isFunc) {
        // A result is a value that the program handles, so it is resolved more strictly than the
        // parameters, which may also be strref, literal or String.
        message->result = ResolveType(m.result, TypeUse::Value);
        if (message->result.Is(TypeKind::Void)) Fail(m.result.at, "expected a result type");
      }
      message->params = ResolveParams(m.params, TypeUse::Protocol);
      if (m.noReturn && m.isFunc) Fail(m.at, "a message that never returns has no result");
      const ClassInfo* object = program_.objectClass;
      // Names and numbers are compared within the class and with Object, because CheckSend looks
      // in the receiver's class first and then in Object. Two unrelated classes may use the same
      // number.
      for (const ClassInfo* scope : {static_cast<const ClassInfo*>(cls), object}) {
        for (const auto& other : scope->messages) {
          if (other->name == message->name)
            Fail(m.at, "message '" + m.name + "' is already declared in class " + scope->name);
          if (other->number == message->number)
            Fail(m.number->at, "message number " + std::to_string(message->number) +
                                   " is already '" + other->name + "' of class " + scope->name);
        }
        // When the class is Object itself, this stops after the first round so that the same list
        // is not searched twice.
        if (scope == object) break;
      }
      cls->messages.push_back(std::move(message));
    }
  }

  void DefineCallback(CallbackDecl& decl) {
    callbackByName_.at(decl.name)->params = ResolveParams(decl.params, TypeUse::Value);
  }

  void DefineSignature(RoutineDecl& decl) {
    RoutineInfo* routine = routineByName_.at(decl.name);
    if (decl.isFunc) {
      routine->result = ResolveType(decl.result, TypeUse::Value);
      if (routine->result.Is(TypeKind::Void)) Fail(decl.result.at, "expected a result type");
    }
    routine->params = ResolveParams(decl.params, TypeUse::Parameter);
  }

  // Serves messages, callbacks, routines and also table columns, which is how two columns of the
  // same name are refused.
  std::vector<Param> ResolveParams(const std::vector<ParamDecl>& decls, TypeUse use) {
    std::vector<Param> params;
    for (const ParamDecl& decl : decls) {
      for (const Param& earlier : params)
        if (earlier.name == decl.name)
          Fail(decl.at, "parameter '" + decl.name + "' is declared twice");
      params.push_back(Param{decl.name, ResolveType(decl.type, use), decl.at});
    }
    return params;
  }

  Type ResolveType(const TypeName& name, TypeUse use) {
    if (name.name == "table") {
      if (use != TypeUse::Parameter)
        Fail(name.at, "a table type is only for a routine's parameters");
      auto row = std::make_unique<RowShape>();
      row->columns = ResolveColumns(name.columns);
      program_.rowShapes.push_back(std::move(row));
      return Type::Table(program_.rowShapes.back().get());
    }
    if (name.name == "int") return Type::Int();
    if (name.name == "bool") return Type::Bool();
    if (name.name == "str") return Type::Str();
    if (name.name == "strref" || name.name == "literal") {
      if (use != TypeUse::Protocol)
        Fail(name.at, "'" + name.name + "' is a parameter kind of the protocol only");
      return {name.name == "strref" ? TypeKind::StrRef : TypeKind::Literal};
    }
    if (name.name == "routine") {
      const CallbackInfo* callback = Find(callbackByName_, name.kind);
      if (!callback) Fail(name.at, "unknown callback kind '" + name.kind + "'");
      return Type::Routine(callback);
    }
    const ClassInfo* cls = Find(classByName_, name.name);
    if (!cls) Fail(name.at, "unknown type '" + name.name + "'");
    if (cls == program_.stringClass && use != TypeUse::Protocol)
      Fail(name.at, "String objects are the values of type str: write str");
    return Type::Handle(cls);
  }

  // --- constants

  int32_t ConstantInt(Expr& expr, const std::string& what) {
    // The type must be int exactly: a bool constant is refused even though it folds to 0 or 1.
    const ConstValue value = Constant(expr, what);
    if (!value.type.Is(TypeKind::Int))
      Fail(expr.at, what + " must be an int, not " + value.type.Name());
    return value.value;
  }

  // Checks the expression outside any routine; it must fold to a constant.
  ConstValue Constant(Expr& expr, const std::string& what) {
    // Constants are also evaluated in the middle of a routine body, for case values, so the
    // current routine and its scopes are put aside and restored afterwards. With routine_ null,
    // variables, elements, calls other than len, and messages are refused; with no scopes, a local
    // cannot hide a constant of the same name.
    RoutineInfo* routine = routine_;
    std::vector<Scope> scopes = std::move(scopes_);
    routine_ = nullptr;
    scopes_.clear();
    CheckExpr(expr);
    routine_ = routine;
    scopes_ = std::move(scopes);
    if (!expr.constant) Fail(StartOf(expr), "expected a constant expression for " + what);
    return *expr.constant;
  }

  // Evaluates a constant on first use and returns the stored result afterwards. CheckName calls it
  // too, so a constant may use one declared further down or in another module.
  const ConstInfo& ConstNamed(const std::string& name, const SourceLocation& usedAt) {
    if (const ConstInfo* done = Find(constByName_, name)) return *done;
    const ConstDecl* decl = constDecls_.at(name);
    // evaluating_ holds the constants now being worked out. With A = B and B = A, evaluating A
    // enters A, then B, then meets A again, and the failed insert reveals the circle instead of
    // recursing without end.
    if (!evaluating_.insert(name).second) Fail(usedAt, "constant '" + name + "' depends on itself");
    const Type type = ResolveType(decl->type, TypeUse::Value);
    if (!type.Is(TypeKind::Int) && !type.Is(TypeKind::Bool) && !type.Is(TypeKind::Str))
      Fail(decl->type.at, "a constant is an int, a bool or a str");
    ConstValue value = Constant(*decl->value, "constant '" + name + "'");
    RequireAssignable(value.type, type, StartOf(*decl->value), "constant '" + name + "'");
    value.type = type;
    evaluating_.erase(name);
    // Stored only after its value is known, so the constants it depends on stand before it in
    // program_.consts.
    auto info = std::make_unique<ConstInfo>(ConstInfo{name, value, decl->at});
    constByName_[name] = info.get();
    program_.consts.push_back(std::move(info));
    return *program_.consts.back();
  }

  // Like ConstNamed, builds the enum on first use and finds it in the map after that.
  const EnumInfo& EnumNamed(const std::string& name) {
    if (const EnumInfo* done = Find(enumByName_, name)) return *done;
    const EnumDecl* decl = enumDecls_.at(name);
    auto info = std::make_unique<EnumInfo>();
    info->name = name;
    info->at = decl->at;
    EnumInfo* building = info.get();
    // Entered in the map before its members are evaluated, so a member may use earlier ones of the
    // same enum: in { a = 1, b = E.a + 1 } of enum E, b becomes 2. A member that is not yet added
    // is reported as unknown.
    enumByName_[name] = building;
    program_.enums.push_back(std::move(info));
    int32_t next = 0;
    for (const EnumMemberDecl& member : decl->members) {
      if (building->members.count(member.name))
        Fail(member.at, "enum member '" + member.name + "' is declared twice");
      // An explicit value also restarts the count: the members a, b = 5, c get 0, 5 and 6.
      if (member.value) next = ConstantInt(*member.value, "enum member '" + member.name + "'");
      building->members[member.name] = next;
      // Added as unsigned so that the step past 2147483647 wraps to the lowest int and is not a
      // signed overflow.
      next = static_cast<int32_t>(static_cast<uint32_t>(next) + 1u);
    }
    return *building;
  }

  // --- globals and tables

  void DefineGlobal(GlobalDecl& decl) {
    GlobalInfo* global = globalByName_.at(decl.name);
    global->type = ResolveType(decl.type, TypeUse::Value);
    const std::string what = "variable '" + decl.name + "'";
    // A size makes the global an array. Elsewhere a count above 0 means an array and 0 a single
    // variable, so an array of no elements must be refused here.
    if (decl.size) {
      global->count = ConstantInt(*decl.size, "the size of " + what);
      if (global->count <= 0 || global->count > kMaxArrayElements)
        Fail(StartOf(*decl.size),
             "an array has 1 to " + std::to_string(kMaxArrayElements) + " elements");
      // Points at the first surplus value: for a size of 2 and three values, at the one with index
      // 2. Fewer values than elements are accepted, and initial is then shorter than count.
      if (decl.elements.size() > static_cast<size_t>(global->count))
        Fail(decl.elements[static_cast<size_t>(global->count)]->at,
             "more initial values than " + what + " has elements");
      for (ExprPtr& element : decl.elements)
        global->initial.push_back(InitialValue(*element, global->type, what));
    } else if (decl.value) {
      global->initial.push_back(InitialValue(*decl.value, global->type, what));
    }
  }

  // The value keeps its own type and not that of the variable: a null put into an object variable
  // stays of type Null, and &routine stays a RoutineRef.
  ConstValue InitialValue(Expr& expr, const Type& type, const std::string& what) {
    ConstValue value = Constant(expr, "the initial value of " + what);
    RequireAssignable(value.type, type, StartOf(expr), "the initial value of " + what);
    return value;
  }

  std::vector<Param> ResolveColumns(const std::vector<ParamDecl>& decls) {
    std::vector<Param> columns = ResolveParams(decls, TypeUse::Value);
    for (const Param& column : columns) {
      const TypeKind kind = column.type.kind;
      if (kind != TypeKind::Int && kind != TypeKind::Bool && kind != TypeKind::Str &&
          kind != TypeKind::Routine)
        Fail(column.at, "a table column is an int, a bool, a str or a routine");
    }
    return columns;
  }

  void DefineTable(TableDecl& decl) {
    TableInfo* table = tableByName_.at(decl.name);
    table->row.columns = ResolveColumns(decl.columns);
    const std::vector<Param>& columns = table->row.columns;
    if (decl.rows.empty()) Fail(decl.at, "table '" + decl.name + "' has no rows");
    for (auto& row : decl.rows) {
      if (row.size() != columns.size())
        Fail(row.front()->at, "a row of table '" + decl.name + "' has " +
                                  std::to_string(columns.size()) + " values, not " +
                                  std::to_string(row.size()));
      std::vector<ConstValue> values;
      for (size_t c = 0; c < row.size(); ++c)
        values.push_back(
            InitialValue(*row[c], columns[c].type, "a cell of table '" + decl.name + "'"));
      table->rows.push_back(std::move(values));
    }
  }

  // --- types

  // Whether a value of type `from` may go where `to` is expected.
  bool Assignable(const Type& from, const Type& to) const {
    // The relation has a direction. An object of any class may go where Object is expected, but
    // the way back needs a conversion. Null fits objects and routines, and int, bool and str
    // accept only their own type.
    if (from == to) return true;
    switch (to.kind) {
      case TypeKind::Handle:
        if (from.Is(TypeKind::Null)) return true;
        return from.Is(TypeKind::Handle) && to.cls == program_.objectClass;
      case TypeKind::Routine:
        if (from.Is(TypeKind::Null)) return true;
        // A reference to a routine fits a callback kind if the parameters match; only here are the
        // two kinds of routine type brought together.
        if (from.Is(TypeKind::RoutineRef)) return Matches(*from.routine, *to.callback);
        return false;
      default: return false;
    }
  }

  // A routine matches a callback kind when it is a procedure with the kind's parameters; where
  // the kind passes an Object, the routine may name the class it knows it receives.
  static bool Matches(const RoutineInfo& routine, const CallbackInfo& kind) {
    // Procedures only: a function is refused whatever its parameters are.
    if (routine.isFunc || routine.params.size() != kind.params.size()) return false;
    for (size_t i = 0; i < kind.params.size(); ++i) {
      const Type& expected = kind.params[i].type;
      const Type& declared = routine.params[i].type;
      // Only Object has a negative index. For a kind that passes (Object, int), a routine declared
      // with (SomeClass, int) matches, while one with (int, int) does not.
      const bool anyObject =
          expected.Is(TypeKind::Handle) && expected.cls->index < 0 && declared.Is(TypeKind::Handle);
      if (!(expected == declared) && !anyObject) return false;
    }
    return true;
  }

  // The common gate for every place that expects a type. The text in what begins the error
  // message, and a routine of the wrong shape gets a message of its own that shows the parameters
  // it needs.
  void RequireAssignable(const Type& from, const Type& to, const SourceLocation& at,
                         const std::string& what) const {
    if (Assignable(from, to)) return;
    if (from.Is(TypeKind::RoutineRef) && to.Is(TypeKind::Routine))
      Fail(at, "routine '" + from.routine->name + "' does not match callback kind " +
                   to.callback->name + " (" + Signature(to.callback->params) + ")");
    Fail(at, what + " must be " + to.Name() + ", not " + from.Name());
  }

  static std::string Signature(const std::vector<Param>& params) {
    if (params.empty()) return "no parameters";
    std::string text = "proc(";
    for (size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + params[i].type.Name();
    return text + ")";
  }

  // --- expressions

  struct Scope {
    // The LocalVar objects belong to the routine's locals, so they and the tree's pointers to them
    // live on after the scope is popped.
    std::map<std::string, LocalVar*> names;
  };

  // Searches from the innermost scope outwards. CheckVar refuses a name that is already visible,
  // so at most one scope can hold it.
  LocalVar* LookupLocal(const std::string& name) const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
      if (LocalVar* local = Find(it->names, name)) return local;
    return nullptr;
  }

  // For constants whose value is a number: int, bool and null. Strings and routine references fill
  // their ConstValue themselves, since they use its other fields.
  void SetConstant(Expr& expr, Type type, int32_t value) {
    expr.type = type;
    ConstValue c;
    c.type = type;
    c.value = value;
    expr.constant = c;
  }

  // Sets the type, the binding and, where possible, the constant of a node after its operands. It
  // should run once per node, as checking a message again could reserve a second hidden cell.
  void CheckExpr(Expr& expr) {
    switch (expr.kind) {
      // Literals are cut to 32 bits, so 4294967295 becomes -1.
      case ExprKind::Integer:
        return SetConstant(expr, Type::Int(),
                           static_cast<int32_t>(static_cast<uint32_t>(expr.value)));
      case ExprKind::Boolean:
        return SetConstant(expr, Type::Bool(), static_cast<int32_t>(expr.value));
      case ExprKind::Null: return SetConstant(expr, Type::Null(), 0);
      case ExprKind::String: {
        expr.type = Type::Str();
        ConstValue c;
        c.type = expr.type;
        c.text = expr.text;
        expr.constant = c;
        return;
      }
      case ExprKind::Name: return CheckName(expr);
      case ExprKind::Member: return CheckMember(expr);
      case ExprKind::Unary: return CheckUnary(expr);
      case ExprKind::Binary: return CheckBinary(expr);
      case ExprKind::Call: return CheckCall(expr);
      case ExprKind::Send: return CheckSend(expr);
      case ExprKind::Index: return CheckIndex(expr, false);
      // A routine reference counts as a constant that carries the routine itself, which lets it
      // stand in global initial values and table cells.
      case ExprKind::RoutineRef: {
        RoutineInfo* routine = Find(routineByName_, expr.text);
        if (!routine) Fail(expr.at, "unknown routine '" + expr.text + "'");
        expr.type = Type::RoutineRef(routine);
        expr.binding = Binding::Routine;
        expr.routine = routine;
        ConstValue c;
        c.type = expr.type;
        c.routine = routine;
        expr.constant = c;
        return;
      }
    }
  }

  // A table stands without an index only as the argument of a routine (asArgument).
  void CheckName(Expr& expr, bool asArgument = false) {
    const std::string& name = expr.text;
    if (LocalVar* local = LookupLocal(name)) {
      if (local->type.Is(TypeKind::Table) && !asArgument)
        Fail(expr.at, "table '" + name + "' needs an index");
      expr.binding = Binding::Local;
      expr.local = local;
      expr.type = local->type;
      return;
    }
    if (name == "sys") {
      if (!program_.systemClass) Fail(expr.at, "sys needs the protocol's class System = 1");
      expr.binding = Binding::Sys;
      expr.type = Type::Handle(program_.systemClass);
      return;
    }
    if (constDecls_.count(name)) {
      const ConstInfo& c = ConstNamed(name, expr.at);
      expr.binding = Binding::Constant;
      expr.type = c.value.type;
      expr.constant = c.value;
      return;
    }
    if (GlobalInfo* global = Find(globalByName_, name)) {
      if (!routine_) Fail(expr.at, "variable '" + name + "' is not a constant");
      if (global->count > 0) Fail(expr.at, "array '" + name + "' needs an index");
      expr.binding = Binding::Global;
      expr.global = global;
      expr.type = global->type;
      return;
    }
    if (const TableInfo* table = Find(tableByName_, name)) {
      if (!asArgument) Fail(expr.at, "table '" + name + "' needs an index");
      expr.binding = Binding::Table;
      expr.table = table;
      expr.type = Type::Table(&table->row);
      return;
    }
    if (routineByName_.count(name))
      Fail(expr.at, "write &" + name + " to refer to routine '" + name + "'");
    if (enumDecls_.count(name))
      Fail(expr.at, "enum '" + name + "' needs a member: " + name + ".member");
    if (classByName_.count(name) || callbackByName_.count(name))
      Fail(expr.at, "'" + name + "' is a type");
    Fail(expr.at, "unknown name '" + name + "'");
  }

  void CheckMember(Expr& expr) {
    Expr& left = *expr.left;
    if (left.kind == ExprKind::Name && enumDecls_.count(left.text) && !LookupLocal(left.text)) {
      const EnumInfo& info = EnumNamed(left.text);
      const auto member = info.members.find(expr.text);
      if (member == info.members.end())
        Fail(expr.at, "enum " + info.name + " has no member '" + expr.text + "'");
      expr.binding = Binding::Constant;
      return SetConstant(expr, Type::Int(), member->second);
    }
    if (left.kind == ExprKind::Index) {
      CheckIndex(left, true);
      if (left.row) {
        const std::vector<Param>& columns = left.row->columns;
        for (size_t c = 0; c < columns.size(); ++c) {
          if (columns[c].name == expr.text && !expr.text.empty()) {
            expr.binding = Binding::Table;
            expr.column = static_cast<int>(c);
            expr.type = columns[c].type;
            return;
          }
        }
        Fail(expr.at, "table " + left.left->text + " has no column '" + expr.text + "'");
      }
    }
    Fail(expr.at, "expected '(' after message name '" + expr.text + "'");
  }

  // An element of a global array, a cell of a one-column table, or (forField) a row of a table.
  // The table is a global one or a table parameter, whose length is known only when it runs.
  void CheckIndex(Expr& expr, bool forField) {
    Expr& base = *expr.left;
    if (base.kind != ExprKind::Name) Fail(expr.at, "only arrays and tables have elements");
    if (!routine_) Fail(expr.at, "an element is not a constant");
    LocalVar* local = LookupLocal(base.text);
    LocalVar* parameter = local && local->type.Is(TypeKind::Table) ? local : nullptr;
    GlobalInfo* global = local ? nullptr : Find(globalByName_, base.text);
    TableInfo* table = local ? nullptr : Find(tableByName_, base.text);
    if ((!global || global->count == 0) && !table && !parameter)
      Fail(base.at, "'" + base.text + "' is not an array or a table");
    CheckExpr(*expr.right);
    RequireAssignable(expr.right->type, Type::Int(), StartOf(*expr.right), "an index");
    if (!parameter) {
      const int32_t count = global ? global->count : static_cast<int32_t>(table->rows.size());
      if (expr.right->constant &&
          (expr.right->constant->value < 0 || expr.right->constant->value >= count))
        Fail(StartOf(*expr.right), "index " + std::to_string(expr.right->constant->value) +
                                       " is outside '" + base.text + "' (0 to " +
                                       std::to_string(count - 1) + ")");
    }
    if (global) {
      expr.binding = Binding::Global;
      expr.global = global;
      expr.type = global->type;
      return;
    }
    expr.binding = Binding::Table;
    expr.table = table;
    expr.local = parameter;
    expr.row = table ? &table->row : parameter->type.row;
    if (expr.row->IsPlain()) {
      expr.type = expr.row->columns[0].type;
      return;
    }
    if (!forField)
      Fail(expr.at, "table " + base.text + " has columns: write " + base.text + "[i].column");
  }

  // The operator ! takes a bool, and every other unary operator takes an int; the result has the
  // type of the operand.
  void CheckUnary(Expr& expr) {
    CheckExpr(*expr.left);
    const Type& operand = expr.left->type;
    const bool logical = expr.op == TokenKind::Bang;
    const Type expected = logical ? Type::Bool() : Type::Int();
    RequireAssignable(operand, expected, StartOf(*expr.left),
                      "the operand of " + Describe(expr.op));
    expr.type = expected;
    if (expr.left->constant)
      SetConstant(expr, expected, FoldUnary(expr.op, expr.left->constant->value));
  }

  void CheckBinary(Expr& expr) {
    // Both sides are checked even where && or || would skip the right one at run time, so errors
    // there are still found.
    CheckExpr(*expr.left);
    CheckExpr(*expr.right);
    const Type& a = expr.left->type;
    const Type& b = expr.right->type;
    const std::string what = "an operand of " + Describe(expr.op);
    switch (expr.op) {
      case TokenKind::AndAnd:
      case TokenKind::OrOr:
        RequireAssignable(a, Type::Bool(), StartOf(*expr.left), what);
        RequireAssignable(b, Type::Bool(), StartOf(*expr.right), what);
        expr.type = Type::Bool();
        break;
      case TokenKind::EqualEqual:
      case TokenKind::BangEqual:
        // One direction is enough, so null may stand on either side and an object of any class can
        // be compared with one of type Object. Objects of two different classes cannot be compared
        // without a conversion.
        if (!Assignable(a, b) && !Assignable(b, a))
          Fail(expr.at, "cannot compare " + a.Name() + " with " + b.Name());
        if (a.Is(TypeKind::Null) && b.Is(TypeKind::Null))
          Fail(expr.at, "cannot compare null with null");
        expr.type = Type::Bool();
        break;
      case TokenKind::Less:
      case TokenKind::LessEqual:
      case TokenKind::Greater:
      case TokenKind::GreaterEqual:
        if (!(a.Is(TypeKind::Int) && b.Is(TypeKind::Int)) &&
            !(a.Is(TypeKind::Str) && b.Is(TypeKind::Str)))
          Fail(expr.at, Describe(expr.op) + " compares two ints or two strs, not " + a.Name() +
                            " and " + b.Name());
        expr.type = Type::Bool();
        break;
      case TokenKind::Plus:
        if (a.Is(TypeKind::Str) || b.Is(TypeKind::Str)) {
          if (!(a.Is(TypeKind::Str) && b.Is(TypeKind::Str)))
            Fail(expr.at, "'+' joins two strs, not " + a.Name() + " and " + b.Name());
          expr.type = Type::Str();
          // Two constant strings are joined during the check. The branch returns early because the
          // folding at the end works on numbers only.
          if (expr.left->constant && expr.right->constant) {
            ConstValue c;
            c.type = expr.type;
            c.text = expr.left->constant->text + expr.right->constant->text;
            expr.constant = c;
          }
          return;
        }
        [[fallthrough]];
      default:
        RequireAssignable(a, Type::Int(), StartOf(*expr.left), what);
        RequireAssignable(b, Type::Int(), StartOf(*expr.right), what);
        expr.type = Type::Int();
        break;
    }
    // Constant strings and routine references are kept out, as the folding reads only the numeric
    // value. Comparing two constant strings therefore gives a bool that does not count as a
    // constant.
    const bool numeric = (a.Is(TypeKind::Int) || a.Is(TypeKind::Bool) || a.Is(TypeKind::Null)) &&
                         (b.Is(TypeKind::Int) || b.Is(TypeKind::Bool) || b.Is(TypeKind::Null));
    if (expr.left->constant && expr.right->constant && numeric) {
      // No result means that the divisor was zero, which is an error even in code that would never
      // be reached.
      const std::optional<int32_t> folded =
          FoldBinary(expr.op, expr.left->constant->value, expr.right->constant->value);
      if (!folded) Fail(expr.at, "division by zero in a constant expression");
      SetConstant(expr, expr.type, *folded);
    }
  }

  void CheckArguments(const SourceLocation& at, const std::string& callee,
                      const std::vector<Param>& params, std::vector<ExprPtr>& args) {
    if (args.size() != params.size())
      Fail(at, "wrong number of arguments to '" + callee + "': expected " +
                   std::to_string(params.size()) + ", got " + std::to_string(args.size()));
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i]->kind == ExprKind::Name) {
        CheckName(*args[i], true);
      } else {
        CheckExpr(*args[i]);
      }
      const std::string what =
          "argument " + std::to_string(i + 1) + " (" + params[i].name + ") of '" + callee + "'";
      RequireAssignable(args[i]->type, params[i].type, StartOf(*args[i]), what);
    }
  }

  void RequireOneArgument(Expr& expr) {
    if (expr.args.size() != 1)
      Fail(expr.at,
           "'" + expr.text + "' takes one argument, not " + std::to_string(expr.args.size()));
  }

  void CheckCall(Expr& expr) {
    const std::string& name = expr.text;
    if (name == "len") {
      RequireOneArgument(expr);
      Expr& arg = *expr.args[0];
      const bool named = arg.kind == ExprKind::Name;
      LocalVar* local = named ? LookupLocal(arg.text) : nullptr;
      GlobalInfo* global = named && !local ? Find(globalByName_, arg.text) : nullptr;
      TableInfo* table = named && !local ? Find(tableByName_, arg.text) : nullptr;
      expr.binding = Binding::Len;
      // A table parameter's rows are counted where the routine runs.
      if (local && local->type.Is(TypeKind::Table)) {
        expr.local = local;
        expr.type = Type::Int();
        return;
      }
      if ((!global || global->count == 0) && !table) Fail(arg.at, "len takes an array or a table");
      return SetConstant(expr, Type::Int(),
                         global ? global->count : static_cast<int32_t>(table->rows.size()));
    }
    if (!routine_) Fail(expr.at, "a call is not a constant");
    if (name == "destroy") {
      RequireOneArgument(expr);
      CheckExpr(*expr.args[0]);
      if (!expr.args[0]->type.Is(TypeKind::Handle))
        Fail(StartOf(*expr.args[0]), "destroy takes an object, not " + expr.args[0]->type.Name());
      expr.binding = Binding::Destroy;
      expr.type = Type::Void();
      return;
    }
    if (name == "int" || name == "bool" || classByName_.count(name)) return CheckConversion(expr);
    RoutineInfo* routine = Find(routineByName_, name);
    if (!routine) Fail(expr.at, "unknown routine '" + name + "'");
    CheckArguments(expr.at, name, routine->params, expr.args);
    expr.binding = Binding::Routine;
    expr.routine = routine;
    expr.type = routine->result;
  }

  // Conversions are written like calls with the type as the name, and CheckCall has already
  // refused them outside routines.
  void CheckConversion(Expr& expr) {
    RequireOneArgument(expr);
    Expr& arg = *expr.args[0];
    CheckExpr(arg);
    const TypeKind from = arg.type.kind;
    expr.binding = Binding::Convert;
    const auto refuse = [&] {
      Fail(arg.at, "cannot convert " + arg.type.Name() + " to " + expr.text);
    };
    if (expr.text == "int") {
      if (from == TypeKind::Str || from == TypeKind::Void) refuse();
      expr.type = Type::Int();
      // A routine reference has no number during the check, so int(&r) stays unfolded, while
      // int(null) folds to 0.
      if (arg.constant && from != TypeKind::RoutineRef)
        SetConstant(expr, expr.type, arg.constant->value);
      return;
    }
    if (expr.text == "bool") {
      if (from != TypeKind::Int && from != TypeKind::Bool) refuse();
      expr.type = Type::Bool();
      // Any value but 0 becomes 1, so bool(5) is the constant 1 and also counts as constant true
      // in a loop condition.
      if (arg.constant) SetConstant(expr, expr.type, arg.constant->value != 0 ? 1 : 0);
      return;
    }
    const ClassInfo* cls = classByName_.at(expr.text);
    if (cls == program_.stringClass) Fail(expr.at, "String objects are the values of type str");
    // Any object converts to any class without a test of how the two are related; this is how a
    // value of type Object gets its real class back.
    if (from != TypeKind::Int && from != TypeKind::Handle && from != TypeKind::Null) refuse();
    expr.type = Type::Handle(cls);
  }

  // Finds the message by the static class of the receiver, falling back to Object, and then
  // decides whether the receiver has to be kept in a hidden cell.
  void CheckSend(Expr& expr) {
    Expr& receiver = *expr.left;
    CheckExpr(receiver);
    if (!routine_) Fail(expr.at, "a message is not a constant");
    if (!receiver.type.Is(TypeKind::Handle))
      Fail(StartOf(receiver), "messages are sent to objects, not to " + receiver.type.Name());
    const ClassInfo* cls = receiver.type.cls;
    const MessageInfo* message = cls->FindMessage(expr.text);
    if (!message) message = program_.objectClass->FindMessage(expr.text);
    if (!message) Fail(expr.at, "class " + cls->name + " has no message '" + expr.text + "'");
    if (cls == program_.stringClass) Fail(expr.at, "String messages are sent by the compiler only");
    // The loop looks at the declared parameters, so the message is refused before its arguments
    // are even counted.
    for (const Param& param : message->params)
      if (param.type.Is(TypeKind::StrRef) || param.type.Is(TypeKind::Literal))
        Fail(expr.at, "message '" + expr.text + "' takes a " + param.type.Name() +
                          ", which the compiler alone passes");
    CheckArguments(expr.at, cls->name + "." + expr.text, message->params, expr.args);
    expr.message = message;
    expr.type = message->result;
    bool argumentsPure = true;
    for (const ExprPtr& arg : expr.args) argumentsPure = argumentsPure && IsPure(*arg);
    // For a global g, g.set(1) needs no cell, but g.set(f()) does, since f may assign g. A
    // receiver that itself makes a call gets one whenever there are arguments. The test needs the
    // bindings that CheckArguments has just set.
    if (!expr.args.empty() && !IsStable(receiver) && !(IsPure(receiver) && argumentsPure))
      expr.receiverCell = NewCell(receiver.type, true);
  }

  // --- routines and statements

  LocalVar* NewCell(const Type& type, bool hidden) {
    auto local = std::make_unique<LocalVar>();
    local->type = type;
    local->hidden = hidden;
    // Counts up before multiplying: the first cell of a procedure has offset 4, the next 8.
    local->offset = 4 * ++routine_->frameCells;
    local->insideLoop = loopDepth_ > 0;
    routine_->locals.push_back(std::move(local));
    return routine_->locals.back().get();
  }

  void CheckBody(RoutineDecl& decl) {
    routine_ = routineByName_.at(decl.name);
    // A function keeps its first cell free for its result, so its first variable starts at offset
    // 8.
    routine_->frameCells = routine_->isFunc ? 1 : 0;
    scopes_.assign(1, Scope{});
    for (size_t i = 0; i < routine_->params.size(); ++i) {
      auto param = std::make_unique<LocalVar>();
      param->name = routine_->params[i].name;
      param->type = routine_->params[i].type;
      param->isParam = true;
      // Parameters take no frame cell; their place comes from the argument's position.
      param->offset = routine_->ArgumentOffset(i);
      // Parameters sit in the outermost scope while the body block opens its own. CheckVar
      // searches both, so a variable cannot reuse the name of a parameter.
      scopes_.back().names[param->name] = param.get();
      routine_->locals.push_back(std::move(param));
    }
    // A function whose end can be reached would return without a value; the error points at the
    // closing brace of the body.
    const bool fallsOff = CheckStmt(*decl.body);
    if (fallsOff && routine_->isFunc)
      Fail(decl.body->closing, "missing return at the end of function '" + decl.name + "'");
    scopes_.clear();
    routine_ = nullptr;
  }

  // Each returns whether the statement can complete normally (fall through to the next one).
  bool CheckStmt(Stmt& stmt) {
    switch (stmt.kind) {
      case StmtKind::Block: return CheckBlock(stmt.body);
      case StmtKind::Var: CheckVar(stmt); return true;
      case StmtKind::If: {
        CheckCondition(*stmt.value);
        const bool thenFalls = CheckScoped(*stmt.then);
        // Without an else, the condition may be false and control goes on, whatever the first
        // branch does.
        const bool elseFalls = stmt.otherwise ? CheckScoped(*stmt.otherwise) : true;
        return thenFalls || elseFalls;
      }
      case StmtKind::While: {
        CheckCondition(*stmt.value);
        return CheckLoopBody(stmt, stmt.value.get());
      }
      case StmtKind::For: {
        // This scope holds the variable declared by init for the condition, the step and the body,
        // and ends with the loop, so the next loop may use the same name.
        scopes_.emplace_back();
        if (stmt.init) CheckStmt(*stmt.init);
        if (stmt.value) CheckCondition(*stmt.value);
        if (stmt.step) CheckStmt(*stmt.step);
        const bool falls = CheckLoopBody(stmt, stmt.value.get());
        scopes_.pop_back();
        return falls;
      }
      case StmtKind::Break:
        // The innermost loop or switch takes the break and is marked as left by it; an outer loop
        // is not affected.
        if (breakTargets_.empty()) Fail(stmt.at, "break outside a loop or switch");
        breakTargets_.back() = true;
        return false;
      case StmtKind::Continue:
        // Only loops count here. A switch inside a loop does not stop continue, though it does
        // take break.
        if (loopDepth_ == 0) Fail(stmt.at, "continue outside a loop");
        return false;
      case StmtKind::Return: CheckReturn(stmt); return false;
      case StmtKind::Switch: return CheckSwitch(stmt);
      case StmtKind::Assign: CheckAssign(stmt); return true;
      case StmtKind::Increment:
        CheckTarget(*stmt.target);
        RequireAssignable(stmt.target->type, Type::Int(), StartOf(*stmt.target),
                          "the operand of " + Describe(stmt.op));
        return true;
      case StmtKind::Expression:
        CheckExpr(*stmt.value);
        // A message declared as never returning ends the path like a return, so a function may
        // close with one.
        return !(stmt.value->message && stmt.value->message->noReturn);
    }
    return true;
  }

  // Opens a scope and checks the statements in order. An empty block completes normally, and a
  // statement after a return, a break or an endless loop is an error.
  bool CheckBlock(std::vector<StmtPtr>& body) {
    scopes_.emplace_back();
    bool falls = true;
    for (StmtPtr& stmt : body) {
      if (!falls) Fail(stmt->at, "unreachable statement");
      falls = CheckStmt(*stmt);
    }
    scopes_.pop_back();
    return falls;
  }

  // Gives a branch or loop body its own scope even when it is a single statement without braces.
  bool CheckScoped(Stmt& stmt) {
    scopes_.emplace_back();
    const bool falls = CheckStmt(stmt);
    scopes_.pop_back();
    return falls;
  }

  // A loop completes normally unless its condition is the constant true and no break leaves it.
  bool CheckLoopBody(Stmt& loop, const Expr* condition) {
    ++loopDepth_;
    breakTargets_.push_back(false);
    CheckScoped(*loop.then);
    const bool broken = breakTargets_.back();
    breakTargets_.pop_back();
    --loopDepth_;
    // A for without a condition also runs forever. After while (true) without a break nothing can
    // be reached, so a function may end with it and needs no return; one break changes that.
    const bool forever = !condition || (condition->constant && condition->constant->value != 0);
    return !forever || broken;
  }

  void CheckCondition(Expr& condition) {
    CheckExpr(condition);
    RequireAssignable(condition.type, Type::Bool(), StartOf(condition), "a condition");
  }

  // Sibling blocks may each declare the same name, but an inner block may not redeclare one that
  // is visible from outside it. A global of the same name is hidden.
  void CheckVar(Stmt& stmt) {
    const Type type = ResolveType(stmt.varType, TypeUse::Value);
    if (LookupLocal(stmt.varName))
      Fail(stmt.at, "'" + stmt.varName + "' is already declared in this routine");
    if (kReservedNames.count(stmt.varName))
      Fail(stmt.at, "'" + stmt.varName + "' is a reserved name");
    if (stmt.value) {
      // Checked before the variable enters the scope, so a variable cannot appear in its own
      // initial value.
      CheckExpr(*stmt.value);
      RequireAssignable(stmt.value->type, type, StartOf(*stmt.value),
                        "the initial value of '" + stmt.varName + "'");
    }
    LocalVar* local = NewCell(type, false);
    local->name = stmt.varName;
    stmt.local = local;
    scopes_.back().names[stmt.varName] = local;
  }

  // A procedure may only return without a value and a function only with one that fits its result
  // type, which includes null for an object.
  void CheckReturn(Stmt& stmt) {
    if (!routine_->isFunc) {
      if (stmt.value)
        Fail(StartOf(*stmt.value), "procedure '" + routine_->name + "' returns no value");
      return;
    }
    if (!stmt.value)
      Fail(stmt.at, "function '" + routine_->name + "' must return " + routine_->result.Name());
    CheckExpr(*stmt.value);
    RequireAssignable(stmt.value->type, routine_->result, StartOf(*stmt.value),
                      "the result of '" + routine_->name + "'");
  }

  bool CheckSwitch(Stmt& stmt) {
    Expr& subject = *stmt.value;
    CheckExpr(subject);
    const bool isStr = subject.type.Is(TypeKind::Str);
    if (!subject.type.Is(TypeKind::Int) && !isStr)
      Fail(StartOf(subject), "switch takes an int or a str, not " + subject.type.Name());
    // A variable is compared where it stands: nothing between the comparisons can change it.
    const bool variable = subject.kind == ExprKind::Name &&
                          (subject.binding == Binding::Local || subject.binding == Binding::Global);
    // Any other subject is evaluated once into a hidden cell, from which the comparisons can read
    // it. An array element belongs here too, as it is an Index and not a Name.
    if (!variable) stmt.subjectCell = NewCell(subject.type, true);

    // Shared by all branches, so a value listed in two different cases is found as well as one
    // listed twice in the same case.
    std::set<int32_t> ints;
    std::set<std::string> texts;
    bool hasDefault = false;
    bool falls = false;
    // Break is caught by the switch, but loopDepth_ stays as it is, so continue still means the
    // surrounding loop.
    breakTargets_.push_back(false);
    for (SwitchCase& branch : stmt.cases) {
      if (branch.values.empty()) {
        if (hasDefault) Fail(branch.at, "switch has two default branches");
        hasDefault = true;
      }
      for (ExprPtr& value : branch.values) {
        // Evaluated as outside any routine, so a case value cannot use the routine's locals.
        const ConstValue c = Constant(*value, "a case value");
        RequireAssignable(c.type, subject.type, StartOf(*value), "a case value");
        const bool added = isStr ? texts.insert(c.text).second : ints.insert(c.value).second;
        if (!added) Fail(StartOf(*value), "case value is already listed in this switch");
      }
      if (branch.body.empty())
        Fail(branch.at,
             "empty case: cases do not fall through, so list the values together: case a, b:");
      falls = CheckBlock(branch.body) || falls;
    }
    const bool broken = breakTargets_.back();
    breakTargets_.pop_back();
    // Control gets past the switch if the end of some branch is reached, if a break leaves it, or
    // if there is no default and nothing matches. With a default and a return in every branch, the
    // code after it is unreachable.
    return falls || broken || !hasDefault;
  }

  void CheckTarget(Expr& target) {
    CheckExpr(target);
    // Locals, global variables and elements of global arrays qualify. Table cells have the binding
    // Table and are thus read-only, as are constants and sys.
    const bool assignable = target.binding == Binding::Local || target.binding == Binding::Global;
    if (!assignable || target.constant)
      Fail(target.at, "expected a variable or an array element to assign to");
  }

  void CheckAssign(Stmt& stmt) {
    CheckTarget(*stmt.target);
    CheckExpr(*stmt.value);
    const Type& type = stmt.target->type;
    if (stmt.op == TokenKind::Equal) {
      RequireAssignable(stmt.value->type, type, StartOf(*stmt.value),
                        "the value assigned to '" + stmt.target->text + "'");
      return;
    }
    // Of the compound operators only += works on a str, where it appends; all others need an int
    // on both sides.
    if (stmt.op == TokenKind::PlusEqual && type.Is(TypeKind::Str)) {
      RequireAssignable(stmt.value->type, Type::Str(), StartOf(*stmt.value), "the text appended");
      return;
    }
    RequireAssignable(type, Type::Int(), StartOf(*stmt.target),
                      "the target of " + Describe(stmt.op));
    RequireAssignable(stmt.value->type, Type::Int(), StartOf(*stmt.value),
                      "the operand of " + Describe(stmt.op));
  }

  const SourceSet& sources_;
  // Not a copy: the checker writes types, bindings and cells straight into the caller's trees.
  std::vector<ModuleAst>& modules_;
  CheckedProgram program_;

  // The place of each global declaration by name, over all modules; locals are not entered.
  std::map<std::string, SourceLocation> declared_;
  std::map<std::string, ClassInfo*> classByName_;
  std::map<std::string, CallbackInfo*> callbackByName_;
  std::map<std::string, const ConstDecl*> constDecls_;
  std::map<std::string, ConstInfo*> constByName_;
  std::set<std::string> evaluating_;
  std::map<std::string, const EnumDecl*> enumDecls_;
  std::map<std::string, EnumInfo*> enumByName_;
  std::map<std::string, GlobalInfo*> globalByName_;
  std::map<std::string, TableInfo*> tableByName_;
  std::map<std::string, RoutineInfo*> routineByName_;

  // The routine whose body is being checked. Null stands for evaluating a constant, and several
  // checks use it to refuse whatever exists only at run time.
  RoutineInfo* routine_ = nullptr;
  // The visible locals, outermost scope first; each scope is pushed and popped by the statement
  // that opens it.
  std::vector<Scope> scopes_;
  int loopDepth_ = 0;
  std::vector<bool> breakTargets_;  // per enclosing loop and switch: whether a break leaves it
};

}  // namespace

// The returned program owns the infos that the trees now point to, and its routines point back
// into the trees, so the caller has to keep modules in place and unchanged.
CheckedProgram Check(const SourceSet& sources, std::vector<ModuleAst>& modules) {
  return Checker(sources, modules).Run();
}

}  // namespace vxc
