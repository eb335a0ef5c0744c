#include "session/Loader.h"

#include <utility>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "fonts/FontQuad.h"
#include "base/SystemUtils.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "language/ResourceManifest.h"
#include "menus/ContextLanguageSelect.h"
#include "menus/GUIthemeStandard.h"
#include "ingame/ProgressBar.h"
#include "session/MyGlobal.h"

namespace {

// The loading steps by number: the single steps, and the first and last of each
// block (music, pictures, sounds, glyph pages, symbol sheets, fonts). Step 1
// does nothing of its own; every later number does one piece of the load.
enum Step : int32_t {
  STEP_FIRST = 1,
  STEP_MENU_MUSIC_STREAM = 2,
  STEP_CONFIGURATION = 3,
  STEP_MENU_MUSIC = 4,
  STEP_MUSIC_FIRST = 5,
  STEP_MUSIC_LAST = 15,
  STEP_LOGO = 16,
  STEP_LANGUAGE_ARCHIVE = 17,
  STEP_PICTURE_FIRST = 18,
  STEP_GUI_MINIMAL = 40,
  STEP_ENERGY_PULL = 69,
  STEP_MORBLET_FACE_FOURTH = 151,
  STEP_PICTURE_LAST = 233,
  STEP_BRANDING = 234,
  STEP_SOUND_FIRST = 235,
  STEP_SOUND_LAST = 425,
  STEP_LEVEL_ARCHIVE = 426,
  STEP_LANGUAGE_MODE = 427,
  STEP_CURRENT_LANGUAGE = 428,
  STEP_FONT_PAGES_FIRST = 429,
  STEP_FONT_PAGES_LAST = 433,
  STEP_SYMBOL_SHEETS_FIRST = 434,
  STEP_SYMBOL_SHEETS_LAST = 435,
  STEP_FONTS_FIRST = 436,
  STEP_FONTS_LAST = 440,
  STEP_LAST = 441,
};
static_assert(STEP_LAST == Loader::STEP_COUNT);

// The menu music is the manifest's first music row; the rows after it belong
// to the music steps in their order.
constexpr size_t kMusicRows = 1 + (STEP_MUSIC_LAST - STEP_MUSIC_FIRST + 1);
// The fonts and the symbol sheets of the first one, one step each.
constexpr size_t kFontRows = STEP_FONT_PAGES_LAST - STEP_FONT_PAGES_FIRST + 1;
constexpr size_t kSymbolSheetRows = STEP_SYMBOL_SHEETS_LAST - STEP_SYMBOL_SHEETS_FIRST + 1;
static_assert(STEP_FONTS_LAST - STEP_FONTS_FIRST + 1 == int32_t(kFontRows));
// The game root's members of the font rows, in their order (tiny, small,
// small outline, medium, large).
FontQuad* Global::* const kFontMembers[kFontRows] = {&Global::fontTiny, &Global::fontSmall, &Global::fontSmallOutline,
                                                     &Global::fontMedium, &Global::fontLarge};
// The first font starts its page at this position (its symbols lie below).
constexpr uint16_t kFirstFontFirstGlyph = 33;
// The fonts up to this row are drawn mapped to the screen.
constexpr size_t kLastScreenMappedFont = 2;
// Glyph pages: never split, twice the tile limit, picture kept; extra pages
// and symbol sheets: never split, picture kept.
constexpr int kGlyphPageFlags = 14;
constexpr int kExtraPageFlags = 10;

// The manifest's font and symbol rows, which the font block needs in full.
const ResourceManifest& fontManifest() {
  const ResourceManifest& manifest = *theGlobal->resourceManifest;
  if (manifest.fonts.size() != kFontRows || manifest.symbolSheets.size() != kSymbolSheetRows)
    QEL_FATAL(u"Damaged file %s (%d font and %d symbol rows, not %d and %d).", ResourceManifest::kArchiveFileName,
              int(manifest.fonts.size()), int(manifest.symbolSheets.size()), int(kFontRows), int(kSymbolSheetRows));
  return manifest;
}

Texture* registeredTexture(const UString& name) {
  auto* texture = dynamic_cast<Texture*>(qel->pResourceManager->find(true, name));
  QEL_ASSERT(texture);
  return texture;
}
// Each step of the sound block is one sound or group row, in manifest order.
constexpr size_t kSoundSteps = STEP_SOUND_LAST - STEP_SOUND_FIRST + 1;

// Mounts the archive of that suffix beside the main one, runs the work while
// it is the current archive, then makes the main archive current again (it is
// mounted already); the other archive stays mounted for the rest of the run.
template <class Work>
void mountBeside(const UString& suffix, Work work) {
  FileManager& files = *FileManager::current();
  const UString main = theGlobal->dataFilePath;
  files.useWad(main + suffix);
  work();
  files.useWad(main);
}

} // namespace

