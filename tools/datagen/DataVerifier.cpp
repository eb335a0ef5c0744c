/*
 * Reopens the two archives and compares what they hold with the manifest. The checks append lines
 * to one shared problem string, and success means that this string is still empty at the end, so a
 * single run can report several problems. An archive that cannot be opened ends the run early,
 * since the later checks read from both. Sheets come first, then sounds and music, and the
 * comparison of the directories comes last because it uses the names gathered by the audio pass.
 */
#include "DataVerifier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "DataGenerator.h"
#include "MusicComposer.h"
#include "SkinContrast.h"
#include "SoundSynthesizer.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "file/WadDirectory.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "plat/Audio.h"

namespace {

// One archive read back through the engine's directory reader.
class ArchiveReadBack {
 public:
  // A failure adds one line to problems and leaves bOpen_ false. The constructor does not throw
  // for it, so the caller has to ask isOpen() before trusting a read.
  ArchiveReadBack(const std::string& path, std::string& problems) : path_(path) {
    file_ = std::make_unique<File>(fromUtf8(path), File::MODE_READ);
    if (!file_->bOpen) {
      problems += path + ": cannot open\n";
      return;
    }
    WadDirectory directory;
    if (directory.read(*file_, file_->size, fromUtf8(path)) != WadDirectory::Result::Ok) {
      problems += path + ": " + toUtf8(directory.problem) + "\n";
      return;
    }
    // Keyed by the UTF-8 name, which gives names() its sorted order. If the directory lists a name
    // twice, the later entry replaces the earlier one.
    for (const WadEntry& entry : directory.entries) entries_[toUtf8(entry.filename)] = entry;
    bOpen_ = true;
  }

  bool isOpen() const { return bOpen_; }
  size_t count() const { return entries_.size(); }
  // Every entry's name, in name order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
  }

  // The entry's bytes; false when it is missing or cannot be read.
  bool read(const std::string& name, std::vector<uint8_t>& bytes) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    const WadEntry& e = it->second;
    // The bytes are taken as stored, with no unpacking here, so an entry whose two sizes differ
    // counts as unreadable.
    if (e.storedSize != e.uncompressedSize) return false;
    bytes.resize(e.storedSize);
    if (file_->seek(int(e.offset)) != int(e.offset)) return false;
    // An empty entry succeeds without a read, as an empty vector may have no buffer to pass.
    return bytes.empty() || file_->read(bytes.data(), int(bytes.size())) == int(bytes.size());
  }

 private:
  std::string path_;
  // Stays open as long as the object lives, because read() seeks in it on each call.
  std::unique_ptr<File> file_;
  std::map<std::string, WadEntry> entries_;
  bool bOpen_ = false;
};

// Three fixed decimals for the messages: 0.0213 becomes "0.021".
std::string describe(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// Each stage returns on failure because the next needs its result: bytes, then decoded picture,
// then description, then matching sizes. Problems with single skins do not stop the loop.
void checkSheet(const ResourceManifest::SheetRow& sheet, const ArchiveReadBack& archive,
                const std::vector<SkinContrast::Row>& texts, std::string& problems) {
  const std::string file = toUtf8(sheet.file);
  std::vector<uint8_t> picture, preload;
  if (!archive.read(file, picture) || !archive.read(file + ".ini.preload", preload)) {
    problems += file + ": missing\n";
    return;
  }
  MemoryImageFile image(1, 1);
  UString problem;
  if (image.decode(MemoryImageFile::formatOf(sheet.file), picture.data(), uint32_t(picture.size()), problem) !=
      MemoryImageFile::DecodeResult::Ok) {
    problems += file + ": " + toUtf8(problem) + "\n";
    return;
  }
  SheetDescription description;
  if (!description.fromBytes(preload.data(), uint32_t(preload.size()), problem)) {
    problems += file + ".ini.preload: " + toUtf8(problem) + "\n";
    return;
  }
  // The equal skin counts matter beyond the message, as the loop below indexes both lists with the
  // same i.
  if (image.width != sheet.width || image.height != sheet.height || description.width != sheet.width ||
      description.height != sheet.height || description.skins.size() != sheet.skins.size()) {
    problems += file + ": not of the manifest's size and skins\n";
    return;
  }
  for (size_t i = 0; i < sheet.skins.size(); ++i) {
    const ResourceManifest::SkinRow& row = sheet.skins[i];
    // The bounds are tested only for a skin that matches the manifest, so one skin gives at most
    // one line here. In a picture 64 wide, a skin at left 60 with width 8 ends at 68 and is
    // reported.
    const SheetSkinRecord& skin = description.skins[i];
    if (skin.left != row.left || skin.top != row.top || skin.width != row.width || skin.height != row.height ||
        skin.originAdjustX != row.originAdjustX || skin.originAdjustY != row.originAdjustY)
      problems += file + ".ini.preload: skin " + std::to_string(i) + " is not the manifest's\n";
    else if (skin.left < 0 || skin.top < 0 || skin.width <= 0 || skin.height <= 0 ||
             skin.left + skin.width > image.width || skin.top + skin.height > image.height)
      problems += file + ".ini.preload: skin " + std::to_string(i) + " lies outside the picture\n";
  }
  // The contrast is measured on the decoded picture, that is, on the pixels as archived. Rows for
  // other sheets are passed over.
  const std::string name = toUtf8(sheet.name);
  for (const SkinContrast::Row& text : texts)
    if (text.sheet == name)
      if (const std::string problem = SkinContrast::problemOf(SkinContrast::measure(text, sheet, image)); !problem.empty())
        problems += file + ": " + problem + "\n";
}

} // namespace

