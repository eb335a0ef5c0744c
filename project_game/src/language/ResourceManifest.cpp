/*
 * Turns the manifest text into typed rows and looks them up by name. ResourceManifest::parse
 * empties the object and lends it to a ManifestParser, which splits each line into fields, picks a
 * row parser by the first field and appends the row once its checks have passed. Row order carries
 * meaning: skins and alignments attach to the last sheet, and a group needs its first member above
 * it. The first fault stores a message and a line, travels up as false and leaves the manifest
 * empty.
 */
#include "language/ResourceManifest.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "base/Format.h"
#include "base/StringUtils.h"

namespace {

// Indexed by SynthesisKind, so the order must follow the enum. A kind added there without a word
// here would leave a null entry, which kindFromName would then compare against.
constexpr const char* kKindNames[ResourceManifest::kSynthesisKindCount] = {
    "silence", "click", "pop", "beep", "shot", "sweep", "explosion", "impact",
    "pickup", "voice", "hum", "buzz", "hiss", "tune", "jingle", "wind",
};

// The largest side of a sheet and the most playbacks of one sound.
constexpr int32_t kMaxSheetSide = 65535;
constexpr int32_t kMaxPlaybacks = 5;

// The blank-separated fields of one line.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  // The fields are views into the manifest text, not copies, so they are valid only as long as
  // that text is.
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Trailing blanks end the scan with start at the end of the line; this test keeps them from
    // adding an empty field. parseLine relies on that when it reads f[0][0].
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

// The whole field must be the number: "12x" stops early and fails, and so does "+5", since
// from_chars takes no plus sign. On failure value is left as it was.
bool readInt(std::string_view field, int32_t low, int32_t high, int32_t& value) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end != field.data() + field.size() || v < low || v > high) return false;
  value = v;
  return true;
}

// Seconds: a finite decimal number, 0 or more.
bool readSeconds(std::string_view field, double& value) {
  double v = 0.0;
  // The fixed format takes no exponent, so "1e3" stops at the 'e' and fails the end test.
  // from_chars also reads "inf" and "nan", which the isfinite test turns away.
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v) || v < 0.0) return false;
  value = v;
  return true;
}

// Exactly six hex digits without a prefix, so the value cannot exceed 0xFFFFFF; "FF8000" gives
// 0xFF8000.
bool readColour(std::string_view field, uint32_t& colour) {
  if (field.size() != 6) return false;
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v, 16);
  if (ec != std::errc() || end != field.data() + field.size()) return false;
  colour = v;
  return true;
}

// The length is compared first because the subtraction would wrap for a text shorter than the
// tail. Case counts: ".OGG" does not match ".ogg".
bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

UString text16(std::string_view field) { return fromUtf8(reinterpret_cast<const uint8_t*>(field.data()), field.size()); }

// The state of one parse: the rows go into the manifest, the names into one
// name space with the line that took each.
class ManifestParser {
 public:
  explicit ManifestParser(ResourceManifest& manifest) : m_(manifest) {}

  bool parse(std::string_view text, UString& error) {
    size_t at = 0;
    // With <= an empty text still counts as one empty line, and a final newline is followed by one
    // more; both parse as blank. The loop ends because at becomes text.size() + 1 after the last
    // line.
    for (int32_t number = 1; at <= text.size(); ++number) {
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      // Accepts CR LF line ends; otherwise the CR would stick to the last field and spoil its
      // number or word.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Both start at the current line; sheetHasSkins alone moves problemLine_ back, to the line
      // of the sheet at fault.
      line_ = problemLine_ = number;
      if (!parseLine(line)) {
        error = formatString(u"line %d: %s", problemLine_, problem_);
        return false;
      }
      at = end + 1;
    }
    // The last sheet may have no later row to trigger this check, so it is made once more at the
    // end.
    if (!sheetHasSkins()) {
      error = formatString(u"line %d: %s", problemLine_, problem_);
      return false;
    }
    return true;
  }

 private:
  // Returns false so that a check can store its message and fail in one return statement.
  bool failWith(const UString& problem) {
    problem_ = problem;
    return false;
  }