Loader::Loader() {
  QEL_LOG(u"Loading resources...");
  bDeleteWhenDone = true;
  bClosable = false;
  bShowMousePointer = false;
  bHideFrameRate = true;
  clearColour = 0xff000000u;

  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"gui-game-progressBar"));
  QEL_ASSERT(sheet);
  pProgressBar = new ProgressBar(sheet, 0, 1, false);
  if (qel->bLoadOnDemand) pProgressBar->bNoRender = true;
  addChild(pProgressBar);

  numSteps = loadStuff(true);
}

double Loader::sliceClock() { return qel->pTimeKeeper->getTime(); }

void Loader::tickContents(double time, double step) {
  Context::tickContents(time, step);
  const double deadline = sliceClock() + SLICE_SECONDS;
  while (sliceClock() < deadline) {
    const int32_t done = loadStuff(false);
    pProgressBar->setValue(float(done) / float(numSteps));
    if (bEndSlice) {
      bEndSlice = false;
      return;
    }
    const QelBase* stack = getParent();
    if (!stack || stack->pLastChild != this) {
      bEndSlice = true;
      return;
    }
    // Nothing is left to do until the screen is removed.
    if (done == numSteps) return;
  }
}

int32_t Loader::loadStuff(bool countOnly) {
  if (countOnly || currentStep >= STEP_LAST) return STEP_LAST;
  const int32_t step = ++currentStep;
  if (step >= STEP_MUSIC_FIRST && step <= STEP_MUSIC_LAST) {
    musicStep(size_t(1 + step - STEP_MUSIC_FIRST));
    return step;
  }
  if (step >= STEP_FONT_PAGES_FIRST && step <= STEP_FONT_PAGES_LAST) {
    fontPagesStep(size_t(step - STEP_FONT_PAGES_FIRST));
    return step;
  }
  if (step >= STEP_SYMBOL_SHEETS_FIRST && step <= STEP_SYMBOL_SHEETS_LAST) {
    symbolSheetStep(size_t(step - STEP_SYMBOL_SHEETS_FIRST));
    return step;
  }
  if (step >= STEP_FONTS_FIRST && step <= STEP_FONTS_LAST) {
    fontStep(size_t(step - STEP_FONTS_FIRST));
    return step;
  }
  if (step >= STEP_PICTURE_FIRST && step <= STEP_PICTURE_LAST) {
    pictureStep(step);
    return step;
  }
  if (step >= STEP_SOUND_FIRST && step <= STEP_SOUND_LAST) {
    soundStep(size_t(step - STEP_SOUND_FIRST));
    return step;
  }
  Qel& engine = *qel;
  switch (step) {
    case STEP_MENU_MUSIC_STREAM:
      musicStep(0);
      break;
    case STEP_CONFIGURATION:
      // The record's mode is the window's now, so applying it switches nothing.
      theGlobal->gameConfiguration.bFullScreen = engine.pQelGraphics->bFullScreen;
      theGlobal->applySoundSettings(-1, -1);
      bEndSlice = true;
      break;
    case STEP_MENU_MUSIC:
    {
      auto* music = dynamic_cast<SoundStream*>(engine.pResourceManager->find(true, u"musicMenu"));
      QEL_ASSERT(music);
      engine.pQelAudio->setMusic(music);
      break;
    }
    case STEP_LOGO:
      theGlobal->loadManifestSheet(u"kolvenorstudios");
      break;
    case STEP_LANGUAGE_ARCHIVE:
      mountBeside(u".language", [] { theGlobal->loadManifestSheet(u"languageFlags"); });
      break;
    case STEP_BRANDING:
      brandingStep(getProgramFolder());
      break;
    case STEP_LEVEL_ARCHIVE:
      mountBeside(u".levels", [] {});
      break;
    case STEP_LANGUAGE_MODE:
      if (engine.singleLanguage >= 0) {
        engine.defaultLanguage = engine.singleLanguage;
        QEL_LOG(u"Single language mode (%d).", engine.defaultLanguage);
        break;
      }
      QEL_LOG(u"Multilanguage mode (%d).", engine.defaultLanguage);
      // Without an offered language the screen would show no flag and never close.
      if (ContextLanguageSelect::countOfferedLanguages() == 0)
        QEL_FATAL(u"The languageMask '%s' offers no language.", engine.languageMask);
      // A language the table does not have (a changed or damaged configuration)
      // is chosen again from the system's language.
      if (engine.defaultLanguage >= Language::LANGUAGE_MAX) {
        QEL_LOG(u"defaultLanguage %d is no language; detecting the language instead.", engine.defaultLanguage);
        engine.defaultLanguage = -2;
      }
      if (engine.defaultLanguage == -2)
        engine.defaultLanguage = ContextLanguageSelect::autodetectLanguage();
      else if (engine.defaultLanguage < 0)
        theGlobal->contextManager->addContext(new ContextLanguageSelect());
      break;
    case STEP_CURRENT_LANGUAGE:
      engine.pLanguage->setCurrentLanguage(engine.defaultLanguage);
      break;
    case STEP_LAST:
      theGlobal->initPostLoader();
      bCloseRequested = true;
      break;
    default:
      break;
  }
  return step;
}