double DataVerifier::seamStep(const std::vector<int16_t>& pcm) {
  // With fewer than two samples there is no seam to step across.
  if (pcm.size() < 2) return 0.0;
  // Subtracting as doubles avoids overflow between extremes. A difference of 655 gives 0.01999 and
  // stays under kMaxSeamStep, while 656 gives 0.02002 and does not.
  return std::fabs(double(pcm.front()) - double(pcm.back())) / 32768.0;
}

double DataVerifier::peak(const std::vector<int16_t>& pcm) {
  int largest = 0;
  // Widening to int first lets -32768 yield 32768, which has no int16_t form, so the peak can
  // reach exactly 1.0.
  for (int16_t v : pcm) largest = std::max(largest, std::abs(int(v)));
  return largest / 32768.0;
}

double DataVerifier::loudness(const std::vector<int16_t>& pcm) {
  if (pcm.empty()) return 0.0;
  // One squared sample can be as large as 2^30, so a 32-bit integer sum would overflow after two
  // of them. A full-scale sine comes out near 0.707.
  double sum = 0.0;
  for (int16_t v : pcm) sum += double(v) * double(v);
  return std::sqrt(sum / double(pcm.size())) / 32768.0;
}

// The first failed test decides the message. The rate is compared before it serves as a divisor,
// and with one channel the sample count over the rate is the length in seconds.
std::string DataVerifier::checkAudio(const std::vector<uint8_t>& bytes, double shortest, double longest, bool bSilence,
                                     bool bLoop, bool bMusic) {
  plat::AudioDecodedFile decoded;
  if (!plat::audioDecodeFile(bytes.data(), bytes.size(), decoded)) return "does not decode";
  if (decoded.rate != SoundSynthesizer::kRate || decoded.channels != 1) return "is not mono at 22050 Hz";
  const double seconds = double(decoded.pcm.size()) / decoded.rate;
  // The small tolerance keeps rounding from rejecting a file that lies exactly on a limit.
  if (seconds < shortest - 1e-9 || seconds > longest + 1e-9)
    return "lasts " + describe(seconds) + " s, not " + describe(shortest) + " to " + describe(longest) + " s";
  const double largest = peak(decoded.pcm);
  // Silence has to be exact, with all samples zero. Other audio needs a peak of at least 0.01,
  // which is a sample of magnitude 328 or more.
  if (bSilence ? largest > 0.0 : largest < kSilentPeak) return bSilence ? "is not silent" : "is silent";
  if (bMusic) {
    const double level = loudness(decoded.pcm);
    if (level < kQuietestMusic || level > kLoudestMusic)
      return "has a loudness of " + describe(level) + " of full scale, not " + describe(kQuietestMusic) + " to " +
             describe(kLoudestMusic);
  }
  if (bLoop && seamStep(decoded.pcm) >= kMaxSeamStep)
    return "steps by " + describe(seamStep(decoded.pcm)) + " of full scale where it loops";
  return "";
}

