// Compile errors: each names the file, line and column and what was expected or is wrong.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

// Small faulty sources are compiled and the complete error text is compared, position included, so
// wording and column are both fixed by these tests. The table holds faults that fit in a line or
// two, grouped by the stage or rule that finds them. Separate tests follow for sources that must
// be generated, such as deep nesting, and for faults of the program as a whole, which call Compile
// directly with a reader that supplies the text from memory. Long but legal input is tried too, so
// that the depth limit does not reject ordinary code.
struct ErrorCase {
  const char* name;
  // Line and column are counted from 1 in this text, so an edit that shifts characters also
  // changes the expected position.
  const char* source;
  // The whole message, compared for equality. A source with several faults has to produce this one
  // first.
  const char* error;
};

const ErrorCase kErrors[] = {
    // syntax
    {"MissingSemicolon", "proc m() { sys.msgBox(\"a\") }", "snippet.vxs:1:28: expected ';'"},
    {"MissingExpression", "func int f() { return 1 + ; }",
     "snippet.vxs:1:27: expected an expression"},
    {"NotADeclaration", "x = 1;",
     "snippet.vxs:1:1: expected a declaration (import, const, enum, var, table, func, proc, class "
     "or callback)"},
    {"ExpressionWithoutEffect", "proc m() { 1 + 2; }",
     "snippet.vxs:1:12: expected a statement (an assignment, a call or a message)"},
    {"UnclosedBlock", "proc main() { if (true) {", "snippet.vxs:1:26: expected '}'"},
    {"UnterminatedString", "const str s = \"abc;", "snippet.vxs:1:15: unterminated string literal"},
    {"UnknownEscape", "const str s = \"a\\q\";", "snippet.vxs:1:17: unknown escape \\q"},
    {"NulEscape", "const str s = \"a\\x00\";",
     "snippet.vxs:1:17: \\x00 in a string literal: literals end at a NUL byte"},
    {"Utf8InALiteral", "const str s = \"caf\xC3\xA9\";",
     "snippet.vxs:1:19: UTF-8 sequence in a string literal: source files are Windows-1252 (write "
     "\\xNN)"},
    {"DecimalOutOfRange", "const int k = 2147483648;",
     "snippet.vxs:1:15: integer literal out of range"},
    {"HexTooLong", "const int k = $123456789;",
     "snippet.vxs:1:15: hexadecimal literal longer than 8 digits"},
    {"UnterminatedComment", "/* open", "snippet.vxs:1:1: unterminated comment"},
    {"StrayCharacter", "proc m() { # }", "snippet.vxs:1:12: unexpected character '#'"},
    // names
    {"UnknownName", "func int f() { return missing; }", "snippet.vxs:1:23: unknown name 'missing'"},
    {"UnknownRoutine", "proc m() { missing(); }", "snippet.vxs:1:12: unknown routine 'missing'"},
    {"UnknownType", "var Sprit s;", "snippet.vxs:1:5: unknown type 'Sprit'"},
    {"UnknownMessage", "proc m() { var Sprite s; s.setLeftt(1); }",
     "snippet.vxs:1:28: class Sprite has no message 'setLeftt'"},
    {"GetterWithoutParentheses", "func int f(Sprite s) { return s.getLeft; }",
     "snippet.vxs:1:33: expected '(' after message name 'getLeft'"},
    {"DeclaredTwice", "var int a;\nproc a() {}",
     "snippet.vxs:2:1: 'a' is already declared at snippet.vxs:1:1"},
    {"LocalDeclaredTwice", "proc m() { var int a; { var int a; } }",
     "snippet.vxs:1:25: 'a' is already declared in this routine"},
    {"ReservedName", "var int len;", "snippet.vxs:1:1: 'len' is a reserved name"},
    {"StringClassAsAType", "var String s;",
     "snippet.vxs:1:5: String objects are the values of type str: write str"},
    {"MainWithParameters", "proc main(int a) {}",
     "snippet.vxs:1:1: main must be declared as 'proc main()'"},
    {"ImportOfAMissingFile", "import \"nowhere.vxs\";", "snippet.vxs:1:1: cannot read nowhere.vxs"},
    {"ConstantDependsOnItself", "const int a = b;\nconst int b = a + 1;",
     "snippet.vxs:2:15: constant 'a' depends on itself"},
    // arity
    {"RoutineArity", "func int f(int a, int b) { return a; }\nfunc int g() { return f(1); }",
     "snippet.vxs:2:23: wrong number of arguments to 'f': expected 2, got 1"},
    {"MessageArity", "proc m() { sys.msgBox(\"a\", \"b\"); }",
     "snippet.vxs:1:16: wrong number of arguments to 'System.msgBox': expected 1, got 2"},
    {"BuiltinArity", "proc m() { destroy(); }",
     "snippet.vxs:1:12: 'destroy' takes one argument, not 0"},
    // kinds
    {"StrForInt", "proc m() { sys.intToStr(\"5\"); }",
     "snippet.vxs:1:25: argument 1 (n) of 'System.intToStr' must be int, not str"},
    {"IntForStr", "proc m() { sys.msgBox(5); }",
     "snippet.vxs:1:23: argument 1 (text) of 'System.msgBox' must be str, not int"},
    {"HandleOfAnotherClass", "proc m() { var Timer t; sys.spritesOverlap(t, t); }",
     "snippet.vxs:1:44: argument 1 (a) of 'System.spritesOverlap' must be Sprite, not Timer"},
    {"IntCondition", "proc m() { if (1) {} }",
     "snippet.vxs:1:16: a condition must be bool, not int"},
    {"StrPlusInt", "func str f() { return \"a\" + 1; }",
     "snippet.vxs:1:27: '+' joins two strs, not str and int"},
    {"BitwiseOnBool", "func int f(int a) { return a & 4 == 0; }",
     "snippet.vxs:1:32: an operand of '&' must be int, not bool"},
    {"CompareHandles", "func bool f(Sprite s, Timer t) { return s == t; }",
     "snippet.vxs:1:43: cannot compare Sprite with Timer"},
    {"OrderOfBools", "func bool f(bool a) { return a < a; }",
     "snippet.vxs:1:32: '<' compares two ints or two strs, not bool and bool"},
    {"MessageToAnInt", "proc m() { var int i; i.setLeft(1); }",
     "snippet.vxs:1:23: messages are sent to objects, not to int"},
    {"ResultOfAProcedure", "proc p() {}\nfunc int f() { return p(); }",
     "snippet.vxs:2:23: the result of 'f' must be int, not no value"},
    {"AssignToAConstant", "const int k = 1;\nproc m() { k = 2; }",
     "snippet.vxs:2:12: expected a variable or an array element to assign to"},
    {"AssignToATable", "table int t = { 1 };\nproc m() { t[0] = 2; }",
     "snippet.vxs:2:13: expected a variable or an array element to assign to"},
    {"ConstantIndexOutOfRange", "var int[3] a;\nfunc int f() { return a[3]; }",
     "snippet.vxs:2:25: index 3 is outside 'a' (0 to 2)"},
    {"ConstantDivisionByZero", "const int k = 1 / (2 - 2);",
     "snippet.vxs:1:17: division by zero in a constant expression"},
    {"NonConstantInitialValue", "var int a;\nvar int b = a;",
     "snippet.vxs:2:13: variable 'a' is not a constant"},
    {"ArrayTooLarge", "var int[$7FFFFFFF] a;",
     "snippet.vxs:1:9: an array has 1 to 1048576 elements"},
    {"EmptyArray", "var int[0] a;", "snippet.vxs:1:9: an array has 1 to 1048576 elements"},
    {"TableRowWidth", "table (int a, int b) t = { (1, 2), (3) };",
     "snippet.vxs:1:37: a row of table 't' has 2 values, not 1"},
    // table parameters
    {"TableOfAnotherRowShape",
     "table int t = { 1 };\nproc p(table (str a, int b) rows) {}\nproc m() { p(t); }",
     "snippet.vxs:3:14: argument 1 (rows) of 'p' must be table (str, int), not table (int)"},
    {"ColumnsOfAnotherKind",
     "table (str a, routine<Value> b) t = { (\"x\", null) };\n"
     "proc p(table (str a, routine<SpriteEvent> b) rows) {}\nproc m() { p(t); }",
     "snippet.vxs:3:14: argument 1 (rows) of 'p' must be table (str, routine<SpriteEvent>), not "
     "table (str, routine<Value>)"},
    {"NoTableForATableParameter", "proc p(table int values) {}\nproc m() { p(5); }",
     "snippet.vxs:2:14: argument 1 (values) of 'p' must be table (int), not int"},
    {"ATableForAnInt", "table int t = { 1 };\nproc p(int n) {}\nproc m() { p(t); }",
     "snippet.vxs:3:14: argument 1 (n) of 'p' must be int, not table (int)"},
    {"ATableToAMessage", "table str t = { \"a\" };\nproc m() { sys.msgBox(t); }",
     "snippet.vxs:2:23: argument 1 (text) of 'System.msgBox' must be str, not table (str)"},
    {"TableParameterWithoutIndex", "proc p(table int values) { var int x = values; }",
     "snippet.vxs:1:40: table 'values' needs an index"},
    {"UnknownColumnOfATableParameter", "func int f(table (int a) rows) { return rows[0].b; }",
     "snippet.vxs:1:49: table rows has no column 'b'"},
    {"TableLocal", "proc m() { var table int t; }",
     "snippet.vxs:1:16: a table type is only for a routine's parameters"},
    {"TableResult", "func table int f() { return 0; }",
     "snippet.vxs:1:6: a table type is only for a routine's parameters"},
    {"TableInACallbackKind", "callback Rows(table int rows);",
     "snippet.vxs:1:15: a table type is only for a routine's parameters"},
    {"TableOfTables", "proc p(table (table int inner) rows) {}",
     "snippet.vxs:1:15: expected a type"},
    // returns and reachability
    {"MissingReturn", "func int f(int a) {\n  if (a > 0) return 1;\n}",
     "snippet.vxs:3:1: missing return at the end of function 'f'"},
    {"MissingReturnAfterLoopWithBreak", "func int f() {\n  while (true) { break; }\n}",
     "snippet.vxs:3:1: missing return at the end of function 'f'"},
    {"ReturnValueFromAProcedure", "proc p() { return 1; }",
     "snippet.vxs:1:19: procedure 'p' returns no value"},
    {"ReturnWithoutValue", "func int f() { return; }",
     "snippet.vxs:1:16: function 'f' must return int"},
    {"UnreachableStatement", "func int f() { return 1; return 2; }",
     "snippet.vxs:1:26: unreachable statement"},
    {"BreakOutsideALoop", "proc p() { break; }",
     "snippet.vxs:1:12: break outside a loop or switch"},
    {"ContinueInASwitchOutsideALoop", "proc p(int a) { switch (a) { case 1: continue; } }",
     "snippet.vxs:1:38: continue outside a loop"},
    // switch
    {"DuplicateCase", "proc p(int a) { switch (a) { case 1: p(0); case 2, 1: p(0); } }",
     "snippet.vxs:1:52: case value is already listed in this switch"},
    {"EmptyCase", "proc p(int a) { switch (a) { case 1: case 2: p(0); } }",
     "snippet.vxs:1:30: empty case: cases do not fall through, so list the values together: case "
     "a, b:"},
    {"CaseOfTheWrongKind", "proc p(str a) { switch (a) { case 1: p(\"\"); } }",
     "snippet.vxs:1:35: a case value must be str, not int"},
    {"NonConstantCase", "proc p(int a, int b) { switch (a) { case b: p(0, 0); } }",
     "snippet.vxs:1:42: unknown name 'b'"},
    {"SwitchOnBool", "proc p(bool a) { switch (a) { default: p(a); } }",
     "snippet.vxs:1:26: switch takes an int or a str, not bool"},
};

class CompileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrorTest, NamesThePlaceAndTheFault) {
  // An empty result means that the source compiled, which is a failure for every row since each
  // expects a message.
  EXPECT_EQ(CompileErrorOf(GetParam().source), GetParam().error);
}

// The rows' names become test names, so a failing run names the fault concerned; two rows with one
// name would be rejected by the test framework.
INSTANTIATE_TEST_SUITE_P(Errors, CompileErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The checker and the code generator walk the tree recursively, so the parser bounds its depth.
TEST(CompileErrors, NestingIsBounded) {
  // The opening text takes 22 columns, so the first parenthesis stands at column 23 and column 279
  // is the 257th. An expression may therefore hold 256 parentheses inside each other, and the
  // error comes at the first one beyond that.
  const std::string deepParentheses =
      "func int f() { return " + std::string(300, '(') + "1" + std::string(300, ')') + "; }";
  EXPECT_EQ(CompileErrorOf(deepParentheses), "snippet.vxs:1:279: nested too deeply");
  // A sum without parentheses nests as well, because each further + takes the whole sum so far as
  // its left operand. The n-th + stands at column 4n + 21, so column 1045 is the 256th.
  std::string longSum = "func int f() { return 0";
  for (int i = 0; i < 300; ++i) longSum += " + 1";
  EXPECT_EQ(CompileErrorOf(longSum + "; }"), "snippet.vxs:1:1045: nested too deeply");
  // Blocks have a higher limit than expressions. The first brace, the routine's body, stands at
  // column 10, so column 1011 is the 1002nd brace.
  std::string deepBlocks = "proc m() " + std::string(1100, '{') + std::string(1100, '}');
  EXPECT_EQ(CompileErrorOf(deepBlocks), "snippet.vxs:1:1011: nested too deeply");
}

TEST(CompileErrors, LongElseIfChainsCompile) {
  // The chain has 300 branches, more than the depth at which a sum or parentheses are refused
  // above, and must still compile.
  std::string chain = "func int f(int x) {\n";
  // Every branch but the first begins with else, which makes this one statement instead of 300
  // separate ones.
  for (int i = 0; i < 300; ++i)
    chain += "  " + std::string(i ? "else " : "") + "if (x == " + std::to_string(i) + ") return " +
             std::to_string(i * 2) + ";\n";
  SnippetWorld world(chain + "  return -1;\n}");
  ASSERT_TRUE(world.Compiled());
  // 299 is the last branch and returns 299 * 2 = 598, so the whole chain is walked; 300 matches no
  // branch and falls through to the final return.
  EXPECT_EQ(world.CallFunction("f", {299}), 598);
  EXPECT_EQ(world.CallFunction("f", {300}), -1);
}

TEST(CompileErrors, AProgramNeedsMain) {
  CompileInput input;
  input.files = {"only.vxs"};
  // Answers any path with the same text, so the file named above need not exist on disk.
  input.reader = [](const std::string&) -> std::optional<std::string> { return "var int x;"; };
  try {
    Compile(input);
    // Reached only when Compile returns normally; without it, a program accepted by mistake would
    // pass the test.
    ADD_FAILURE() << "compiled without main";
  } catch (const CompileError& error) {
    // The message carries no file or line, since something absent from the whole program has no
    // place in it.
    EXPECT_STREQ(error.what(), "the program has no routine 'proc main()'");
  }
}

// Messages are checked against the protocol: an image built without its String class cannot
// hold str values.
TEST(CompileErrors, StringsNeedTheProtocolsStringClass) {
  CompileInput input;
  // The protocol file is left out of the inputs, so no String class is declared for the str
  // variable.
  input.files = {"alone.vxs"};
  input.reader = [](const std::string&) -> std::optional<std::string> {
    // main is present so that the compiler cannot stop at the missing routine tested above.
    return "var str s = \"x\";\nproc main() {}";
  };
  try {
    Compile(input);
    ADD_FAILURE() << "compiled without a String class";
  } catch (const CompileError& error) {
    // Looks only for the declaration the message must mention, which leaves the rest of the
    // wording free to change; the full text is printed if it is not found.
    EXPECT_NE(std::string(error.what()).find("class String = 0"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace vxc::test
