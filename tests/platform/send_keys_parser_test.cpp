/*
 * Feeds key strings to ParseSendKeys and compares the resulting strokes, order included, with
 * lists built by Char and Key. Valid strings are rows of a table that one parameterized test runs
 * through. Broken ones go through a loop that expects an ESendKeysError quoting the refused text.
 */
#include <gtest/gtest.h>

#include "platform/keys/send_keys.h"

namespace plat {
namespace {

KeyStroke Char(char c, bool shift = false, bool ctrl = false, bool alt = false) {
  KeyStroke stroke;
  stroke.character = c;
  stroke.shift = shift;
  stroke.ctrl = ctrl;
  stroke.alt = alt;
  return stroke;
}

// function is the number of a function key, such as 12 for {f12}; the rows for other named keys
// leave it 0.
KeyStroke Key(NamedKey key, bool shift = false, bool ctrl = false, bool alt = false, int function = 0) {
  KeyStroke stroke;
  stroke.key = key;
  stroke.function = function;
  stroke.shift = shift;
  stroke.ctrl = ctrl;
  stroke.alt = alt;
  return stroke;
}

struct ParseCase {
  const char* name;
  std::string keys;
  std::vector<KeyStroke> strokes;
};

class SendKeysParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SendKeysParse, GivesTheStrokesInOrder) { EXPECT_EQ(ParseSendKeys(GetParam().keys), GetParam().strokes); }

// Each row's name becomes part of a test name, so it must be unique and hold only letters, digits
// or underscores. Prefixes add up until a key or group takes them: "^%{DEL}" is one Delete with
// ctrl and alt, while "+(ab)c" shifts a and b but not c. A count of 0, as in "{x 0}", is valid and
// gives no stroke.
INSTANTIATE_TEST_SUITE_P(
    Syntax, SendKeysParse,
    ::testing::Values(
        ParseCase{"PlainCharacters", "ab 1", {Char('a'), Char('b'), Char(' '), Char('1')}},
        ParseCase{"UpperCaseLettersCarryShift", "aB", {Char('a'), Char('B', true)}},
        ParseCase{"TildeIsEnter", "x~", {Char('x'), Key(NamedKey::Enter)}},
        ParseCase{"ModifiersApplyToTheNextKeyOnly", "+a^b%cd",
                  {Char('a', true), Char('b', false, true), Char('c', false, false, true), Char('d')}},
        ParseCase{"ModifiersCombine", "^%{DEL}", {Key(NamedKey::Delete, false, true, true)}},
        ParseCase{"GroupTakesTheModifiersForAllItsKeys", "+(ab)c", {Char('a', true), Char('b', true), Char('c')}},
        ParseCase{"NamedKeysInAnyCase", "{enter}{Tab}{BS}{BKSP}{backspace}{PGDN}{f12}{F1}",
                  {Key(NamedKey::Enter), Key(NamedKey::Tab), Key(NamedKey::Backspace), Key(NamedKey::Backspace),
                   Key(NamedKey::Backspace), Key(NamedKey::PageDown), Key(NamedKey::Function, false, false, false, 12),
                   Key(NamedKey::Function, false, false, false, 1)}},
        ParseCase{"BracedSpecialCharacters", "{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}",
                  {Char('+'), Char('^'), Char('%'), Char('~'), Char('('), Char(')'), Char('{'), Char('}'), Char('['),
                   Char(']')}},
        ParseCase{"Repeats", "{a 3}{LEFT 2}{x 0}",
                  {Char('a'), Char('a'), Char('a'), Key(NamedKey::Left), Key(NamedKey::Left)}},
        ParseCase{"ModifiedRepeat", "+{UP 2}", {Key(NamedKey::Up, true), Key(NamedKey::Up, true)}},
        ParseCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SendKeysParse, BrokenSequencesAreRefusedWithTheText) {
  // Besides unbalanced braces and parentheses, the list holds numbers out of range: F0 and F17 are
  // no function keys, and the counts -1 and 10001 are refused.
  for (const std::string keys : {"{", "{}", "}", "(a", "a)", "{NOSUCHKEY}", "{F17}", "{F0}", "{a x}", "{a -1}",
                                 "{a 10001}", "{a 2"}) {
    SCOPED_TRACE(keys);
    try {
      ParseSendKeys(keys);
      ADD_FAILURE() << "accepted";
    } catch (const ESendKeysError& error) {
      // The message must repeat the whole input in quotes, not just the part that failed to parse.
      EXPECT_EQ(std::string(error.what()), std::string(kInvalidKeysText) + "\"" + keys + "\"");
    }
  }
}

}  // namespace
}  // namespace plat