void Loader::musicStep(size_t row) {
  const ResourceManifest& manifest = *theGlobal->resourceManifest;
  if (manifest.music.size() != kMusicRows)
    QEL_FATAL(u"Damaged file %s (%d music rows, not %d).", ResourceManifest::kArchiveFileName,
              int(manifest.music.size()), int(kMusicRows));
  const ResourceManifest::MusicRow& music = manifest.music[row];
  addResource(new SoundStream(uint32_t(music.loopFlag), music.file), music.name);
}

void Loader::fontRes(UString pageName, UString pathPrefix, UString fontFile, UString codePage) {
  ResourceManager& resources = *qel->pResourceManager;
  if (codePage.empty()) codePage = qel->pLanguage->getText(u"LANGUAGECODEPAGE");
  FileManager& files = *FileManager::current();
  const UString main = theGlobal->dataFilePath;
  files.useWad(main + u"." + codePage);
  for (int i = 1;; ++i) {
    const UString path = formatString(u"%sgfx/font/%s/%s-%d.tga", pathPrefix, codePage, fontFile, i);
    if (!files.exists(path)) break;
    addResource(new Texture(kGlyphPageFlags, path), formatString(u"%s%d", pageName, i));
  }
  for (int i = 1;; ++i) {
    const UString path = formatString(u"%sgfx/font/%s/extra-%s-%d.tga", pathPrefix, codePage, fontFile, i);
    if (!files.exists(path)) break;
    addResource(new Texture(kExtraPageFlags, path), formatString(u"%sExtra%d", pageName, i));
  }
  const UString tableName = formatString(u"%s.codepointLUT", codePage);
  if (!resources.find(false, tableName)) {
    const UString path = formatString(u"%sgfx/font/%s/%s.codepointLUT.bin", pathPrefix, codePage, codePage);
    if (files.exists(path)) addResource(new MemoryFile(path, 0), tableName);
  }
  files.useWad(main);
  if (resources.find(false, formatString(u"%s1", pageName))) return;
  if (codePage == u"1252") QEL_FATAL(u"Could not find any 8-bit glyphs for font '%s'", fontFile);
  fontRes(pageName, pathPrefix, fontFile, u"1252");
}

