#include <cstdlib>

#include "platform/keys/send_keys.h"
#include "platform/text/ansi_text.h"

namespace plat {
namespace {

constexpr int kMaxRepeat = 10000;

struct Named {
  std::string_view name;
  NamedKey key;
};

constexpr Named kNamedKeys[] = {
    {"BACKSPACE", NamedKey::Backspace},
    {"BS", NamedKey::Backspace},
    {"BKSP", NamedKey::Backspace},
    {"BREAK", NamedKey::Break},
    {"CAPSLOCK", NamedKey::CapsLock},
    {"DELETE", NamedKey::Delete},
    {"DEL", NamedKey::Delete},
    {"DOWN", NamedKey::Down},
    {"END", NamedKey::End},
    {"ENTER", NamedKey::Enter},
    {"ESC", NamedKey::Escape},
    {"HELP", NamedKey::Help},
    {"HOME", NamedKey::Home},
    {"INSERT", NamedKey::Insert},
    {"INS", NamedKey::Insert},
    {"LEFT", NamedKey::Left},
    {"NUMLOCK", NamedKey::NumLock},
    {"PGDN", NamedKey::PageDown},
    {"PGUP", NamedKey::PageUp},
    {"PRTSC", NamedKey::PrintScreen},
    {"RIGHT", NamedKey::Right},
    {"SCROLLLOCK", NamedKey::ScrollLock},
    {"TAB", NamedKey::Tab},
    {"UP", NamedKey::Up},
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class Parser {
 public:
  explicit Parser(std::string_view keys) : keys_(keys) {}

  std::vector<KeyStroke> Parse() {
    Sequence(false, {});
    return strokes_;
  }

 private:
  [[noreturn]] void Fail() const { throw ESendKeysError(keys_); }

  // Keys up to the end, or up to the ")" that closes a group.
  void Sequence(bool group, Modifiers outer) {
    // Modifiers for the next key, which fall back to those of the enclosing group after it. In
    // "^(a+b)c" a gets Ctrl, b gets Ctrl and Shift, and c gets neither.
    Modifiers pending = outer;
    while (at_ < keys_.size()) {
      const char c = keys_[at_++];
      switch (c) {
        // The continue skips the reset below the switch, so modifiers add up: "^+a" is a with Ctrl
        // and Shift.
        case '+': pending.shift = true; continue;
        case '^': pending.ctrl = true; continue;
        case '%': pending.alt = true; continue;
        case '~': Emit({NamedKey::Enter}, pending); break;
        case '(': Sequence(true, pending); break;
        case ')':
          if (!group) Fail();
          return;
        case '{': Braced(pending); break;
        case '}': Fail();
        default: Emit(Character(c), pending); break;
      }
      pending = outer;
    }
    if (group) Fail();
  }

  void Braced(Modifiers modifiers) {
    // "{}}" names the closing brace itself.
    size_t close = keys_.find('}', at_ + 1);
    if (close == std::string_view::npos) Fail();
    std::string_view inside = keys_.substr(at_, close - at_);
    at_ = close + 1;
    int repeat = 1;
    const size_t blank = inside.rfind(' ');
    // A space in first place is the key itself, so "{ }" is one space, while "{LEFT 3}" splits
    // into LEFT and 3.
    if (blank != std::string_view::npos && blank > 0) {
      const std::string count(inside.substr(blank + 1));
      char* end = nullptr;
      const long value = std::strtol(count.c_str(), &end, 10);
      // strtol turns empty text into 0, so that is tested apart; a count too large for a long
      // comes back as LONG_MAX and fails the upper limit. A count of 0 passes and emits nothing.
      if (count.empty() || *end != '\0' || value < 0 || value > kMaxRepeat) Fail();
      repeat = static_cast<int>(value);
      inside = inside.substr(0, blank);
    }
    const KeyStroke stroke = NamedStroke(inside);
    for (int i = 0; i < repeat; ++i) Emit(stroke, modifiers);
  }

  KeyStroke NamedStroke(std::string_view name) const {
    if (name.size() == 1) return Character(name[0]);
    for (const Named& named : kNamedKeys) {
      if (AnsiSameText(named.name, name)) return {named.key};
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
      const std::string digits(name.substr(1));
      char* end = nullptr;
      const long number = std::strtol(digits.c_str(), &end, 10);
      if (*end == '\0' && number >= 1 && number <= 16)
        return {NamedKey::Function, 0, static_cast<int>(number)};
    }
    Fail();
  }

  static KeyStroke Character(char c) {
    KeyStroke stroke;
    stroke.character = c;
    stroke.shift = c >= 'A' && c <= 'Z';
    return stroke;
  }

  void Emit(KeyStroke stroke, Modifiers modifiers) {
    // Shift may already be set by an upper-case letter, so it is merged; Ctrl and Alt come from
    // the modifiers alone.
    stroke.shift = stroke.shift || modifiers.shift;
    stroke.ctrl = modifiers.ctrl;
    stroke.alt = modifiers.alt;
    strokes_.push_back(stroke);
  }

  std::string_view keys_;
  size_t at_ = 0;
  std::vector<KeyStroke> strokes_;
};

}  // namespace

ESendKeysError::ESendKeysError(std::string_view keys)
    : ka::Exception(std::string(kInvalidKeysText) + "\"" + std::string(keys) + "\"") {}

std::vector<KeyStroke> ParseSendKeys(std::string_view keys) { return Parser(keys).Parse(); }

}  // namespace plat