  bool parseLine(std::string_view line) {
    const std::vector<std::string_view> f = fieldsOf(line);
    // A '#' marks a comment only at the start of the first field; further along a row it is
    // ordinary text.
    if (f.empty() || f[0][0] == '#') return true;
    const std::string_view kind = f[0];
    if (kind == "skin") return parseSkin(f);
    if (kind == "align") return parseAlign(f);
    // Leaves openSheet_ alone, so skins and alignments may still follow a text row.
    if (kind == "text") return true;  // the text colours on the sheet's skins: the data generator's own rows
    // Must come before openSheet_ is cleared, because the check looks at the last sheet only while
    // it is open.
    if (!sheetHasSkins()) return false;
    openSheet_ = false;  // skins and alignments belong to the sheet row right above them
    if (kind == "music") return parseMusic(f);
    if (kind == "sound") return parseSound(f);
    if (kind == "group") return parseGroup(f);
    if (kind == "sheet") return parseSheet(f);
    if (kind == "font") return parseFont(f);
    if (kind == "symbols") return parseSymbols(f);
    return failWith(formatString(u"unknown row '%s'", std::string(kind)));
  }

  // The sheet above has skins (checked when the next row or the end comes);
  // the fault names the sheet's line.
  bool sheetHasSkins() {
    if (openSheet_ && m_.sheets.back().skins.empty()) {
      problemLine_ = m_.sheets.back().line;
      return failWith(formatString(u"the sheet '%s' has no skins", m_.sheets.back().name));
    }
    return true;
  }

  // emplace leaves an existing entry alone, so on a clash it->second is the line that took the
  // name first. Rows of different kinds clash too: a sound and a sheet cannot share a name.
  bool takeName(const UString& name) {
    const auto [it, bNew] = names_.emplace(name, line_);
    if (!bNew) return failWith(formatString(u"the name '%s' is already used on line %d", name, it->second));
    return true;
  }

  bool readFile(std::string_view field, UString& file) {
    if (!endsWith(field, ".ogg")) return failWith(formatString(u"the file '%s' is not an .ogg file", std::string(field)));
    file = text16(field);
    return true;
  }

  bool readLoop(std::string_view field, int32_t& loopFlag) {
    if (!readInt(field, 0, 1, loopFlag)) return failWith(formatString(u"the loop flag '%s' is not 0 or 1", std::string(field)));
    return true;
  }

  bool readKind(std::string_view field, ResourceManifest::SynthesisKind& kind) {
    if (!ResourceManifest::kindFromName(field, kind))
      return failWith(formatString(u"unknown synthesis kind '%s'", std::string(field)));
    return true;
  }

  bool parseMusic(const std::vector<std::string_view>& f) {
    // The count includes the kind word in f[0], so four values make five fields.
    if (f.size() != 5) return failWith(u"expected music NAME FILE LOOP KIND");
    ResourceManifest::MusicRow row;
    row.name = text16(f[1]);
    row.line = line_;
    // The chain stops at the first failure, so problem_ holds the message for the leftmost bad
    // field.
    if (!readFile(f[2], row.file) || !readLoop(f[3], row.loopFlag) || !readKind(f[4], row.kind) || !takeName(row.name))
      return false;
    m_.music.push_back(std::move(row));
    return true;
  }

  bool parseSound(const std::vector<std::string_view>& f) {
    if (f.size() != 7) return failWith(u"expected sound NAME FILE LOOP PLAYBACKS INTERVAL KIND");
    ResourceManifest::SoundRow row;
    row.name = text16(f[1]);
    row.line = line_;
    if (!readFile(f[2], row.file) || !readLoop(f[3], row.loopFlag)) return false;
    if (!readInt(f[4], 1, kMaxPlaybacks, row.playbacks))
      return failWith(formatString(u"the playbacks '%s' are not 1 to %d", std::string(f[4]), kMaxPlaybacks));
    // "-" and "0" differ: "-" leaves bHasInterval false, while "0" sets it with an interval of 0
    // seconds.
    if (f[5] != "-") {
      if (!readSeconds(f[5], row.interval))
        return failWith(formatString(u"the interval '%s' is neither - nor seconds", std::string(f[5])));
      row.bHasInterval = true;
    }
    if (!readKind(f[6], row.kind) || !takeName(row.name)) return false;
    // The index is taken before the push, when size() is still the position the new row will get.
    // soundBlock thereby keeps the order in which sounds and groups alternate, which the two
    // separate vectors lose.
    m_.soundBlock.push_back({false, m_.sounds.size()});
    m_.sounds.push_back(std::move(row));
    return true;
  }