bool DataVerifier::verify(const std::string& outputFolder, const ResourceManifest& manifest,
                          const std::string& manifestText, std::string& problems) {
  // Whatever the caller had in problems is dropped, since the return value depends on the string
  // being empty.
  problems.clear();
  const std::string mainPath = outputFolder + DataGenerator::kMainArchive;
  const ArchiveReadBack main(mainPath, problems);
  const ArchiveReadBack language(mainPath + toUtf8(ResourceManifest::archiveSuffix(ResourceManifest::Archive::Language)),
                                 problems);
  // Both constructors have run by now, so if neither archive opens both are reported.
  if (!main.isOpen() || !language.isOpen()) return false;

  std::vector<uint8_t> bytes;
  // Compared byte for byte, so even a changed line end counts as a difference.
  if (!main.read(toUtf8(ResourceManifest::kArchiveFileName), bytes) ||
      std::string(bytes.begin(), bytes.end()) != manifestText)
    problems += toUtf8(ResourceManifest::kArchiveFileName) + ": not the manifest's text\n";

  std::vector<SkinContrast::Row> texts;
  std::string textProblem;
  if (!SkinContrast::readRows(manifestText, manifest, texts, textProblem))
    problems += toUtf8(ResourceManifest::kArchiveFileName) + ": " + textProblem + "\n";
  for (const ResourceManifest::SheetRow& sheet : manifest.sheets)
    checkSheet(sheet, sheet.archive == ResourceManifest::Archive::Language ? language : main, texts, problems);

  // Holds the audio names seen so far, for skipping repeats and for the directory comparison
  // further down.
  std::set<UString> checked;
  auto checkFile = [&](const UString& file, double shortest, double longest, bool bSilence, bool bLoop,
                       bool bMusic) {
    // A file used by several rows is checked once, against the limits of the first row that names
    // it. A missing file is also remembered, so it is reported once.
    if (!checked.insert(file).second) return;
    const std::string name = toUtf8(file);
    if (!main.read(name, bytes)) {
      problems += name + ": missing\n";
      return;
    }
    if (const std::string problem = checkAudio(bytes, shortest, longest, bSilence, bLoop, bMusic); !problem.empty())
      problems += name + ": " + problem + "\n";
  };
  for (const ResourceManifest::SoundRow& row : manifest.sounds)
    checkFile(row.file, SoundSynthesizer::kShortest, SoundSynthesizer::kLongest,
              row.kind == ResourceManifest::SynthesisKind::Silence, row.loopFlag != 0, false);
  for (const ResourceManifest::MusicRow& row : manifest.music) {
    if (row.loopFlag)
      checkFile(row.file, MusicComposer::kShortestTune, MusicComposer::kLongestTune, false, true, true);
    else
      checkFile(row.file, MusicComposer::kShortestJingle, MusicComposer::kLongestJingle, false, false, true);
  }

  // The archive directories hold what the catalogue names and nothing more.
  std::set<std::string> named = {toUtf8(ResourceManifest::kArchiveFileName)};
  // Has to follow the sound and music loops, which fill the set.
  for (const UString& file : checked) named.insert(toUtf8(file));
  for (const ResourceManifest::SymbolSheetRow& sheet : manifest.symbolSheets) {
    const std::string file = toUtf8(sheet.file);
    named.insert(file);
    named.insert(file + ".ini.preload");
    // Symbol sheets are tested just for being readable, picture and description alike. Their
    // pixels and skins are not compared.
    if (!main.read(file, bytes) || !main.read(file + ".ini.preload", bytes)) problems += file + ": missing\n";
  }
  std::set<std::string> namedLanguage;
  for (const ResourceManifest::SheetRow& sheet : manifest.sheets) {
    // Each archive has its own set of expected names, so a language sheet that landed in the main
    // archive is reported as unexpected.
    std::set<std::string>& in = sheet.archive == ResourceManifest::Archive::Language ? namedLanguage : named;
    in.insert(toUtf8(sheet.file));
    in.insert(toUtf8(sheet.file) + ".ini.preload");
  }
  for (const auto& [archive, expected] : {std::pair{&main, &named}, std::pair{&language, &namedLanguage}})
    for (const std::string& name : archive->names())
      if (!expected->count(name)) problems += name + ": in the archive but not in the catalogue\n";
  return problems.empty();
}
