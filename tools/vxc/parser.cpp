#include "parser.h"

#include <algorithm>
#include <utility>

#include "lexer.h"

namespace vxc {

namespace {

// Deeper nesting is refused rather than recursed into: the checker and the code generator walk
// the tree recursively. Statements may nest deeper, for long else-if chains.
constexpr int kMaxExpressionNesting = 256;
constexpr int kMaxStatementNesting = 1000;

class Parser {
 public:
  // The token list must not be empty and must finish with an End token: Peek falls back on the
  // last token, Next stops there and Run waits for End.
  Parser(const SourceSet& sources, int file) : sources_(sources), tokens_(Tokenize(sources, file)) {
    module_.file = file;
  }

  ModuleAst Run() {
    while (!At(TokenKind::End)) Declaration();
    // A member is not moved implicitly on return. The move leaves module_ emptied, so Run serves
    // for one call per Parser.
    return std::move(module_);
  }

 private:
  // --- tokens

  const Token& Peek(size_t ahead = 0) const {
    const size_t i = pos_ + ahead;
    // Looking past the end gives the last token again, so Peek(1) is valid even when the cursor
    // stands on End.
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
  }
  bool At(TokenKind kind) const { return Peek().kind == kind; }
  Token Next() {
    // A copy, so callers can keep the token while the cursor moves on. On the last token the
    // cursor stays put, and repeated calls return the same token.
    Token token = Peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return token;
  }
  bool Accept(TokenKind kind) {
    if (!At(kind)) return false;
    Next();
    return true;
  }
  // Reports at the token that did not fit, which is still unconsumed. Being noreturn, it can end a
  // branch of a function that has to return a value.
  [[noreturn]] void Expected(const std::string& what) const {
    sources_.Fail(Peek().at, "expected " + what);
  }
  Token Expect(TokenKind kind) {
    if (!At(kind)) Expected(Describe(kind));
    return Next();
  }
  // Keywords have token kinds of their own, so none of them passes as a name.
  std::string ExpectName(const std::string& what) {
    if (!At(TokenKind::Identifier)) Expected(what);
    return Next().text;
  }

  // Counts the statements, or the parenthesised and prefixed expressions, being parsed inside
  // each other.
  class Nesting {
   public:
    Nesting(Parser& parser, int& depth, int limit) : parser_(parser), depth_(depth) {
      // With a limit of 256, level 256 passes and level 257 fails. The throw leaves the
      // constructor before the object exists, so the destructor does not lower the count again;
      // the parse is over by then.
      if (++depth_ > limit) parser_.sources_.Fail(parser_.Peek().at, "nested too deeply");
    }
    ~Nesting() { --depth_; }
    // A copy would lower the count twice. NestedExpression can still return a Nesting by value,
    // because C++17 builds it directly in the caller's variable.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
    int& depth_;
  };
  // The result must be kept in a named local. A discarded one would be destroyed at once and count
  // nothing.
  Nesting NestedExpression() { return Nesting(*this, expressionNesting_, kMaxExpressionNesting); }

  // A new composite node: its depth, which must stay within the bound.
  ExprPtr Composite(ExprPtr expr) {
    int below = 0;
    if (expr->left) below = std::max(below, expr->left->depth);
    if (expr->right) below = std::max(below, expr->right->depth);
    for (const ExprPtr& arg : expr->args) below = std::max(below, arg->depth);
    expr->depth = below + 1;
    // Nesting does not see chains that are built in a loop: a + b + c + ... or a.b.c.d parses
    // without deeper recursion, yet every link puts the earlier ones one level further down the
    // tree. Checking the depth of each new node bounds those as well.
    if (expr->depth > kMaxExpressionNesting) sources_.Fail(expr->at, "nested too deeply");
    return expr;
  }

  // --- declarations

  void Declaration() {
    // Only peeks: each method consumes its own keyword, from which it takes the declaration's
    // location.
    switch (Peek().kind) {
      case TokenKind::Import: return Import();
      case TokenKind::Const: return Const();
      case TokenKind::Enum: return Enum();
      case TokenKind::Var: return Global();
      case TokenKind::Table: return Table();
      case TokenKind::Func:
      case TokenKind::Proc: return Routine();
      case TokenKind::Class: return Class();
      case TokenKind::Callback: return Callback();
      default:
        Expected("a declaration (import, const, enum, var, table, func, proc, class or callback)");
    }
  }

