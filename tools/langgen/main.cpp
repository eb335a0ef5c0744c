// langgen: the built-in language table, generated from its source table.
//
//   langgen TSV RULES TABLE.cpp            writes the table's source
//   langgen --check TSV RULES TABLE.cpp    fails (status 1) when TABLE.cpp is not
//                                          what the first form would write
//
// Both forms fail (status 1) first when the TSV breaks one of its rules. The
// build runs the second form on data/lang_en.tsv, data/lang_rules.tsv and
// project_qel/src/language/LanguageTable.cpp. After changing the TSV or the
// rules, run the first form from the source folder with the tool of a build
// folder:
//   build/ci/bin/langgen data/lang_en.tsv data/lang_rules.tsv project_qel/src/language/LanguageTable.cpp
//
// The TSV has one line per key index from 0 to 1650, in order: the index, a tab,
// the key's name (empty for an index without a key), a tab, the English text.
// A text is printable ASCII; every other character, the backslash included, is
// written as \uXXXX (a character beyond U+FFFF as two such escapes, its UTF-16
// pair). An index without a key has the empty text.
//
// RULES has one line per key with rules of its own (lines starting with '#'
// are comments): the key's name, a tab, the conversion specifiers its text is
// formatted with, separated by blanks, or "-" for a text that is never
// formatted, a tab, and the number of '|' line breaks in its text or "-".
//
// The checks, each reported with the line's number, the texts' with the key:
// - the indices are complete and in order, every line has three fields;
// - names are unique, of A-Z, 0-9 and '_', at most 42 characters;
// - the keyboard keys (indices 14 to 157) are named DIK_ and a key code's name;
// - every U+001E (a colour mark) is followed by "{", six lower-case
//   hexadecimal digits and "}";
// - the texts of keys 0 to 454 hold neither "%" nor "|";
// - a formatted key's specifiers are its rule's, in order; in any other text
//   from key 455 on a per-cent sign is plain text and followed by a blank;
// - a key with a break count holds that many '|';
// - the texts of keys 690 to 1079 hold no '|';
// - every key from 1080 on has a text.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/FormatSpecifiers.h"

namespace {

constexpr int kKeys = 1651;
constexpr int kFirstKeyboardKey = 14;
constexpr int kKeyboardKeys = 144;
constexpr int kLastKeyWithoutPlaceholders = 454;
constexpr int kFirstKeyWithoutBreaks = 690;
constexpr int kLastKeyWithoutBreaks = 1079;
constexpr int kFirstKeyWithText = 1080;
constexpr size_t kMaxNameLength = 42;
constexpr char16_t kColourMark = 0x1E;

struct Row {
  std::string name;
  std::u16string text;
};

struct Rule {
  bool bFormatted = false;
  std::vector<std::u16string> specifiers;
  int breaks = -1;  // -1: any number
};
using Rules = std::map<std::string, Rule>;

bool fail(int line, const std::string& message) {
  std::cerr << "langgen: line " << line << ": " << message << "\n";
  return false;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool decodeText(int line, const std::string& field, std::u16string& text) {
  for (size_t k = 0; k < field.size();) {
    const unsigned char c = static_cast<unsigned char>(field[k]);
    if (c == '\\') {
      if (k + 6 > field.size() || field[k + 1] != 'u') return fail(line, "a backslash that is not \\uXXXX");
      int value = 0;
      for (size_t d = 2; d < 6; ++d) {
        const int h = hexValue(field[k + d]);
        if (h < 0) return fail(line, "a backslash that is not \\uXXXX");
        value = value * 16 + h;
      }
      text.push_back(char16_t(value));
      k += 6;
    } else if (c >= 0x20 && c < 0x7F) {
      text.push_back(char16_t(c));
      ++k;
    } else {
      return fail(line, "a character outside printable ASCII that is not escaped");
    }
  }
  for (size_t k = 0; k < text.size(); ++k) {
    if (isHighSurrogate(text[k]) && k + 1 < text.size() && isLowSurrogate(text[k + 1])) {
      ++k;
    } else if (isSurrogate(text[k])) {
      return fail(line, "a surrogate escape that is not half of a pair");
    }
  }
  return true;
}

bool isLowerHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string ascii(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += (c >= 0x20 && c < 0x7F) ? char(c) : '?';
  return out;
}

// Every broken rule of one row's text, each as a message.
std::vector<std::string> textProblems(int index, const Row& row, const Rules& rules) {
  std::vector<std::string> problems;
  const std::u16string& text = row.text;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != kColourMark) continue;
    bool ok = k + 9 <= text.size() && text[k + 1] == u'{' && text[k + 8] == u'}';
    for (size_t d = 2; ok && d < 8; ++d) ok = isLowerHex(text[k + d]);
    if (!ok) {
      problems.push_back("a colour mark that is not followed by {rrggbb} in lower-case hexadecimal");
      break;
    }
  }
  if (index <= kLastKeyWithoutPlaceholders) {
    if (text.find_first_of(u"%|") != std::u16string::npos) problems.push_back("a text of keys 0 to 454 holds '%' or '|'");
    return problems;
  }
  const auto found = rules.find(row.name);
  const Rule* rule = found == rules.end() ? nullptr : &found->second;
  if (rule && rule->bFormatted) {
    std::vector<std::u16string> specifiers;
    for (std::u16string_view s : formatSpecifiersOf(text)) specifiers.emplace_back(s);
    if (specifiers != rule->specifiers) {
      std::string listed, held;
      for (const auto& s : rule->specifiers) listed += " " + ascii(s);
      for (const auto& s : specifiers) held += " " + ascii(s);
      problems.push_back("the conversion specifiers are" + (held.empty() ? std::string(" none") : held) +
                         ", not" + (listed.empty() ? std::string(" none") : listed));
    }
  } else {
    for (size_t k = text.find(u'%'); k != std::u16string::npos; k = text.find(u'%', k + 1)) {
      if (k + 1 >= text.size() || text[k + 1] != u' ') {
        problems.push_back("a per-cent sign not followed by a blank in a text that is never formatted");
        break;
      }
    }
  }
  const int breaks = int(std::count(text.begin(), text.end(), u'|'));
  if (rule && rule->breaks >= 0 && breaks != rule->breaks)
    problems.push_back(std::to_string(breaks) + " line breaks, not " + std::to_string(rule->breaks));
  if (index >= kFirstKeyWithoutBreaks && index <= kLastKeyWithoutBreaks && breaks > 0)
    problems.push_back("a text of keys 690 to 1079 holds '|'");
  if (index >= kFirstKeyWithText && !row.name.empty() && text.empty()) problems.push_back("an empty text");
  return problems;
}

