#pragma once
// The engine and the game root over archives of the test's own: a main
// archive with a resource manifest and the files its rows name, the language
// archive with the flag sheet and the level archive. Pictures are their sheet
// descriptions (loading on demand reads no picture); sound files are never
// decoded, as the fixture switches sound off.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/QelAudio.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "file/WadEntry.h"
#include "file/WadWriter.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "language/ResourceManifest.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/TempFolder.h"
#include "support/game/GeneratedLevels.h"
#include "object/EngineHooks.h"

namespace loadertest {

struct ArchiveFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

inline void writeArchive(const std::string& path, const std::vector<ArchiveFile>& files) {
  std::vector<WadEntry> entries;
  for (const ArchiveFile& f : files) {
    WadEntry& e = entries.emplace_back(fromUtf8(f.name), UString());
    ASSERT_TRUE(WadWriter::prepareEntry(e, f.bytes.data(), uint32_t(f.bytes.size()), false));
  }
  WadWriter writer;
  ASSERT_EQ(toUtf8(writer.writeArchive(fromUtf8(path), entries)), "");
}

inline std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The rows of the data folder's manifest that the picture and sound steps
// load: each sheet but the four of the fixture's own (with its skin and align
// rows), and the sound and group rows of the sound block, in their order.
inline std::string dataStepRows() {
  std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest");
  EXPECT_TRUE(in.good()) << "the data folder's manifest";
  std::string rows, line;
  bool bStepSheet = false;
  while (std::getline(in, line)) {
    if (line.rfind("sheet ", 0) == 0) {
      std::istringstream fields(line);
      std::string kind, name;
      fields >> kind >> name;
      bStepSheet = name != "gui-game-progressBar" && name != "mousePointer" && name != "kolvenorstudios" &&
                   name != "languageFlags";
    }
    const bool bSheetPart = line.rfind("sheet ", 0) == 0 || line.rfind("skin ", 0) == 0 || line.rfind("align ", 0) == 0;
    if ((bSheetPart && bStepSheet) || line.rfind("sound ", 0) == 0 || line.rfind("group ", 0) == 0) rows += line + "\n";
  }
  return rows;
}

// The twelve music rows of the steps, in step order.
inline const char* const kMusicRows =
    "music musicMenu sfx/music/ZK5Theme.ogg 1 tune\n"
    "music musicTheme sfx/music/ZK5Theme.ogg 1 tune\n"
    "music musicBossFight sfx/music/ZK5Boss.ogg 1 tune\n"
    "music musicVillain sfx/music/ZK5Villain.ogg 1 tune\n"
    "music musicGame1 sfx/music/ZK5Ingame1.ogg 1 tune\n"
    "music musicGame2 sfx/music/ZK5Ingame2.ogg 1 tune\n"
    "music musicGame3 sfx/music/ZK5Ingame3.ogg 1 tune\n"
    "music musicWin sfx/music/ZK5MajorWin.ogg 1 tune\n"
    "music musicWindHowl sfx/music/windHowl.ogg 1 wind\n"
    "music soundMinorWin sfx/music/ZK5MinorWin.ogg 0 jingle\n"
    "music soundGameOver sfx/music/ZK5GameOver.ogg 0 jingle\n"
    "music soundSuspense sfx/music/ZK5Suspense.ogg 0 jingle\n";

// The manifest's font block: five fonts and the first one's two symbol sheets.
inline const char* const kFontRows =
    "font fontTiny font-tiny fontTinyTex 3 1 0 0 1 1 0\n"
    "font fontSmall font-small fontSmallTex 3 1 2 4 1 1 1\n"
    "font fontSmallOutline font-small-outline fontSmallOutlineTex 3 -1 3 5 1 0 1\n"
    "font fontMedium font-medium fontMediumTex 6 1 4 9 1 1 1\n"
    "font fontLarge font-large fontLargeTex 12 -2 9 19 0 0 1\n"
    "symbols fontTinyGUIsymbolsTex gfx/font/font-tiny-GUIsymbols.tga 0\n"
    "symbols fontTinyEditorSymbolsTex gfx/font/font-tiny-editorsymbols.tga 128\n";
inline const char* const kFontStems[] = {"font-tiny", "font-small", "font-small-outline", "font-medium", "font-large"};

// The skins of a glyph page of count glyphs in cells of 32 x 32, sixteen a
// row: glyph n is 3 + (7n mod 9) wide and 8 + (n mod 7) high.
inline std::vector<SheetSkinRecord> glyphSkins(int count) {
  std::vector<SheetSkinRecord> skins;
  for (int n = 0; n < count; ++n) skins.push_back({32 * (n % 16), 32 * (n / 16), 3 + (7 * n) % 9, 8 + n % 7, 0, 0});
  return skins;
}

class LoaderFixture : public ::testing::Test {
 protected:
  // The archives, then the engine (sound off) and the game root on them.
  void SetUp() override {
    writeData();
    engine = std::make_unique<Qel>();
    qel->pQelAudio->bNoAudio = true;
    root = std::make_unique<MyGlobal>();
    root->dataFilePath = dataFile();
  }
  void TearDown() override {
    root.reset();
    engine.reset();
  }