  bool parseGroup(const std::vector<std::string_view>& f) {
    if (f.size() != 4) return failWith(u"expected group NAME BASE INTERVAL");
    ResourceManifest::SoundGroupRow row;
    row.groupName = text16(f[1]);
    row.baseName = text16(f[2]);
    row.line = line_;
    if (!readSeconds(f[3], row.interval))
      return failWith(formatString(u"the interval '%s' is not seconds", std::string(f[3])));
    // Base "boom" needs a sound "boom1" on an earlier line. The other members are not looked up.
    const UString first = row.baseName + u"1";
    if (!m_.findSound(first))
      return failWith(formatString(u"the group '%s' has no member '%s' above it", row.groupName, first));
    if (!takeName(row.groupName)) return false;
    m_.soundBlock.push_back({true, m_.soundGroups.size()});
    m_.soundGroups.push_back(std::move(row));
    return true;
  }

  bool parseSheet(const std::vector<std::string_view>& f) {
    if (f.size() != 8 && f.size() != 9) return failWith(u"expected sheet NAME FILE FLAGS ARCHIVE LOOK WIDTH HEIGHT [STEP]");
    ResourceManifest::SheetRow row;
    row.name = text16(f[1]);
    row.file = text16(f[2]);
    row.line = line_;
    int32_t flags = 0;
    // Decimal only, and read as a signed number, so the top bit of the flags cannot be set and
    // "0x10" fails.
    if (!readInt(f[3], 0, INT32_MAX, flags)) return failWith(formatString(u"the flags '%s' are no number", std::string(f[3])));
    row.flags = uint32_t(flags);
    if (f[4] == "main") {
      row.archive = ResourceManifest::Archive::Main;
    } else if (f[4] == "language") {
      row.archive = ResourceManifest::Archive::Language;
    } else {
      return failWith(formatString(u"unknown archive '%s'", std::string(f[4])));
    }
    // Neither word has six hex digits, so neither can be mistaken for a colour. When a colour is
    // read, look keeps its default, Outlined.
    if (f[5] == "flags") {
      row.look = ResourceManifest::SheetLook::LanguageFlags;
    } else if (f[5] == "logo") {
      row.look = ResourceManifest::SheetLook::Logo;
    } else if (!readColour(f[5], row.colour)) {
      return failWith(formatString(u"the look '%s' is neither RRGGBB, flags nor logo", std::string(f[5])));
    }
    if (!readInt(f[6], 1, kMaxSheetSide, row.width) || !readInt(f[7], 1, kMaxSheetSide, row.height))
      return failWith(formatString(u"the size must be 1 to %d pixels each way", kMaxSheetSide));
    if (f.size() == 9) {
      if (!readInt(f[8], 1, INT32_MAX, row.step)) return failWith(formatString(u"the step '%s' is no step", std::string(f[8])));
      // Only sheets that give a step are entered, so any number of sheets may go without one and
      // keep step 0.
      const auto [it, bNew] = steps_.emplace(row.step, line_);
      if (!bNew) return failWith(formatString(u"the step %d already loads the sheet on line %d", row.step, it->second));
    }
    // The name map does not cover files, so the loop below compares the file with those of the
    // earlier sheets.
    if (!takeName(row.name)) return false;
    for (const ResourceManifest::SheetRow& other : m_.sheets)
      if (other.file == row.file) return failWith(formatString(u"the file '%s' is already a sheet on line %d", row.file, other.line));
    m_.sheets.push_back(std::move(row));
    // From here on m_.sheets.back() is the sheet that skin and align rows add to.
    openSheet_ = true;
    return true;
  }