void Loader::fontPagesStep(size_t row) {
  const ResourceManifest::FontRow& font = fontManifest().fonts[row];
  fontRes(font.pageName, UString(), font.fileStem, UString());
}

void Loader::symbolSheetStep(size_t row) {
  const ResourceManifest::SymbolSheetRow& sheet = fontManifest().symbolSheets[row];
  addResource(new Texture(kExtraPageFlags, sheet.file), sheet.name);
}

void Loader::fontStep(size_t row) {
  const ResourceManifest& manifest = fontManifest();
  const ResourceManifest::FontRow& settings = manifest.fonts[row];
  FontQuad* font = new FontQuad();
  theGlobal->*kFontMembers[row] = font;
  font->spaceWidth = settings.missingGlyphWidth;
  font->glyphSpacing = settings.glyphSpacing;
  font->fontUppercaseLineRaw = settings.capitalTop;
  font->fontLowercaseLineRaw = settings.smallTop;
  font->bUseFontCache = settings.bUseCache;
  font->bWhiteCacheBackground = settings.bCacheClearWhite;
  if (row == 0) {
    // Its first page only, then the symbol sheets through the identity table.
    font->addSourceTexture(registeredTexture(formatString(u"%s1", settings.pageName)), kFirstFontFirstGlyph, false);
    for (const ResourceManifest::SymbolSheetRow& sheet : manifest.symbolSheets)
      font->addSourceTexture(registeredTexture(sheet.name), uint16_t(sheet.firstCodePoint), true);
  } else {
    font->addSourceTextures(settings.pageName);
  }
  if (settings.bComposites) font->addCompositeChars();
  font->postLoad();
  if (row <= kLastScreenMappedFont) font->setScreenMapped();
  font->createCache();
  addResource(font, settings.name);
}

void Loader::pictureStep(int32_t step) {
  const ResourceManifest::SheetRow* row = theGlobal->resourceManifest->findSheetOfStep(step);
  if (!row) QEL_FATAL(u"Damaged file %s (no sheet for step %d).", ResourceManifest::kArchiveFileName, step);
  Texture* sheet = new Texture(int(row->flags), row->file);
  addResourceFamily(sheet, row->name);
  // The archive's description decides the skins; an alignment of a skin it
  // does not cut is the missing skin.
  for (const ResourceManifest::AlignmentRow& a : row->alignments) {
    if (a.skin == ResourceManifest::kEverySkin) {
      for (Skin* skin : sheet->skins) skin->setAlignment(a.code);
    } else if (size_t(a.skin) < sheet->skins.size()) {
      sheet->skins[size_t(a.skin)]->setAlignment(a.code);
    } else {
      QEL_FATAL(u"Could not find resource '%s:%d'.", row->name, a.skin);
    }
  }
  // The GUI items' other frame families come with the minimal one.
  if (step == STEP_GUI_MINIMAL)
    for (int32_t style = 1; style < GUItheme::STYLE_COUNT; ++style)
      theGlobal->loadManifestSheet(GUIthemeStandard::kFamilies[style]);
  // The second strand has no step of its own; it comes with the first.
  if (step == STEP_ENERGY_PULL) theGlobal->loadManifestSheet(u"energyPull2");
  // The Morblet's costume face comes with its fourth face.
  if (step == STEP_MORBLET_FACE_FOURTH) theGlobal->loadManifestSheet(u"morbletFaceCostume");
  // The frying pan's sheet, the thick laser's, the second two-layer bolt's,
  // the ringed tapered beam's and the thrown grown creature's have no step
  // either; they come with the last one.
  if (step == STEP_PICTURE_LAST) {
    theGlobal->loadManifestSheet(u"fryingPan");
    theGlobal->loadManifestSheet(u"thickLaserRed");
    theGlobal->loadManifestSheet(u"bulletBolt2Back");
    theGlobal->loadManifestSheet(u"bulletBolt2Front");
    theGlobal->loadManifestSheet(u"taperBeamRings");
    theGlobal->loadManifestSheet(u"morbletLaunch");
  }
}