  void Import() {
    ImportDecl decl{Next().at, {}};
    // Just the path text is stored; the parser does not open the imported file.
    decl.path = Expect(TokenKind::String).text;
    Expect(TokenKind::Semicolon);
    module_.imports.push_back(std::move(decl));
  }

  void Const() {
    ConstDecl decl;
    decl.at = Next().at;
    decl.type = TypeRef();
    decl.name = ExpectName("a constant name");
    Expect(TokenKind::Equal);
    decl.value = Expression();
    Expect(TokenKind::Semicolon);
    module_.consts.push_back(std::move(decl));
  }

  void Enum() {
    EnumDecl decl;
    decl.at = Next().at;
    decl.name = ExpectName("an enum name");
    Expect(TokenKind::LeftBrace);
    // The list may be empty and may have a comma after its last member. A member without '=' keeps
    // a null value.
    while (!At(TokenKind::RightBrace)) {
      EnumMemberDecl member;
      member.at = Peek().at;
      member.name = ExpectName("an enum member name");
      if (Accept(TokenKind::Equal)) member.value = Expression();
      decl.members.push_back(std::move(member));
      if (!Accept(TokenKind::Comma)) break;
    }
    Expect(TokenKind::RightBrace);
    Accept(TokenKind::Semicolon);
    module_.enums.push_back(std::move(decl));
  }

  void Global() {
    GlobalDecl decl;
    decl.at = Next().at;
    decl.type = TypeRef();
    // The brackets follow the type, as in "var int[4] name". Their presence also decides the
    // initialiser: an array takes a braced list, a scalar a single expression.
    const bool isArray = Accept(TokenKind::LeftBracket);
    if (isArray) {
      decl.size = Expression();
      Expect(TokenKind::RightBracket);
    }
    decl.name = ExpectName("a variable name");
    if (Accept(TokenKind::Equal)) {
      if (isArray) {
        decl.elements = BracedList();
      } else {
        decl.value = Expression();
      }
    }
    Expect(TokenKind::Semicolon);
    module_.globals.push_back(std::move(decl));
  }

  void Table() {
    TableDecl decl;
    decl.at = Next().at;
    const bool rowsOfColumns = At(TokenKind::LeftParen);
    decl.columns = Columns();
    decl.name = ExpectName("a table name");
    Expect(TokenKind::Equal);
    Expect(TokenKind::LeftBrace);
    while (!At(TokenKind::RightBrace)) {
      if (rowsOfColumns) {
        Expect(TokenKind::LeftParen);
        std::vector<ExprPtr> row;
        do {
          row.push_back(Expression());
        } while (Accept(TokenKind::Comma));
        Expect(TokenKind::RightParen);
        decl.rows.push_back(std::move(row));
      } else {
        std::vector<ExprPtr> row;
        row.push_back(Expression());
        decl.rows.push_back(std::move(row));
      }
      if (!Accept(TokenKind::Comma)) break;
    }
    Expect(TokenKind::RightBrace);
    Expect(TokenKind::Semicolon);
    module_.tables.push_back(std::move(decl));
  }

  void Routine() {
    RoutineDecl decl;
    // Peeked because the keyword itself is consumed on the next line, where its kind tells func
    // from proc.
    decl.at = Peek().at;
    decl.isFunc = Next().kind == TokenKind::Func;
    if (decl.isFunc) decl.result = TypeRef();
    decl.name = ExpectName("a routine name");
    Expect(TokenKind::LeftParen);
    decl.params = ParamList(TokenKind::RightParen, "a parameter");
    Expect(TokenKind::RightParen);
    if (!At(TokenKind::LeftBrace)) Expected("'{'");
    decl.body = Block();
    module_.routines.push_back(std::move(decl));
  }

  void Class() {
    ClassDecl decl;
    decl.at = Next().at;
    decl.name = ExpectName("a class name");
    // The index is optional; without '=' the expression stays null.
    if (Accept(TokenKind::Equal)) decl.index = Expression();
    Expect(TokenKind::LeftBrace);
    while (!Accept(TokenKind::RightBrace)) decl.messages.push_back(Message());
    Accept(TokenKind::Semicolon);
    module_.classes.push_back(std::move(decl));
  }