  std::string mainArchive() const { return program.path() + "/ZK5.dat"; }
  // The main archive that the root loads: the fixture's own, or (for a
  // fixture that writes none) the generator's beside the program.
  virtual UString dataFile() const { return fromUtf8(mainArchive()); }

  // Which archives to write and what goes into the main one.
  virtual void writeData() {
    std::vector<ArchiveFile> main = {{"resources.manifest", bytesOf(manifest())}};
    addSheet(main, "gfx/gui/game/progressbar.tga", 512, 64, {{0, 0, 512, 32}, {0, 32, 512, 32}});
    addSheet(main, "gfx/gui/game/mousepointer.tga", 64, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}});
    addSheet(main, "gfx/system/kolvenorstudios.tga", 256, 128, {{0, 0, 256, 128}});
    for (const char* music : {"ZK5Theme", "ZK5Boss", "ZK5Villain", "ZK5Ingame1", "ZK5Ingame2", "ZK5Ingame3",
                              "ZK5MajorWin", "windHowl", "ZK5MinorWin", "ZK5GameOver", "ZK5Suspense"})
      main.push_back({std::string("sfx/music/") + music + ".ogg", bytesOf("not decoded")});
    for (const char* sound : {"sfx/a.ogg", "sfx/b.ogg"}) main.push_back({sound, bytesOf("not decoded")});
    addSheet(main, "gfx/font/font-tiny-GUIsymbols.tga", 512, 64, glyphSkins(32));
    addSheet(main, "gfx/font/font-tiny-editorsymbols.tga", 512, 64, glyphSkins(16));
    ResourceManifest rows;
    UString error;
    EXPECT_TRUE(rows.parse(manifest(), error)) << toUtf8(error);
    for (const ResourceManifest::SoundRow& sound : rows.sounds)
      if (sound.file != skippedSoundFile) main.push_back({toUtf8(sound.file), bytesOf("not decoded")});
    for (const ResourceManifest::SheetRow& sheet : rows.sheets) {
      const std::string file = toUtf8(sheet.file);
      const bool bOwn = std::any_of(main.begin(), main.end(), [&](const ArchiveFile& f) { return f.name == file; });
      if (bOwn || sheet.archive != ResourceManifest::Archive::Main) continue;  // the fixture's own
      std::vector<SheetSkinRecord> skins;
      for (const ResourceManifest::SkinRow& r : sheet.skins) skins.push_back({r.left, r.top, r.width, r.height, r.originAdjustX, r.originAdjustY});
      addSheet(main, file, sheet.width, sheet.height, skins);
    }
    writeArchive(mainArchive(), main);
    writeFontArchives();

    std::vector<ArchiveFile> language;
    std::vector<SheetSkinRecord> flags;
    for (int k = 0; k < 26; ++k) flags.push_back({48 * (k % 2), 32 * (k / 2), 48, 32, 0, 0});
    addSheet(language, "gfx/system/languageflags.tga", 96, 416, flags);
    if (bLanguageArchive) writeArchive(mainArchive() + ".language", language);

