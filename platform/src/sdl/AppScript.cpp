/*
 * Turns the text of a test script into a list of events sorted by frame. A line holds a frame
 * number and an event, such as "12 mouse down 0 40 30"; '#' starts a comment, and blank lines are
 * skipped. parseAppScript cuts the text into lines, splitWords cuts a line into words, and
 * parseEvent checks those with the help of parseNumber. The first bad line ends the parse, and the
 * caller gets its number and a reason.
 */
#include "plat/AppScript.h"

#include <algorithm>
#include <limits>

namespace plat {

namespace {

// The words are views into the line, so they are valid only as long as the script's text. A
// carriage return counts as a blank, which lets files with CRLF line ends parse like any others.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t' || line[k] == '\r')) ++k;
    size_t start = k;
    while (k < line.size() && line[k] != ' ' && line[k] != '\t' && line[k] != '\r') ++k;
    if (k > start) words.push_back(line.substr(start, k - start));
  }
  return words;
}

// A whole word as a number in [low, high]: an optional "-", then decimal digits or 0x and hex digits.
bool parseNumber(std::string_view word, int64_t low, int64_t high, int64_t& out) {
  bool negative = false;
  if (!word.empty() && word[0] == '-') {
    negative = true;
    word.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required so that a digit follows the prefix. A bare "0x" stays
  // decimal and fails at the 'x'. "-0x10" loses its sign, then its prefix, and gives -16.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  if (word.empty()) return false;
  int64_t value = 0;
  for (char c : word) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    value = value * base + digit;
    // Checking after each digit keeps a long word from overflowing: the value is at most 2^40
    // before a step, and 16 times that is still far inside 64 bits.
    if (value > (int64_t(1) << 40)) return false;  // far beyond every field's range
  }
  if (negative) value = -value;
  if (value < low || value > high) return false;
  // Written only on success, so a failed call leaves the caller's value as it was.
  out = value;
  return true;
}

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Parses the words after the frame number into an event; "" on success, else the reason.
std::string parseEvent(const std::vector<std::string_view>& w, AppEvent& e) {
  // The number lambda indexes w directly, so each branch must check the word count before it reads
  // a number.
  auto count = [&](size_t n) { return w.size() == n; };
  auto number = [&](size_t index, int64_t low, int64_t high, const char* what, int64_t& out) -> std::string {
    if (parseNumber(w[index], low, high, out)) return "";
    return std::string("bad ") + what + " \"" + std::string(w[index]) + "\"";
  };
  std::string err;
  int64_t a = 0, b = 0, c = 0, d = 0;
  // Needs at least two words, the frame number and the verb; parseAppScript makes sure of that.
  const std::string_view verb = w[1];
  const std::string_view action = w.size() > 2 ? w[2] : std::string_view();

  // A known verb and action with a wrong word count get the usage text, while "key press 5"
  // matches no branch and ends as unknown event "key press".
  if (verb == "key" && (action == "down" || action == "up")) {
    if (!count(4)) return "expected \"key down|up CODE\"";
    if (!(err = number(3, 1, 255, "key code", a)).empty()) return err;
    e.kind = action == "down" ? AppEventKind::KeyDown : AppEventKind::KeyUp;
    e.keyCode = uint8_t(a);
  } else if (verb == "char") {
    if (!count(3)) return "expected \"char UNIT\"";
    // The value is one UTF-16 unit: "char 0x41" gives 'A', and a character beyond 0xFFFF takes two
    // lines, one for each surrogate.
    if (!(err = number(2, 1, 0xFFFF, "character", a)).empty()) return err;
    e.kind = AppEventKind::Character;
    e.character = char16_t(a);
  } else if (verb == "mouse" && action == "move") {
    if (!count(5)) return "expected \"mouse move X Y\"";
    if (!(err = number(3, kInt32Min, kInt32Max, "x", a)).empty()) return err;
    if (!(err = number(4, kInt32Min, kInt32Max, "y", b)).empty()) return err;
    e.kind = AppEventKind::MouseMove;
    e.x = int32_t(a);
    e.y = int32_t(b);
  } else if (verb == "mouse" && (action == "down" || action == "up")) {
    if (!count(6)) return "expected \"mouse down|up BUTTON X Y\"";
    if (!(err = number(3, 0, 2, "button", a)).empty()) return err;
    if (!(err = number(4, kInt32Min, kInt32Max, "x", b)).empty()) return err;
    if (!(err = number(5, kInt32Min, kInt32Max, "y", c)).empty()) return err;
    e.kind = action == "down" ? AppEventKind::MouseDown : AppEventKind::MouseUp;
    e.button = int32_t(a);
    e.x = int32_t(b);
    e.y = int32_t(c);
  } else if (verb == "wheel") {
    if (!count(3)) return "expected \"wheel DELTA\"";
    if (!(err = number(2, kInt32Min, kInt32Max, "wheel delta", a)).empty()) return err;
    e.kind = AppEventKind::MouseWheel;
    e.wheelDelta = int32_t(a);
  } else if (verb == "touch" && (action == "down" || action == "move" || action == "up")) {
    if (!count(6)) return "expected \"touch down|move|up ID X Y\"";
    // Scripted ids and positions are stored as written; the pixel scaling that App.cpp applies to
    // real fingers does not happen here.
    if (!(err = number(3, 0, kInt32Max, "contact id", d)).empty()) return err;
    if (!(err = number(4, kInt32Min, kInt32Max, "x", a)).empty()) return err;
    if (!(err = number(5, kInt32Min, kInt32Max, "y", b)).empty()) return err;
    if (action == "down") {
      e.kind = AppEventKind::TouchDown;
      e.touch.flags = TouchFlag::Down;
    } else if (action == "move") {
      e.kind = AppEventKind::TouchMove;
      e.touch.flags = TouchFlag::Move;
    } else {
      e.kind = AppEventKind::TouchUp;
      e.touch.flags = TouchFlag::Up;
    }
    e.touch.id = uint32_t(d);
    e.touch.x = int32_t(a);
    e.touch.y = int32_t(b);
  } else if (verb == "joy") {
    // The joystick number comes before the control's name, so the verb alone selects this branch.
    // "joy 2 axis y -500" gives joystick 2, control 1 and value -500.
    const std::string_view control = w.size() > 3 ? w[3] : std::string_view();
    if (control == "axis") {
      if (!count(6) || (w[4] != "x" && w[4] != "y")) return "expected \"joy N axis x|y VALUE\"";
      if (!(err = number(2, 1, 4, "joystick", a)).empty()) return err;
      if (!(err = number(5, -32768, 32767, "axis value", b)).empty()) return err;
      e.kind = AppEventKind::JoystickAxis;
      e.joystickControl = w[4] == "x" ? 0 : 1;
      e.joystickValue = int32_t(b);
    } else if (control == "button") {
      if (!count(6) || (w[5] != "down" && w[5] != "up")) return "expected \"joy N button B down|up\"";
      if (!(err = number(2, 1, 4, "joystick", a)).empty()) return err;
      if (!(err = number(4, 0, 31, "button", b)).empty()) return err;
      e.kind = w[5] == "down" ? AppEventKind::JoystickButtonDown : AppEventKind::JoystickButtonUp;
      e.joystickControl = int32_t(b);
    } else {
      return "expected \"joy N axis x|y VALUE\" or \"joy N button B down|up\"";
    }
    // Both kinds of control have put the checked joystick number, 1 to 4, into a.
    e.joystick = int32_t(a);
  } else if (verb == "focus" && (action == "lost" || action == "gained")) {
    if (!count(3)) return "expected \"focus lost|gained\"";
    e.kind = action == "lost" ? AppEventKind::FocusLost : AppEventKind::FocusGained;
  } else if (verb == "close") {
    if (!count(2)) return "expected \"close\"";
    e.kind = AppEventKind::Close;
  } else {
    return "unknown event \"" + std::string(verb) + (action.empty() ? "" : " " + std::string(action)) + "\"";
  }
  return "";
}

} // namespace