bool checkName(int line, const std::string& name, std::set<std::string>& seen) {
  if (name.empty()) return true;
  if (name.size() > kMaxNameLength) return fail(line, "a name longer than 42 characters");
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return fail(line, "a name with a character other than A-Z, 0-9 and '_'");
  }
  if (!seen.insert(name).second) return fail(line, "the name " + name + " twice");
  return true;
}

bool readTable(const std::string& path, std::vector<Row>& rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "langgen: cannot read " << path << "\n";
    return false;
  }
  std::set<std::string> names;
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    ++line;
    const int index = line - 1;
    if (index >= kKeys) return fail(line, "more lines than the 1651 key indices");
    const size_t tab1 = lineText.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? tab1 : lineText.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || lineText.find('\t', tab2 + 1) != std::string::npos)
      return fail(line, "not three fields separated by tabs");
    if (lineText.substr(0, tab1) != std::to_string(index))
      return fail(line, "the index is not " + std::to_string(index));
    Row row;
    row.name = lineText.substr(tab1 + 1, tab2 - tab1 - 1);
    if (!checkName(line, row.name, names)) return false;
    if (!decodeText(line, lineText.substr(tab2 + 1), row.text)) return false;
    if (row.name.empty() && !row.text.empty()) return fail(line, "a text for an index without a key");
    if (index >= kFirstKeyboardKey && index < kFirstKeyboardKey + kKeyboardKeys &&
        (row.name.size() <= 4 || row.name.compare(0, 4, "DIK_") != 0))
      return fail(line, "a keyboard key whose name does not begin with DIK_");
    rows.push_back(std::move(row));
  }
  if (int(rows.size()) != kKeys) return fail(line, "fewer lines than the 1651 key indices");
  return true;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

bool failRules(int line, const std::string& message) {
  std::cerr << "langgen: rules line " << line << ": " << message << "\n";
  return false;
}

// The rules of the keys that have their own, by name; every name must be a key.
bool readRules(const std::string& path, const std::vector<Row>& rows, Rules& rules) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "langgen: cannot read " << path << "\n";
    return false;
  }
  std::set<std::string> names;
  for (const Row& row : rows)
    if (!row.name.empty()) names.insert(row.name);
  std::string lineText;
  for (int line = 1; std::getline(in, lineText); ++line) {
    if (lineText.empty() || lineText[0] == '#') continue;
    const std::vector<std::string> fields = splitTabs(lineText);
    if (fields.size() != 3) return failRules(line, "not three fields separated by tabs");
    if (!names.count(fields[0])) return failRules(line, "no key is named " + fields[0]);
    Rule rule;
    if (fields[1] != "-") {
      rule.bFormatted = true;
      std::istringstream list(fields[1]);
      for (std::string specifier; list >> specifier;) {
        const std::u16string s = u16(specifier);
        const auto parsed = formatSpecifiersOf(s);
        if (parsed.size() != 1 || parsed[0] != s) return failRules(line, "'" + specifier + "' is not one specifier");
        rule.specifiers.push_back(s);
      }
      if (rule.specifiers.empty()) return failRules(line, "a formatted key without specifiers");
    }
    if (fields[2] != "-") {
      const std::string& n = fields[2];
      if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos)
        return failRules(line, "the break count is not a number");
      rule.breaks = std::stoi(n);
    }
    if (!rules.emplace(fields[0], rule).second) return failRules(line, "the key " + fields[0] + " twice");
  }
  return true;
}