  MessageDecl Message() {
    MessageDecl decl;
    decl.at = Peek().at;
    if (At(TokenKind::Func)) {
      Next();
      decl.isFunc = true;
      decl.result = TypeRef();
    } else if (!Accept(TokenKind::Proc)) {
      // This also ends the loop in Class when the input runs out before the closing brace, since
      // End is neither keyword.
      Expected("'func', 'proc' or '}'");
    }
    decl.name = ExpectName("a message name");
    Expect(TokenKind::LeftParen);
    decl.params = ParamList(TokenKind::RightParen, "a parameter");
    Expect(TokenKind::RightParen);
    Expect(TokenKind::Equal);
    decl.number = Expression();
    decl.noReturn = Accept(TokenKind::NoReturn);
    Expect(TokenKind::Semicolon);
    return decl;
  }

  void Callback() {
    CallbackDecl decl;
    decl.at = Next().at;
    decl.name = ExpectName("a callback kind name");
    Expect(TokenKind::LeftParen);
    decl.params = ParamList(TokenKind::RightParen, "a parameter");
    Expect(TokenKind::RightParen);
    Expect(TokenKind::Semicolon);
    module_.callbacks.push_back(std::move(decl));
  }

  // Columns hold no table type, which also keeps the parser from recursing on nested ones.
  std::vector<ParamDecl> ParamList(TokenKind close, const std::string& what,
                                   bool columns = false) {
    std::vector<ParamDecl> params;
    if (At(close)) return params;
    do {
      ParamDecl param;
      param.at = Peek().at;
      param.type = columns ? ScalarType() : TypeRef();
      param.name = ExpectName(what + " name");
      params.push_back(std::move(param));
    } while (Accept(TokenKind::Comma));
    return params;
  }

  // The row of a table: (type name, ...) for rows of named columns, or one type for a plain
  // table, whose single column has no name.
  std::vector<ParamDecl> Columns() {
    if (!Accept(TokenKind::LeftParen)) return {ParamDecl{Peek().at, ScalarType(), ""}};
    std::vector<ParamDecl> columns = ParamList(TokenKind::RightParen, "a column", true);
    Expect(TokenKind::RightParen);
    return columns;
  }

  TypeName TypeRef() {
    if (!At(TokenKind::Table)) return ScalarType();
    TypeName type;
    type.at = Next().at;
    type.name = "table";
    type.columns = Columns();
    return type;
  }

  // Any type but a table type.
  TypeName ScalarType() {
    TypeName type;
    type.at = Peek().at;
    if (Accept(TokenKind::Routine)) {
      type.name = "routine";
      Expect(TokenKind::Less);
      type.kind = ExpectName("a callback kind");
      Expect(TokenKind::Greater);
      return type;
    }
    type.name = ExpectName("a type");
    return type;
  }

  std::vector<ExprPtr> BracedList() {
    std::vector<ExprPtr> items;
    Expect(TokenKind::LeftBrace);
    while (!At(TokenKind::RightBrace)) {
      items.push_back(Expression());
      if (!Accept(TokenKind::Comma)) break;
    }
    Expect(TokenKind::RightBrace);
    return items;
  }

  // --- statements

  StmtPtr Block() {
    auto block = std::make_unique<Stmt>(StmtKind::Block, Expect(TokenKind::LeftBrace).at);
    while (!At(TokenKind::RightBrace)) {
      // Without this test a missing brace would be reported by Statement as a missing expression.
      if (At(TokenKind::End)) Expected("'}'");
      block->body.push_back(Statement());
    }
    block->closing = Next().at;
    return block;
  }

  StmtPtr Statement() {
    // Lives until the statement is fully parsed, so the count covers everything inside it. A
    // routine's outermost block is not counted, as Routine calls Block directly.
    const Nesting nesting(*this, statementNesting_, kMaxStatementNesting);
    switch (Peek().kind) {
      case TokenKind::LeftBrace: return Block();
      case TokenKind::Var: {
        // LocalDecl leaves the semicolon to its caller because For uses it too, and there the
        // semicolon belongs to the loop header.
        StmtPtr decl = LocalDecl();
        Expect(TokenKind::Semicolon);
        return decl;
      }
      case TokenKind::If: return If();
      case TokenKind::While: return While();
      case TokenKind::For: return For();
      case TokenKind::Switch: return Switch();
      case TokenKind::Break:
      case TokenKind::Continue: {
        const Token token = Next();
        Expect(TokenKind::Semicolon);
        return std::make_unique<Stmt>(
            token.kind == TokenKind::Break ? StmtKind::Break : StmtKind::Continue, token.at);
      }
      case TokenKind::Return: {
        auto stmt = std::make_unique<Stmt>(StmtKind::Return, Next().at);
        // A bare return leaves the value null. Whether the routine should return one is not
        // decided here.
        if (!At(TokenKind::Semicolon)) stmt->value = Expression();
        Expect(TokenKind::Semicolon);
        return stmt;
      }
      default: {
        StmtPtr stmt = Simple();
        Expect(TokenKind::Semicolon);
        return stmt;
      }
    }
  }

