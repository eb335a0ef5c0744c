// langgen: the built-in language table, generated from its source table.
//
//   langgen TSV TABLE.cpp            writes the table's source
//   langgen --check TSV TABLE.cpp    fails (status 1) when TABLE.cpp is not what
//                                    the first form would write
//
// The build runs the second form on data/lang_en.tsv and
// project_qel/src/language/LanguageTable.cpp. After changing the TSV, run the
// first form from the source folder with the tool of a build folder:
//   build/ci/bin/langgen data/lang_en.tsv project_qel/src/language/LanguageTable.cpp
//
// The TSV has one line per key index from 0 to 1650, in order: the index, a tab,
// the key's name (empty for an index without a key), a tab, the English text.
// A text is printable ASCII; every other character, the backslash included, is
// written as \uXXXX (a character beyond U+FFFF as two such escapes, its UTF-16
// pair). An index without a key has the empty text.
//
// The checks, each reported with the line's number:
// - the indices are complete and in order, every line has three fields;
// - names are unique, of A-Z, 0-9 and '_', at most 42 characters;
// - every U+001E (a colour mark) is followed by "{", six lower-case
//   hexadecimal digits and "}";
// - the texts of keys 0 to 454 hold neither "%" nor "|";
// - the keyboard keys (indices 14 to 157) are named DIK_ and a key code's name.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 1651;
constexpr int kFirstKeyboardKey = 14;
constexpr int kKeyboardKeys = 144;
constexpr int kLastKeyWithoutPlaceholders = 454;
constexpr size_t kMaxNameLength = 42;
constexpr char16_t kColourMark = 0x1E;

struct Row {
  std::string name;
  std::u16string text;
};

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

bool checkText(int line, int index, const std::u16string& text) {
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != kColourMark) continue;
    bool ok = k + 9 <= text.size() && text[k + 1] == u'{' && text[k + 8] == u'}';
    for (size_t d = 2; ok && d < 8; ++d) ok = isLowerHex(text[k + d]);
    if (!ok) return fail(line, "a colour mark that is not followed by {rrggbb} in lower-case hexadecimal");
  }
  if (index <= kLastKeyWithoutPlaceholders && text.find_first_of(u"%|") != std::u16string::npos)
    return fail(line, "a text of keys 0 to 454 holds '%' or '|'");
  return true;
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
    if (!checkText(line, index, row.text)) return false;
    if (index >= kFirstKeyboardKey && index < kFirstKeyboardKey + kKeyboardKeys &&
        (row.name.size() <= 4 || row.name.compare(0, 4, "DIK_") != 0))
      return fail(line, "a keyboard key whose name does not begin with DIK_");
    rows.push_back(std::move(row));
  }
  if (int(rows.size()) != kKeys) return fail(line, "fewer lines than the 1651 key indices");
  return true;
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

std::string generate(const std::vector<Row>& rows) {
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
  std::cerr << "usage: langgen [--check] TSV TABLE.cpp\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool bCheck = !args.empty() && args[0] == "--check";
  if (bCheck) args.erase(args.begin());
  if (args.size() != 2) return usage();

  std::vector<Row> rows;
  if (!readTable(args[0], rows)) return 1;
  const std::string source = generate(rows);

  if (bCheck) {
    std::string existing;
    if (!readFile(args[1], existing) || existing != source) {
      std::cerr << "langgen: " << args[1] << " is not the table of " << args[0]
                << "; regenerate it with: langgen " << args[0] << " " << args[1] << "\n";
      return 1;
    }
    return 0;
  }
  std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
  out << source;
  out.flush();
  if (!out) {
    std::cerr << "langgen: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}