  bool parseSkin(const std::vector<std::string_view>& f) {
    if (!openSheet_) return failWith(u"a skin without a sheet above it");
    if (f.size() != 5 && f.size() != 7) return failWith(u"expected skin LEFT TOP WIDTH HEIGHT [DX DY]");
    ResourceManifest::SheetRow& sheet = m_.sheets.back();
    ResourceManifest::SkinRow r;
    // Without DX and DY the chain ends at the field count, and the origin adjustments keep their
    // 0.
    const bool bNumbers = readInt(f[1], 0, kMaxSheetSide, r.left) && readInt(f[2], 0, kMaxSheetSide, r.top) &&
                          readInt(f[3], 1, kMaxSheetSide, r.width) && readInt(f[4], 1, kMaxSheetSide, r.height) &&
                          (f.size() == 5 || (readInt(f[5], -kMaxSheetSide, kMaxSheetSide, r.originAdjustX) &&
                                             readInt(f[6], -kMaxSheetSide, kMaxSheetSide, r.originAdjustY)));
    if (!bNumbers) return failWith(u"expected skin LEFT TOP WIDTH HEIGHT [DX DY] in whole numbers");
    // In a sheet 256 wide, a skin 64 wide may start at 192 at most. A skin wider than the sheet
    // makes the limit negative, so any left fails.
    if (r.left > sheet.width - r.width || r.top > sheet.height - r.height)
      return failWith(formatString(u"the skin does not lie inside the sheet '%s'", sheet.name));
    // The number is the count of skins so far, so the name must be built before the push: the
    // third skin of "hud" becomes "hud:2".
    if (!takeName(formatString(u"%s:%d", sheet.name, int32_t(sheet.skins.size())))) return false;
    sheet.skins.push_back(r);
    return true;
  }

  bool readFlag(std::string_view field, const char16_t* what, bool& flag) {
    int32_t v = 0;
    if (!readInt(field, 0, 1, v)) return failWith(formatString(u"the %s flag '%s' is not 0 or 1", what, std::string(field)));
    flag = v != 0;
    return true;
  }

  bool parseFont(const std::vector<std::string_view>& f) {
    if (f.size() != 11)
      return failWith(u"expected font NAME STEM PAGES MISSING SPACING CAPITALTOP SMALLTOP CACHE WHITE COMPOSITES");
    ResourceManifest::FontRow row;
    row.name = text16(f[1]);
    row.fileStem = text16(f[2]);
    row.pageName = text16(f[3]);
    row.line = line_;
    constexpr int32_t kMostPixels = 255;
    // Of the four sizes only the spacing may be negative.
    const bool bNumbers = readInt(f[4], 0, kMostPixels, row.missingGlyphWidth) &&
                          readInt(f[5], -kMostPixels, kMostPixels, row.glyphSpacing) &&
                          readInt(f[6], 0, kMostPixels, row.capitalTop) && readInt(f[7], 0, kMostPixels, row.smallTop);
    if (!bNumbers) return failWith(formatString(u"the font's sizes must be whole numbers up to %d pixels", kMostPixels));
    if (!readFlag(f[8], u"cache", row.bUseCache) || !readFlag(f[9], u"white", row.bCacheClearWhite) ||
        !readFlag(f[10], u"composites", row.bComposites))
      return false;
    if (!takeName(row.name)) return false;
    // takeName guards only the font's own name; page names and file stems are compared here, so
    // two fonts cannot claim the same pages.
    for (const ResourceManifest::FontRow& other : m_.fonts)
      if (other.pageName == row.pageName || other.fileStem == row.fileStem)
        return failWith(formatString(u"the font's pages are already the font '%s' on line %d", other.name, other.line));
    m_.fonts.push_back(std::move(row));
    return true;
  }

  bool parseSymbols(const std::vector<std::string_view>& f) {
    if (f.size() != 4) return failWith(u"expected symbols NAME FILE FIRST");
    ResourceManifest::SymbolSheetRow row;
    row.name = text16(f[1]);
    row.file = text16(f[2]);
    row.line = line_;
    if (!endsWith(f[2], ".tga")) return failWith(formatString(u"the file '%s' is not a .tga file", std::string(f[2])));
    if (!readInt(f[3], 0, 255, row.firstCodePoint))
      return failWith(formatString(u"the first code point '%s' is not 0 to 255", std::string(f[3])));
    if (!takeName(row.name)) return false;
    m_.symbolSheets.push_back(std::move(row));
    return true;
  }