  StmtPtr LocalDecl() {
    auto stmt = std::make_unique<Stmt>(StmtKind::Var, Expect(TokenKind::Var).at);
    stmt->varType = TypeRef();
    stmt->varName = ExpectName("a variable name");
    if (Accept(TokenKind::Equal)) stmt->value = Expression();
    return stmt;
  }

  StmtPtr If() {
    auto stmt = std::make_unique<Stmt>(StmtKind::If, Next().at);
    stmt->value = Condition();
    stmt->then = Statement();
    // An else goes to the nearest open if: in "if (a) if (b) x(); else y();" the inner call takes
    // it first. Each "else if" is a Statement inside the previous one and so uses up one more
    // nesting level.
    if (Accept(TokenKind::Else)) stmt->otherwise = Statement();
    return stmt;
  }

  StmtPtr While() {
    auto stmt = std::make_unique<Stmt>(StmtKind::While, Next().at);
    stmt->value = Condition();
    stmt->then = Statement();
    return stmt;
  }

  StmtPtr For() {
    auto stmt = std::make_unique<Stmt>(StmtKind::For, Next().at);
    Expect(TokenKind::LeftParen);
    // All three header parts may be left out, each leaving its field null, but both semicolons are
    // required: "for (;;)" parses.
    if (!At(TokenKind::Semicolon)) stmt->init = At(TokenKind::Var) ? LocalDecl() : Simple();
    Expect(TokenKind::Semicolon);
    if (!At(TokenKind::Semicolon)) stmt->value = Expression();
    Expect(TokenKind::Semicolon);
    if (!At(TokenKind::RightParen)) stmt->step = Simple();
    Expect(TokenKind::RightParen);
    stmt->then = Statement();
    return stmt;
  }

  StmtPtr Switch() {
    auto stmt = std::make_unique<Stmt>(StmtKind::Switch, Next().at);
    stmt->value = Condition();
    Expect(TokenKind::LeftBrace);
    while (!Accept(TokenKind::RightBrace)) {
      SwitchCase branch;
      branch.at = Peek().at;
      if (Accept(TokenKind::Case)) {
        // One branch can list several values, as in "case 1, 2:". A default branch is the one
        // whose values stay empty.
        do {
          branch.values.push_back(Expression());
        } while (Accept(TokenKind::Comma));
      } else if (!Accept(TokenKind::Default)) {
        Expected("'case', 'default' or '}'");
      }
      Expect(TokenKind::Colon);
      // A branch has no braces of its own; its body runs to the next label or the closing brace,
      // neither of which is consumed here.
      while (!At(TokenKind::Case) && !At(TokenKind::Default) && !At(TokenKind::RightBrace)) {
        if (At(TokenKind::End)) Expected("'}'");
        branch.body.push_back(Statement());
      }
      stmt->cases.push_back(std::move(branch));
    }
    return stmt;
  }

  ExprPtr Condition() {
    Expect(TokenKind::LeftParen);
    ExprPtr condition = Expression();
    Expect(TokenKind::RightParen);
    return condition;
  }

  // An assignment, an increment or a call or send whose result is not used.
  StmtPtr Simple() {
    const SourceLocation at = Peek().at;
    // The target is read as an ordinary expression first. Assignment operators have precedence 0,
    // so Binary stops in front of them. Assignments are therefore not expressions: in "a = b = 1;"
    // the second '=' meets a caller that expects a semicolon.
    ExprPtr expr = Expression();
    switch (Peek().kind) {
      case TokenKind::Equal:
      case TokenKind::PlusEqual:
      case TokenKind::MinusEqual:
      case TokenKind::StarEqual:
      case TokenKind::SlashEqual:
      case TokenKind::PercentEqual:
      case TokenKind::AmpersandEqual:
      case TokenKind::PipeEqual:
      case TokenKind::CaretEqual:
      case TokenKind::ShiftLeftEqual:
      case TokenKind::ShiftRightEqual: {
        auto stmt = std::make_unique<Stmt>(StmtKind::Assign, Peek().at);
        stmt->op = Next().kind;
        stmt->target = std::move(expr);
        stmt->value = Expression();
        return stmt;
      }
      case TokenKind::PlusPlus:
      case TokenKind::MinusMinus: {
        auto stmt = std::make_unique<Stmt>(StmtKind::Increment, Peek().at);
        stmt->op = Next().kind;
        stmt->target = std::move(expr);
        return stmt;
      }
      default:
        // Only the topmost node counts: "a + f();" is refused because it is a Binary, while
        // "(f());" passes, since parentheses leave no node behind.
        if (expr->kind != ExprKind::Call && expr->kind != ExprKind::Send)
          sources_.Fail(at, "expected a statement (an assignment, a call or a message)");
        auto stmt = std::make_unique<Stmt>(StmtKind::Expression, at);
        stmt->value = std::move(expr);
        return stmt;
    }
  }

