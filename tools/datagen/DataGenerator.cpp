/*
 * Builds the game's data from a resource manifest: configuration files first, then three archives
 * (main, language and glyph pages), which are read back and checked at the end. Control runs
 * straight through run(), which hands the parsed manifest and the archive builders to one step
 * each for sheets, audio and fonts. The steps return false at the first failure and leave its text
 * in the shared problem string, so nothing after it runs. Only the audio encoding is spread over
 * threads; adding to archives stays on the calling thread, in manifest order.
 */
#include "DataGenerator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "ArchiveBuilder.h"
#include "DataVerifier.h"
#include "GeneratorFiles.h"
#include "GlyphPagePainter.h"
#include "MusicComposer.h"
#include "SheetPainter.h"
#include "SoundSynthesizer.h"
#include "StaticConfigWriter.h"
#include "SynthRandom.h"
#include "base/StringUtils.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "language/ResourceManifest.h"
#include "plat/System.h"
#include "plat/VorbisEncoder.h"

namespace {

// An empty folder stays empty, so that a file name appended to it remains relative; adding a slash
// would point it at the root. "out" becomes "out/", and "out/" is left as it is.
std::string withSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// One audio file to make: its samples come from make(), its bytes from the encoder.
struct AudioJob {
  std::string file;
  // Called later and perhaps on another thread, so whatever it captures has to outlive
  // encodeAll().
  std::function<std::vector<float>()> make;
  uint32_t rate = 0;
  std::vector<uint8_t> bytes;
  // Empty means success: addAudio() takes any text here as a failure.
  std::string error;
};

// Writes to nothing but its own job, which is why encodeAll() can run it on several threads
// without a lock.
void encode(AudioJob& job) {
  const std::vector<float> samples = job.make();
  // The stream's serial number comes from the file name, so the bytes never vary.
  if (!plat::encodeVorbisMono(samples.data(), samples.size(), job.rate, DataGenerator::kVorbisQuality,
                              SynthRandom::hash(job.file), job.bytes, job.error))
    job.error = job.file + ": " + job.error;
}

// Makes the jobs on the processor's threads, each job whole on one thread:
// every file's bytes follow from its row alone, whichever thread makes it.
void encodeAll(std::vector<AudioJob>& jobs) {
  // The shared counter deals out the work: each next++ yields a different index, so no job is
  // taken twice, and a thread that finishes a short job simply fetches another.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < jobs.size(); k = next++) encode(jobs[k]);
  };
  // The calling thread works too, hence the one less: 4 usable processors give 3 helpers, 16 are
  // capped at 8 and give 7, and 1 gives none.
  const unsigned helpers = std::min<unsigned>(plat::usableProcessorCount(), 8u) - 1;
  std::vector<std::thread> threads;
  try {
    for (unsigned k = 0; k < helpers; ++k) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads: the rest is made on those there are.
  }
  work();
  // The helpers use next, work and jobs by reference, so they must end before this function
  // returns; destroying a thread that was not joined would also end the program.
  for (std::thread& t : threads) t.join();
}

// A JPEG sheet's quality: high, so that its colours stay near the painted ones.
constexpr int kJpegQuality = 95;

bool addSheets(const ResourceManifest& manifest, SheetPainter::Style style, ArchiveBuilder& main, ArchiveBuilder& language,
               std::string& problem) {
  for (const ResourceManifest::SheetRow& sheet : manifest.sheets) {
    // Checked before the picture is created with these sides; a side of exactly MAX_SIDE still
    // passes.
    if (sheet.width > MemoryImageFile::MAX_SIDE || sheet.height > MemoryImageFile::MAX_SIDE) {
      problem = "the sheet '" + toUtf8(sheet.name) + "' is larger than a picture can be";
      return false;
    }
    MemoryImageFile image(sheet.width, sheet.height);
    SheetPainter::paint(sheet, image, style);
    SheetDescription description;
    description.width = sheet.width;
    description.height = sheet.height;
    // The file's name decides the format: a JPEG carries no alpha, so its description says so, and
    // everything else is stored as TGA with alpha.
    const bool bJpeg = MemoryImageFile::formatOf(sheet.file) == MemoryImageFile::Format::JPG;
    description.bHasAlpha = !bJpeg;
    for (const ResourceManifest::SkinRow& r : sheet.skins)
      description.skins.push_back(SheetSkinRecord{r.left, r.top, r.width, r.height, r.originAdjustX, r.originAdjustY});
    ArchiveBuilder& archive = sheet.archive == ResourceManifest::Archive::Language ? language : main;
    const std::string file = toUtf8(sheet.file);
    // Every picture in an archive has its compiled description, one skin or many.
    if (!archive.add(file, bJpeg ? image.jpgBytes(kJpegQuality) : image.tgaBytes(), problem) || !archive.add(file + ".ini.preload", description.toBytes(), problem))
      return false;
  }
  return true;
}