  bool parseAlign(const std::vector<std::string_view>& f) {
    if (!openSheet_) return failWith(u"an alignment without a sheet above it");
    if (f.size() != 3) return failWith(u"expected align SKIN CODE");
    ResourceManifest::SheetRow& sheet = m_.sheets.back();
    ResourceManifest::AlignmentRow a;
    // "all" is accepted even above the first skin. A number must name a skin already listed: after
    // three skins 0 to 2 pass, and with none the upper bound is -1, so every number fails.
    if (f[1] == "all") {
      a.skin = ResourceManifest::kEverySkin;
    } else if (!readInt(f[1], 0, int32_t(sheet.skins.size()) - 1, a.skin)) {
      return failWith(formatString(u"the sheet '%s' has no skin '%s' above", sheet.name, std::string(f[1])));
    }
    if (!readInt(f[2], 0, 9, a.code)) return failWith(formatString(u"the alignment code '%s' is not 0 to 9", std::string(f[2])));
    sheet.alignments.push_back(a);
    return true;
  }

  // The manifest being filled, owned by the caller; it must outlive the parser.
  ResourceManifest& m_;
  std::map<UString, int32_t> names_;
  std::map<int32_t, int32_t> steps_;  // a sheet's step, with its line
  UString problem_;
  int32_t line_ = 0;
  int32_t problemLine_ = 0;  // the line that a fault names
  // True from a sheet row until the next row that is not a skin, align or text row; blank and
  // comment lines do not end it.
  bool openSheet_ = false;
};

// The result points into the vector, so it is valid only until rows are added or the manifest is
// parsed again. A missing name gives nullptr.
template <class Row>
const Row* findByName(const std::vector<Row>& rows, const UString& name) {
  for (const Row& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

} // namespace

const char* ResourceManifest::kindName(SynthesisKind kind) {
  const int index = int(kind);
  // An enum value cast from a number outside the table gives "?" instead of a read past its end.
  return index >= 0 && index < kSynthesisKindCount ? kKindNames[index] : "?";
}

// The match is exact and case counts. On failure kind is left as it was.
bool ResourceManifest::kindFromName(std::string_view word, SynthesisKind& kind) {
  for (int i = 0; i < kSynthesisKindCount; ++i) {
    if (word == kKindNames[i]) {
      kind = SynthesisKind(i);
      return true;
    }
  }
  return false;
}

const char16_t* ResourceManifest::archiveSuffix(Archive archive) {
  return archive == Archive::Language ? u".language" : u"";
}

// Clearing first means a second parse replaces the old rows rather than adding to them, and ends
// the life of pointers that the find methods returned earlier.
bool ResourceManifest::parse(std::string_view text, UString& error) {
  *this = ResourceManifest{};
  error.clear();
  // The parser's name and step maps live for this call only, so duplicates are found within one
  // text.
  ManifestParser parser(*this);
  if (parser.parse(text, error)) return true;
  *this = ResourceManifest{};
  return false;
}

const ResourceManifest::MusicRow* ResourceManifest::findMusic(const UString& name) const { return findByName(music, name); }

const ResourceManifest::SoundRow* ResourceManifest::findSound(const UString& name) const { return findByName(sounds, name); }

// Not findByName, because a group row calls its key groupName and has no member called name.
const ResourceManifest::SoundGroupRow* ResourceManifest::findSoundGroup(const UString& name) const {
  for (const SoundGroupRow& row : soundGroups)
    if (row.groupName == name) return &row;
  return nullptr;
}

const ResourceManifest::SheetRow* ResourceManifest::findSheet(const UString& name) const { return findByName(sheets, name); }

// Step 0 marks a sheet without a step, so the step > 0 test is needed: without it, asking for 0
// would return the first such sheet.
const ResourceManifest::SheetRow* ResourceManifest::findSheetOfStep(int32_t step) const {
  for (const SheetRow& row : sheets)
    if (row.step == step && step > 0) return &row;
  return nullptr;
}