// Returns false with error filled in at the first bad line. The results are collected in a local
// list, so events changes only when the whole text is good.
bool parseAppScript(std::string_view text, std::vector<ScriptedEvent>& events, ScriptError& error) {
  std::vector<ScriptedEvent> parsed;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // If the last line has no line break, this goes one past the end of the text, which also ends
    // the loop.
    pos = end + 1;
    // Comment and blank lines are counted too, so that the number in an error matches what an
    // editor shows.
    ++lineNumber;

    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;

    auto fail = [&](std::string message) {
      error.line = lineNumber;
      error.message = std::move(message);
      return false;
    };
    int64_t frame = 0;
    if (!parseNumber(words[0], 1, std::numeric_limits<uint32_t>::max(), frame))
      return fail("bad frame number \"" + std::string(words[0]) + "\"");
    if (words.size() < 2) return fail("missing event");
    ScriptedEvent item;
    item.frame = uint32_t(frame);
    if (std::string reason = parseEvent(words, item.event); !reason.empty()) return fail(reason);
    parsed.push_back(item);
  }
  // Lines may be written in any order, but beginAppFrame needs ascending frames. The sort must be
  // stable: if frame 10 has "key down 30" before "key up 30", they have to stay in that order.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptedEvent& l, const ScriptedEvent& r) { return l.frame < r.frame; });
  events = std::move(parsed);
  return true;
}

} // namespace plat