// Checks every row's text; reports each broken rule with the line and the key.
bool validate(const std::vector<Row>& rows, const Rules& rules) {
  bool ok = true;
  for (size_t k = 0; k < rows.size(); ++k) {
    for (const std::string& problem : textProblems(int(k), rows[k], rules)) {
      std::cerr << "langgen: line " << k + 1 << ": " << (rows[k].name.empty() ? "(no key)" : rows[k].name) << ": "
                << problem << "\n";
      ok = false;
    }
  }
  return ok;
}

// A C++ literal of the text, readable where the text is ASCII. Octal escapes
// stop after three digits, so the character after one is never taken into it.
std::string literalOf(const std::u16string& text) {
  std::string out = "u\"";
  char buffer[16];
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c < 0xA0) {
      std::snprintf(buffer, sizeof buffer, "\\%03o", unsigned(c));
      out += buffer;
    } else if (isHighSurrogate(c)) {
      const uint32_t point = 0x10000u + ((uint32_t(c) - 0xD800u) << 10) + (uint32_t(text[k + 1]) - 0xDC00u);
      std::snprintf(buffer, sizeof buffer, "\\U%08X", unsigned(point));
      out += buffer;
      ++k;
    } else {
      std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
      out += buffer;
    }
  }
  return out + "\"";
}

std::string generate(const std::vector<Row>& rows, const Rules& rules) {
  std::ostringstream out;
  out << "// The built-in language table: every key's name and English text and the\n"
         "// keyboard keys' codes. Generated by tools/langgen from data/lang_en.tsv;\n"
         "// change the TSV and run the generator, never this file.\n"
         "\n"
         "#include \"language/LanguageTable.h\"\n"
         "\n"
         "#include \"plat/KeyCodes.h\"\n"
         "\n"
         "namespace {\n"
         "\n";
  // One constant per distinct text, in the order of first use; the empty text is the table's own.
  std::map<std::u16string, std::string> constants;
  constants[u""] = "LanguageTable::emptyText";
  for (const Row& row : rows) {
    if (constants.count(row.text)) continue;
    const std::string name = "t" + std::to_string(constants.size());
    constants[row.text] = name;
    out << "constexpr char16_t " << name << "[] = " << literalOf(row.text) << ";\n";
  }
  out << "\n"
         "} // namespace\n"
         "\n"
         "const LanguageTable::Key LanguageTable::keys[LanguageTable::KEYS] = {\n";
  for (size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    out << "    {" << (row.name.empty() ? std::string("nullptr") : "u\"" + row.name + "\"") << ", "
        << constants[row.text] << "},  // " << k << "\n";
  }
  out << "};\n"
         "\n"
         "const uint8_t LanguageTable::keyboardCodes[LanguageTable::KEYBOARD_KEYS] = {\n";
  for (int k = 0; k < kKeyboardKeys; ++k)
    out << "    plat::KEY_" << rows[size_t(kFirstKeyboardKey + k)].name.substr(4) << ",\n";
  out << "};\n";
  std::vector<size_t> formatted;
  for (size_t k = 0; k < rows.size(); ++k) {
    const auto found = rules.find(rows[k].name);
    if (found != rules.end() && found->second.bFormatted) formatted.push_back(k);
  }
  out << "\n"
         "const int32_t LanguageTable::FORMAT_KEY_COUNT = "
      << formatted.size()
      << ";\n"
         "\n"
         "const int32_t LanguageTable::formatKeys[] = {\n";
  for (size_t k : formatted) out << "    " << k << ",  // " << rows[k].name << "\n";
  out << "};\n";
  return out.str();
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

int usage() {
  std::cerr << "usage: langgen [--check] TSV RULES TABLE.cpp\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool bCheck = !args.empty() && args[0] == "--check";
  if (bCheck) args.erase(args.begin());
  if (args.size() != 3) return usage();

  std::vector<Row> rows;
  Rules rules;
  if (!readTable(args[0], rows) || !readRules(args[1], rows, rules) || !validate(rows, rules)) return 1;
  const std::string source = generate(rows, rules);
  const std::string& tablePath = args[2];

  if (bCheck) {
    std::string existing;
    if (!readFile(tablePath, existing) || existing != source) {
      std::cerr << "langgen: " << tablePath << " is not the table of " << args[0] << " and " << args[1]
                << "; regenerate it with: langgen " << args[0] << " " << args[1] << " " << tablePath << "\n";
      return 1;
    }
    return 0;
  }
  std::ofstream out(tablePath, std::ios::binary | std::ios::trunc);
  out << source;
  out.flush();
  if (!out) {
    std::cerr << "langgen: cannot write " << tablePath << "\n";
    return 1;
  }
  return 0;
}