  // --- expressions, by precedence from the loosest

  ExprPtr Expression() { return Binary(0); }

  // A higher number binds tighter, and 0 means the token is no binary operator, which ends the
  // expression. As in C, "a & b == c" groups as a & (b == c), because 5 is below 6.
  static int Precedence(TokenKind kind) {
    switch (kind) {
      case TokenKind::OrOr: return 1;
      case TokenKind::AndAnd: return 2;
      case TokenKind::Pipe: return 3;
      case TokenKind::Caret: return 4;
      case TokenKind::Ampersand: return 5;
      case TokenKind::EqualEqual:
      case TokenKind::BangEqual: return 6;
      case TokenKind::Less:
      case TokenKind::LessEqual:
      case TokenKind::Greater:
      case TokenKind::GreaterEqual: return 7;
      case TokenKind::ShiftLeft:
      case TokenKind::ShiftRight: return 8;
      case TokenKind::Plus:
      case TokenKind::Minus: return 9;
      case TokenKind::Star:
      case TokenKind::Slash:
      case TokenKind::Percent: return 10;
      default: return 0;
    }
  }

  // Operators of one level group to the left.
  ExprPtr Binary(int weakest) {
    ExprPtr left = Unary();
    for (;;) {
      const int precedence = Precedence(Peek().kind);
      // Takes only operators that bind tighter than the one the caller is working on. In "a - b *
      // c - d" the first minus calls Binary(9), which reads b, accepts '*' (10 > 9) and stops at
      // the second minus (9 <= 9). The outer loop then takes that minus with a - b * c as its left
      // side. Using '<' instead would group equal operators to the right.
      if (precedence == 0 || precedence <= weakest) return left;
      const Token op = Next();
      auto binary = std::make_unique<Expr>(ExprKind::Binary, op.at);
      binary->op = op.kind;
      binary->left = std::move(left);
      binary->right = Binary(precedence);
      left = Composite(std::move(binary));
    }
  }

  ExprPtr Unary() {
    switch (Peek().kind) {
      case TokenKind::Minus:
        // A minus directly before a decimal literal is part of it, so that -2147483648 can be
        // written although 2147483648 is out of range.
        if (Peek(1).kind == TokenKind::Integer && Peek(1).text.empty()) {
          // Reached only where an operand starts: in "a -5" Binary has already taken the minus as
          // a subtraction. Hexadecimal literals carry the text "$" and go on to the unary case.
          const Token minus = Next();
          auto literal = std::make_unique<Expr>(ExprKind::Integer, minus.at);
          // The token's value has 64 bits, so 2147483648 can be negated, and this path does not go
          // through the range check in Primary.
          literal->value = -Next().value;
          return Postfix(std::move(literal));
        }
        [[fallthrough]];
      case TokenKind::Bang:
      case TokenKind::Tilde: {
        // Composite checks the depth only once the operand is complete. A long run of prefixes
        // recurses before that, so it has to be counted on the way in.
        const Nesting nesting = NestedExpression();
        const Token op = Next();
        auto unary = std::make_unique<Expr>(ExprKind::Unary, op.at);
        unary->op = op.kind;
        // The recursion ends in Postfix, so a prefix applies after any suffixes: "-a.b" is -(a.b).
        unary->left = Unary();
        return Composite(std::move(unary));
      }
      // At the start of an operand '&' names a routine; between operands Binary reads it as an
      // operator. The reference takes no suffix, as Postfix is not called.
      case TokenKind::Ampersand: {
        auto ref = std::make_unique<Expr>(ExprKind::RoutineRef, Next().at);
        ref->text = ExpectName("a routine name after '&'");
        return ref;
      }
      default: return Postfix(Primary());
    }
  }