namespace {
// Whether the picture file decodes; problem says why not.
bool brandingPictureDecodes(const UString& path, UString& problem) {
  MemoryFile file(path, 0);
  MemoryImageFile probe(1, 1);
  return probe.decode(MemoryImageFile::formatOf(path), file.block.data, file.block.size, problem) ==
         MemoryImageFile::DecodeResult::Ok;
}
} // namespace

// The branding pictures are files on disk beside the program, each optional;
// their textures keep reading from disk after the mode is switched back. A
// picture that does not decode is left out (it is outside input).
void Loader::brandingStep(const UString& folder) {
  FileManager& files = *FileManager::current();
  files.bForceDisk = true;
  std::vector<std::pair<UString, UString>> pictures;  // file, resource name
  if (files.exists(folder + u"channel.tga")) pictures.emplace_back(folder + u"channel.tga", u"channelLogo");
  for (int n = 1;; ++n) {
    const UString path = folder + formatString(u"branding/splash%d.jpg", n);
    if (!files.exists(path)) break;
    pictures.emplace_back(path, formatString(u"splashLogo%d", n));
  }
  for (const auto& [path, name] : pictures) {
    UString problem;
    if (!brandingPictureDecodes(path, problem)) {
      QEL_LOG(u"Damaged file %s (%s): left out.", path, problem);
      continue;
    }
    if (name == u"channelLogo") addResourceFamily(new Texture(0, path), name);
    else addResource(new Texture(Texture::FLAG_ALPHA, path), name);
  }
  files.bForceDisk = false;
}

void Loader::soundStep(size_t entry) {
  const ResourceManifest& manifest = *theGlobal->resourceManifest;
  if (manifest.soundBlock.size() != kSoundSteps)
    QEL_FATAL(u"Damaged file %s (%d sound steps, not %d).", ResourceManifest::kArchiveFileName,
              int(manifest.soundBlock.size()), int(kSoundSteps));
  const ResourceManifest::SoundBlockEntry& block = manifest.soundBlock[entry];
  if (block.bGroup) {
    const ResourceManifest::SoundGroupRow& group = manifest.soundGroups[block.index];
    soundGroupRes(group.groupName, group.baseName, group.interval);
    return;
  }
  const ResourceManifest::SoundRow& row = manifest.sounds[block.index];
  Sound* sound = new Sound(row.loopFlag ? Sound::FLAG_LOOP : 0u, uint32_t(row.playbacks), row.file);
  addResource(sound, row.name);
  if (row.bHasInterval) sound->minRepeatInterval = row.interval;
}

void Loader::addResource(QelBase* resource, UString name) {
  theGlobal->resourceHolder->addChild(resource);
  qel->pResourceManager->addResource(resource, name);
}

void Loader::addResourceFamily(Texture* sheet, UString name) {
  addResource(sheet, name);
  for (size_t i = 0; i < sheet->skins.size(); ++i)
    qel->pResourceManager->addResource(sheet->skins[i], formatString(u"%s:%d", name, int(i)));
  // Every user of a sheet draws at least its first skin; without one the
  // fault shows here, as the missing skin, instead of at the first draw.
  if (sheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s:0'.", name);
}

void Loader::soundGroupRes(UString groupName, UString baseName, double interval) {
  SoundGroup* group = new SoundGroup(interval);
  addResource(group, groupName);
  int i = 0;
  for (;;) {
    const UString memberName = formatString(u"%s%d", baseName, i + 1);
    QelBase* member = qel->pResourceManager->find(false, memberName);
    if (!member) break;
    auto* sound = dynamic_cast<Sound*>(member);
    if (!sound) QEL_FATAL(u"The sound group '%s' has a member '%s' that is not a sound.", groupName, memberName);
    group->add(sound);
    ++i;
  }
  QEL_ASSERT(i>0);
  QEL_LOG(u"Creating sound group '%s' (%d sounds).", groupName, i);
}