    // Every level file the generator's rail alone (earth's, whose items name
    // no resource that the fixture's manifest lacks).
    const std::vector<uint8_t> rail = levelFileWithoutSkins();
    std::vector<ArchiveFile> levels;
    for (const char* level : {"water", "cave", "storm", "earth"})
      levels.push_back({std::string("./levels/") + level + ".lev", rail});
    writeArchive(mainArchive() + ".levels", levels);
  }

  static std::vector<uint8_t> levelFileWithoutSkins() {
    const auto find = EngineHooks::findResource;
    EngineHooks::findResource = nullptr;
    std::vector<uint8_t> bytes = GeneratedLevels::levelFile(10, true);
    EngineHooks::findResource = find;
    return bytes;
  }

  virtual std::string manifest() const {
    std::string text =
        "sheet gui-game-progressBar gfx/gui/game/progressbar.tga 2 main 3070c0 512 64\n"
        "skin 0 0 512 32\nskin 0 32 512 32\n"
        "sheet mousePointer gfx/gui/game/mousepointer.tga 0 main e0a020 64 32\n"
        "skin 0 0 32 32 16 16\nskin 32 0 32 32 16 16\n"
        "sheet kolvenorstudios gfx/system/kolvenorstudios.tga 0 main logo 256 128\nskin 0 0 256 128\n"
        "sheet languageFlags gfx/system/languageflags.tga 0 language flags 96 416\n";
    for (int k = 0; k < 26; ++k)
      text += "skin " + std::to_string(48 * (k % 2)) + " " + std::to_string(32 * (k / 2)) + " 48 32\n";
    return text + kMusicRows + kFontRows + dataStepRows();
  }

  // The code pages' archives: by default code page 1252 with page 1 of every
  // font (the tiny font's 95 glyphs from position 33, the others' 256).
  virtual void writeFontArchives() {
    std::vector<ArchiveFile> pages;
    for (const char* stem : kFontStems) addGlyphPage(pages, "1252", stem, 1, firstPageGlyphs(stem));
    writeArchive(mainArchive() + ".1252", pages);
  }
  // The tiny font's page holds positions 33 to 127, the others' 0 to 255.
  static int firstPageGlyphs(const std::string& stem) { return stem == kFontStems[0] ? 95 : 256; }
  // Set by fixtures whose screens draw a game's texts: the glyph pages are
  // real (clear) pictures.
  static inline bool bClearGlyphPages = false;
  static void addGlyphPage(std::vector<ArchiveFile>& files, const std::string& codePage, const std::string& stem,
                           int page, int glyphs) {
    addSheet(files, "gfx/font/" + codePage + "/" + stem + "-" + std::to_string(page) + ".tga", 512,
             32 * ((glyphs + 15) / 16), glyphSkins(glyphs), bClearGlyphPages);
  }

  static void addSheet(std::vector<ArchiveFile>& files, const std::string& file, int w, int h,
                       const std::vector<SheetSkinRecord>& skins, bool bClearPicture = false) {
    SheetDescription sheet;
    sheet.width = w;
    sheet.height = h;
    sheet.bHasAlpha = file.size() < 4 || file.substr(file.size() - 4) != ".jpg";  // a JPEG has none
    sheet.skins = skins;
    files.push_back({file, bClearPicture || isGameScreenPicture(file) ? blankTga(w, h)
                           : isBackgroundPicture(file)                  ? MemoryImageFile(w, h).jpgBytes(75)
                                                                        : bytesOf("picture")});
    files.push_back({file + ".ini.preload", sheet.toBytes()});
  }

  // The pictures that every player's ship and the HUD draw from their first
  // frame: a game screen loads them, so they are real (clear) pictures.
  static bool isGameScreenPicture(const std::string& file) {
    for (const char* f : {"gfx/system/networkPredictor.tga", "gfx/particle-exhaust.tga", "gfx/spaceship-plain.tga",
                          "gfx/spaceship-cockpit.tga", "gfx/spaceship-specular.tga", "gfx/exhaust5.tga",
                          "gfx/gui/game/hud.tga", "gfx/gui/game/hud-heat.tga", "gfx/gui/game/percentageBar.tga",
                          "gfx/gui/game/hud-destruction.tga", "gfx/gui/game/scoreboard.tga",
                          "gfx/gui/game/hud-touchscreen.tga", "gfx/system/crosshair.tga"})
      if (file == f) return true;
    return false;
  }
  // The starfields that the in-game background draws from a game's first
  // frame on: real (black) JPEG pictures.
  static bool isBackgroundPicture(const std::string& file) { return file.rfind("gfx/starfield5-", 0) == 0; }
  // An uncompressed 32-bit TGA of clear pixels, bottom-up.
  static std::vector<uint8_t> blankTga(int w, int h) {
    std::vector<uint8_t> tga(18 + size_t(w) * size_t(h) * 4, 0);
    tga[2] = 2;
    tga[12] = uint8_t(w & 0xFF);
    tga[13] = uint8_t(w >> 8);
    tga[14] = uint8_t(h & 0xFF);
    tga[15] = uint8_t(h >> 8);
    tga[16] = 32;
    tga[17] = 8;
    return tga;
  }

  // The loading screen of the first start-up phase.
  Loader* loader() const { return dynamic_cast<Loader*>(root->contextManager->pFirstChild); }
  // One frame's tick of the screen stack.
  void tick() {
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = 0.01;
    root->contextManager->doTick(0.0, 0.0);
  }
  // Performs the steps up to and including the last one given, outside any slice.
  void stepTo(int32_t last) {
    while (loader()->currentStep < last) loader()->loadStuff(false);
  }

  bool bLanguageArchive = true;
  // A sound file of the manifest left out of the main archive.
  UString skippedSoundFile;
  TempFolder program;
  TestDataFolder data;
  FakeClock clock{20.0};
  std::unique_ptr<Qel> engine;
  std::unique_ptr<MyGlobal> root;
};

} // namespace loadertest