  // Each round wraps what has been built so far, so "a.b[1].c(2)" becomes a Send of c to an Index
  // of the Member b of a.
  ExprPtr Postfix(ExprPtr expr) {
    for (;;) {
      if (At(TokenKind::LeftBracket)) {
        auto index = std::make_unique<Expr>(ExprKind::Index, Next().at);
        index->left = std::move(expr);
        const Nesting nesting = NestedExpression();
        index->right = Expression();
        Expect(TokenKind::RightBracket);
        expr = Composite(std::move(index));
      } else if (At(TokenKind::Dot)) {
        Next();
        // Copied before ExpectName consumes it, since that returns only the text and the node
        // needs the location. The token after the name then tells a message send from a member
        // access.
        const Token name = Peek();
        const std::string member = ExpectName("a member or message name after '.'");
        if (At(TokenKind::LeftParen)) {
          auto send = std::make_unique<Expr>(ExprKind::Send, name.at);
          send->text = member;
          send->left = std::move(expr);
          send->args = Arguments();
          expr = Composite(std::move(send));
        } else {
          auto access = std::make_unique<Expr>(ExprKind::Member, name.at);
          access->text = member;
          access->left = std::move(expr);
          expr = Composite(std::move(access));
        }
      } else {
        return expr;
      }
    }
  }

  std::vector<ExprPtr> Arguments() {
    // Argument lists count as nesting because f(f(f(...))) recurses without any parenthesised
    // Primary.
    const Nesting nesting = NestedExpression();
    std::vector<ExprPtr> args;
    Expect(TokenKind::LeftParen);
    if (Accept(TokenKind::RightParen)) return args;
    do {
      args.push_back(Expression());
    } while (Accept(TokenKind::Comma));
    Expect(TokenKind::RightParen);
    return args;
  }

  ExprPtr Primary() {
    const Token token = Peek();
    switch (token.kind) {
      case TokenKind::Integer: {
        Next();
        // The limit applies to decimal literals only. Hexadecimal ones may use all 32 bits, so
        // 4294967295 is accepted when written in hexadecimal.
        if (token.text.empty() && token.value > 2147483647)
          sources_.Fail(token.at, "integer literal out of range");
        auto expr = std::make_unique<Expr>(ExprKind::Integer, token.at);
        expr->value = token.value;
        return expr;
      }
      case TokenKind::String: {
        Next();
        auto expr = std::make_unique<Expr>(ExprKind::String, token.at);
        expr->text = token.text;
        // Adjacent literals join, so long texts can be split over lines.
        while (At(TokenKind::String)) expr->text += Next().text;
        return expr;
      }
      case TokenKind::True:
      case TokenKind::False: {
        Next();
        auto expr = std::make_unique<Expr>(ExprKind::Boolean, token.at);
        expr->value = token.kind == TokenKind::True ? 1 : 0;
        return expr;
      }
      case TokenKind::Null: Next(); return std::make_unique<Expr>(ExprKind::Null, token.at);
      case TokenKind::Identifier: {
        Next();
        // Only a name directly followed by '(' forms a Call; "(f)(1)" does not.
        if (At(TokenKind::LeftParen)) {
          auto call = std::make_unique<Expr>(ExprKind::Call, token.at);
          call->text = token.text;
          call->args = Arguments();
          return Composite(std::move(call));
        }
        auto name = std::make_unique<Expr>(ExprKind::Name, token.at);
        name->text = token.text;
        return name;
      }
      case TokenKind::LeftParen: {
        // Parentheses add no node and so no tree depth. This count is what bounds "((((...))))".
        const Nesting nesting = NestedExpression();
        Next();
        ExprPtr inner = Expression();
        Expect(TokenKind::RightParen);
        return inner;
      }
      default: Expected("an expression");
    }
  }

  // Held by reference, so the SourceSet must outlive the parser.
  const SourceSet& sources_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  // Expressions contain no statements, so this is back at zero whenever a new statement begins.
  int expressionNesting_ = 0;
  int statementNesting_ = 0;
  ModuleAst module_;
};

}  // namespace

// The Parser lives for this call only. On an error the CompileError passes through and no partial
// module is returned.
ModuleAst Parse(const SourceSet& sources, int file) { return Parser(sources, file).Run(); }

}  // namespace vxc