// The glyph pages of every font into the code page's archive, and the first
// font's symbol sheets, as tall as its capital H, into the main one.
bool addFonts(const ResourceManifest& manifest, ArchiveBuilder& main, ArchiveBuilder& pages, std::string& problem) {
  int symbolHeight = 0;
  for (size_t row = 0; row < manifest.fonts.size(); ++row) {
    const ResourceManifest::FontRow& font = manifest.fonts[row];
    std::vector<GlyphPagePainter::Glyph> glyphs;
    if (!GlyphPagePainter::rasterise(row, font, glyphs, problem)) return false;
    // The glyphs are indexed by character position counted from the font's first one, so
    // subtracting that position from 'H' finds the capital's entry.
    if (row == 0) symbolHeight = glyphs[size_t('H' - GlyphPagePainter::kFirstFontFirstPosition)].height;
    if (!GlyphPagePainter::addPages(glyphs, toUtf8(font.fileStem), pages, problem)) return false;
  }
  // Runs after the font loop because it needs the first font's height; the floor of 8 also covers
  // a manifest without fonts, where the height is still 0.
  for (const ResourceManifest::SymbolSheetRow& sheet : manifest.symbolSheets)
    if (!GlyphPagePainter::addSheet(GlyphPagePainter::symbols(sheet, std::max(symbolHeight, 8)), toUtf8(sheet.file), main,
                                    problem))
      return false;
  return true;
}

} // namespace

bool DataGenerator::addAudio(const ResourceManifest& manifest, ArchiveBuilder& archive, std::string& problem) {
  // A file named by several rows is made once; its rows must agree on how.
  std::map<UString, std::pair<int, ResourceManifest::SynthesisKind>> made;
  // emplace() leaves an existing entry alone, so the first row naming a file sets its loop flag
  // and kind. A later row with the same pair passes with bNew false and makes no job; a different
  // pair fails.
  auto once = [&](const UString& file, int loopFlag, ResourceManifest::SynthesisKind kind, bool& bNew) {
    const auto [it, bInserted] = made.emplace(file, std::make_pair(loopFlag, kind));
    bNew = bInserted;
    if (!bInserted && it->second != std::make_pair(loopFlag, kind)) {
      problem = toUtf8(file) + " is named by rows that make it differently";
      return false;
    }
    return true;
  };
  std::vector<AudioJob> jobs;
  for (const ResourceManifest::MusicRow& row : manifest.music) {
    bool bNew = false;
    if (!once(row.file, row.loopFlag, row.kind, bNew)) return false;
    // The lambda refers to the row inside the manifest, not to a copy, so the manifest must stay
    // unchanged until encodeAll() is done.
    if (bNew) jobs.push_back({toUtf8(row.file), [&row] { return MusicComposer::compose(row); }, MusicComposer::kRate, {}, {}});
  }
  // Shares the map with the music rows, so a file named in both lists is caught as well.
  for (const ResourceManifest::SoundRow& row : manifest.sounds) {
    bool bNew = false;
    if (!once(row.file, row.loopFlag, row.kind, bNew)) return false;
    if (bNew)
      jobs.push_back({toUtf8(row.file), [&row] { return SoundSynthesizer::synthesise(row); }, SoundSynthesizer::kRate, {}, {}});
  }
  encodeAll(jobs);
  // Going through the jobs in row order keeps the archive's order, and which error is reported,
  // independent of which thread finished first.
  for (AudioJob& job : jobs) {
    if (!job.error.empty()) {
      problem = job.error;
      return false;
    }
    if (!archive.add(job.file, std::move(job.bytes), problem)) return false;
  }
  return true;
}

bool DataGenerator::run(const std::string& dataFolderIn, const std::string& outputFolderIn, std::string& problem,
                        bool bOutlined) {
  const std::string dataFolder = withSlash(dataFolderIn), outputFolder = withSlash(outputFolderIn);
  if (!StaticConfigWriter::write(dataFolder, outputFolder, problem)) return false;

  ResourceManifest manifest;
  std::string manifestText;
  if (!GeneratorFiles::readManifest(dataFolder + kManifestFile, manifest, manifestText, problem)) return false;

  const std::string mainPath = outputFolder + kMainArchive;
  ArchiveBuilder main(mainPath);
  ArchiveBuilder language(mainPath + toUtf8(ResourceManifest::archiveSuffix(ResourceManifest::Archive::Language)));
  ArchiveBuilder glyphPages(mainPath + "." + GlyphPagePainter::kCodePage);
  if (!main.add(toUtf8(ResourceManifest::kArchiveFileName), std::vector<uint8_t>(manifestText.begin(), manifestText.end()),
                problem) ||
      !addSheets(manifest, bOutlined ? SheetPainter::Style::Outlined : SheetPainter::Style::Sprites, main, language, problem) || !addAudio(manifest, main, problem) ||
      !addFonts(manifest, main, glyphPages, problem))
    return false;
  // Nothing is written until every step has filled its archive, so a bad sheet, sound or font
  // stops the run before this point. The configuration files are already out by then.
  if (!main.write(problem) || !language.write(problem) || !glyphPages.write(problem))
    return false;

  std::string problems;
  // Has to follow the writes, since it checks what lies in the output folder against the manifest.
  if (!DataVerifier::verify(outputFolder, manifest, manifestText, problems)) {
    problem = "the data read back is faulty:\n" + problems;
    return false;
  }
  return true;
}
