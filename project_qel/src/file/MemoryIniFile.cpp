/*
 * Keeps INI text as a two-level hash table of strings. parse fills the table and save writes it
 * back in sorted order; nothing else here touches the disk after construction. The typed setters
 * format their value and go through setString, and the typed getters convert the stored text again
 * at each call. The read functions combine the two: they store a missing default first, then
 * return what its text converts back to.
 */
#include "file/MemoryIniFile.h"

#include <algorithm>
#include <vector>

#include "base/DataBuffer.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "plat/FileIO.h"

namespace {
// Table entries in the order of their names, so that a saved file is the same
// for the same contents.
template <class Map>
std::vector<const typename Map::value_type*> sortedByName(const Map& map) {
  // The pointers refer to the map's own elements, so the map must outlive the result and lose no
  // entry while the result is in use.
  std::vector<const typename Map::value_type*> items;
  items.reserve(map.size());
  for (const auto& item : map) items.push_back(&item);
  std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
  return items;
}
} // namespace

MemoryIniFile::MemoryIniFile(const UString& fileName) : fileName(fileName) {
  FileManager* files = FileManager::current();
  QEL_ASSERT(files);
  // For a missing file the table stays empty but fileName is already set, so a later save can
  // create the file.
  if (!files->exists(fileName)) return;
  MemoryFile file(fileName, 0);
  parse(file.block);
}

MemoryIniFile::MemoryIniFile(const DataBuffer& text) { parse(text); }

void MemoryIniFile::parse(const DataBuffer& text) {
  UString current;
  for (UString line : split(decodeReplyText(text))) {
    trim(line);
    if (line.empty()) continue;
    // The first equals sign splits the line, so a value may contain more of them: a=b=c gives key
    // a and value b=c. Only the whole line was trimmed; blanks next to the sign stay in the key
    // and the value.
    const size_t sign = line.find(u'=');
    if (sign == UString::npos) {
      // Whatever has no equals sign counts as a heading, and its first and last characters are
      // dropped unseen: [Video] selects Video. One or two characters select the section with the
      // empty name, which also receives pairs that come before the first heading.
      current = line.size() <= 2 ? UString() : line.substr(1, line.size() - 2);
      continue;
    }
    // The section is created here with its first pair, so a heading with nothing under it adds
    // none. Values already in the table, from an earlier parse or a setter, are kept as well.
    sections[current].try_emplace(line.substr(0, sign), line.substr(sign + 1));
  }
}

bool MemoryIniFile::save() {
  File out(fileName, File::MODE_REPLACE);
  if (out.bOpen) {
    static const uint8_t kMark[3] = {0xEF, 0xBB, 0xBF};
    out.write(kMark, sizeof(kMark));
    for (const auto* s : sortedByName(sections)) {
      // Joined here, not formatted: the formatter cuts texts at 65,535 characters.
      out.writeLine(u"[" + s->first + u"]");
      for (const auto* pair : sortedByName(s->second)) out.writeLine(pair->first + u"=" + pair->second);
      out.writeLine(UString());
    }
    // A failed open and a failed commit both end in the one warning below.
    if (out.commit()) return true;
  }
  QEL_LOG(u"Warning: could not save %s (errno %d:%s).", fileName, out.errorNumber(),
          plat::errorText(out.errorNumber()));
  return false;
}

MemoryIniFile::Section& MemoryIniFile::section(const UString& name) { return sections[name]; }

// Looks up without operator[], which would insert what is missing. The pointer leads into the
// table and is valid until that key is erased, which setString does even when it replaces a value.
const UString* MemoryIniFile::find(const UString& sectionName, const UString& key) const {
  const auto s = sections.find(sectionName);
  if (s == sections.end()) return nullptr;
  const auto found = s->second.find(key);
  return found == s->second.end() ? nullptr : &found->second;
}

bool MemoryIniFile::hasKey(const UString& sectionName, const UString& key) const {
  return find(sectionName, key) != nullptr;
}

UString MemoryIniFile::getString(const UString& sectionName, const UString& key) const {
  const UString* value = find(sectionName, key);
  // This must not return, because the next line dereferences the pointer.
  if (!value) QEL_FATAL(u"Key '%s' could not be found in section '%s'.", key, sectionName);
  return *value;
}

int MemoryIniFile::getInt(const UString& sectionName, const UString& key) const {
  return parseInt(getString(sectionName, key));
}

double MemoryIniFile::getDouble(const UString& sectionName, const UString& key) const {
  return parseDouble(getString(sectionName, key));
}

bool MemoryIniFile::getBool(const UString& sectionName, const UString& key) const {
  const UString value = getString(sectionName, key);
  return !value.empty() && value[0] == u'Y';
}

void MemoryIniFile::setString(const UString& sectionName, const UString& key, const UString& value) {
  Section& s = section(sectionName);
  // emplace leaves an existing key alone, so the old value has to go first.
  s.erase(key);
  s.emplace(key, value);
}

void MemoryIniFile::setInt(int value, const UString& sectionName, const UString& key) {
  setString(sectionName, key, formatString(u"%d", value));
}

void MemoryIniFile::setDouble(double value, const UString& sectionName, const UString& key) {
  // Values are rounded to eight decimals: 0.123456789 is stored as 0.12345679, and 0.000000001 as
  // 0.00000000.
  setString(sectionName, key, formatString(u"%.8lf", value));
}

void MemoryIniFile::setBool(bool value, const UString& sectionName, const UString& key) {
  setString(sectionName, key, value ? u"Yes" : u"No");
}

void MemoryIniFile::removeKey(const UString& sectionName, const UString& key) { section(sectionName).erase(key); }

UString MemoryIniFile::readString(const UString& sectionName, const UString& key, const UString& defaultValue) {
  // The default enters the table, so the next save also writes settings that were merely read.
  if (!hasKey(sectionName, key)) setString(sectionName, key, defaultValue);
  return getString(sectionName, key);
}

int MemoryIniFile::readInt(const UString& sectionName, const UString& key, int defaultValue) {
  if (!hasKey(sectionName, key)) setInt(defaultValue, sectionName, key);
  return getInt(sectionName, key);
}

double MemoryIniFile::readDouble(const UString& sectionName, const UString& key, double defaultValue) {
  // The default is returned after its trip through text, so the first read gives the same rounded
  // number as later ones.
  if (!hasKey(sectionName, key)) setDouble(defaultValue, sectionName, key);
  return getDouble(sectionName, key);
}

bool MemoryIniFile::readBool(const UString& sectionName, const UString& key, bool defaultValue) {
  if (!hasKey(sectionName, key)) setBool(defaultValue, sectionName, key);
  return getBool(sectionName, key);
}
