/*
 * Brings up and takes down the parts of the game that outlive single screens, and holds helpers
 * for sound, text and angles. The constructor installs the engine hooks; initPreLoader then opens
 * the data file, reads the manifest and puts a Loader on the context manager; initPostLoader needs
 * what that created and stacks the start-up screens. applySoundSettings pushes the configuration
 * record into timer, audio and graphics. The destructor undoes the set-up and removes the hooks
 * last.
 */
#include "session/Global.h"

#include <cmath>
#include <string_view>

#include "audio/QelAudio.h"
#include "base/ErrorManager.h"
#include "base/FileNames.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Console.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "fonts/FontQuad.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/FadingRenderable.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "language/ResourceManifest.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextStartupBlender.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "menus/LogoScreen.h"
#include "menus/MousePointer.h"
#include "menus/ScreenFade.h"
#include "object/RuntimeClassManager.h"
#include "plat/Audio.h"
#include "session/ContextIntro.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "session/RootServices.h"
#include "world/FastAsin.h"
#include "world/GameWorld.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The byte sizes of the stored records, which the start-up listing shows.
constexpr int kGameConfigurationSize = int(sizeof(GameConfiguration));
constexpr int kHighScoreEntrySize = int(sizeof(HIGHSCOREENTRY));
constexpr int kSpaceshipCustomizationDataSize = int(sizeof(SpaceshipCustomizationData));
constexpr int kStatsSize = int(sizeof(Stats));
constexpr int kProfileDataSize = int(sizeof(ProfileData));
constexpr int kProfileManagerSize = int(sizeof(ProfileManager));

// The screen manager's view of the game's menu classes and settings.
MousePointer* makeMousePointer(Context* layer) {
  MousePointer* pointer = new MousePointer();
  layer->addChild(pointer);
  return pointer;
}
ScreenFade* makeScreenFade(Context* layer) {
  ScreenFade* fade = new ScreenFade();
  layer->addChild(fade);
  return fade;
}
void setFadeTarget(ScreenFade* fade, float target) { fade->target = target; }
// The box keeps the pointer to the answer, so the integer must outlive the box. Texts and result
// are set before build() is called.
Context* makeConfirmationBox(int* answer) {
  const Language& language = *qel->pLanguage;
  ContextMessageBox* box = new ContextMessageBox();
  box->text = language.getText(u"CONFIRM");
  box->firstButtonText = language.getText(u"YES");
  box->secondButtonText = language.getText(u"NO");
  box->result = answer;
  box->build();
  return box;
}
void fireKeys(int* first, int* second) {
  // Without a game root both integers stay untouched, so the caller must give them values
  // beforehand.
  if (!theGlobal) return;
  const auto& fire = theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_FIRE];
  *first = fire[0];
  *second = fire[1];
}
bool frameRateShown() { return theGlobal && theGlobal->gameConfiguration.bShowFps; }
// The frame-rate figure: the small font in white, right-aligned at the point
// given and never through the cache (its text changes every few frames).
void drawFrameRate(const UString& text, const V3& at) {
  if (!theGlobal || !theGlobal->fontSmall) return;
  theGlobal->fontSmall->drawTextAt(at.x, at.y, at.z, 0xffffffff, FontQuad::FLAG_NO_CACHE | FontQuad::FLAG_RIGHT, text);
}
// Without a game root this gives 1, the same as the record's default detail.
int configuredDetail() { return theGlobal ? theGlobal->gameConfiguration.detail : 1; }

// The engine's hooks into the game root.
void installManagerHooks(bool bInstall) {
  // One list serves installing and removing, so a hook added here is also cleared when the root is
  // destroyed.
  ContextManagerHooks::createMousePointer = bInstall ? makeMousePointer : nullptr;
  ContextManagerHooks::createScreenFade = bInstall ? makeScreenFade : nullptr;
  ContextManagerHooks::setScreenFadeTarget = bInstall ? setFadeTarget : nullptr;
  ContextManagerHooks::createConfirmationBox = bInstall ? makeConfirmationBox : nullptr;
  ContextManagerHooks::getFireKeys = bInstall ? fireKeys : nullptr;
  ContextManagerHooks::isFrameRateShown = bInstall ? frameRateShown : nullptr;
  ContextManagerHooks::drawFrameRate = bInstall ? drawFrameRate : nullptr;
  // Effects read the detail setting of the configuration record when they are built.
  EffectHooks::detailSetting = bInstall ? configuredDetail : nullptr;
}

// The fading picture of a splash screen: the first skin of the logo's picture
// sheet at the screen's origin, faded in and out over its two seconds.
FadingRenderable* createSplashPicture(Texture* sheet) {
  FadingRenderable* picture = new FadingRenderable();
  // Needs a sheet with at least one skin; initPostLoader checks this before calling.
  picture->setSkin(sheet->skins[0]);
  picture->setPosition(0.0f, 0.0f, 0.0f);
  picture->delay = 0.0;
  picture->total = 2.0;
  picture->fadeIn = 0.25;
  picture->fadeOut = 0.5;
  return picture;
}

} // namespace

// The arcsine table is filled here because fastAsin only looks values up in it.
Global::Global() : dataFilePath(getDataFilePath()) {
  FastAsin::fillTable(asinTable);
  installManagerHooks(true);
  services = std::make_unique<RootServices>();
}

Global::~Global() {
  // The start-up screens still stacked were left to the manager, which deletes
  // only what it pops: delete them here so that nothing outlives the root.
  if (contextManager) {
    while (Context* top = contextManager->getTop()) {
      // The qualified call goes straight to the base class's unlinking, past any override in the
      // manager. Unlinking comes before the delete so that the next getTop() cannot return a dead
      // context.
      contextManager->BasicLink::removeChild(top);
      // Contexts without the flag are only unlinked, not deleted here.
      if (top->bDeleteWhenDone) delete top;
    }
  }
  startupBlender = nullptr;
  menuForeground = nullptr;
  themeStandard = nullptr;
  themeMinimal = nullptr;
  contextManager = nullptr;
  resourceHolder = nullptr;
  services.reset();
  installManagerHooks(false);
}

void Global::initPreLoader() {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->buildAndCheckClassArray();
  QEL_ASSERT(!m->bBadClasses);
  if (!qel->bDebugLocked) {
    Console& console = *qel->pConsole;
    for (const ClassInfo* c : m->classArray) console.print(u"%d (%08x): %s", c->index, c->hash, c->name);
    console.print(u"sizeof(bool)=%d", int(sizeof(bool)));
    console.print(u"sizeof(GameConfiguration)=%d", kGameConfigurationSize);
    console.print(u"sizeof(HIGHSCOREENTRY)=%d", kHighScoreEntrySize);
    console.print(u"sizeof(SpaceshipCustomizationData)=%d", kSpaceshipCustomizationDataSize);
    console.print(u"sizeof(Stats)=%d", kStatsSize);
    console.print(u"sizeof(ProfileData)=%d", kProfileDataSize);
    console.print(u"sizeof(ProfileManager)=%d", kProfileManagerSize);
  }
  resourceHolder = new QelBase();
  // Must stay ahead of the reads below, the manifest's and those of the two sheets.
  FileManager::current()->useWad(dataFilePath);
  {
    MemoryFile file(ResourceManifest::kArchiveFileName, 0);
    resourceManifest = std::make_unique<ResourceManifest>();
    UString problem;
    // The view points into the file's memory without copying, so it is valid only until the
    // closing brace destroys the file.
    const std::string_view text(reinterpret_cast<const char*>(file.block.data), file.block.size);
    if (!resourceManifest->parse(text, problem))
      QEL_FATAL(u"Damaged file %s (%s).", ResourceManifest::kArchiveFileName, problem);
  }
  // These two sheets are loaded directly, before the Loader context is added. They need the
  // manifest, so they cannot move above its parsing.
  loadManifestSheet(u"gui-game-progressBar");
  loadManifestSheet(u"mousePointer");
  contextManager = new ContextManager();
  contextManager->addContext(new Loader());
}

void Global::loadManifestSheet(const UString& name) {
  const ResourceManifest::SheetRow* row = resourceManifest->findSheet(name);
  // The row is dereferenced right below, so this relies on QEL_FATAL not returning.
  if (!row) QEL_FATAL(u"Damaged file %s (no sheet '%s').", ResourceManifest::kArchiveFileName, name);
  Texture* sheet = new Texture(int(row->flags), row->file);
  Loader::addResourceFamily(sheet, name);
  QEL_LOG(u"Picture %s loaded as '%s' (%d skins).", row->file, name, int(sheet->skins.size()));
}

void Global::initPostLoader() {
  themeStandard = new GUIthemeStandard();
  themeMinimal = new GUIthemeMinimal();
  // Created before the intro, which takes it as its background.
  startupBlender = new ContextStartupBlender();
  menuForeground = new Context();
  createFirstContext();

  ContextIntro* intro = new ContextIntro();
  intro->bDeleteWhenDone = true;
  intro->bCloseOnSkip = true;
  intro->bShowMousePointer = false;
  intro->bStartupIntro = true;
  intro->background = startupBlender;
  contextManager->addContext(intro);

  contextManager->addContext(createLogoScreen());

  // The screens are stacked, so what is added last lies on top: splashLogo1 comes first, and the
  // intro, added before the logo and the splashes, comes last.
  for (int n = 10; n >= 1; --n) {
    const UString name = formatString(u"splashLogo%d", n);
    auto* resource = dynamic_cast<Texture*>(qel->pResourceManager->find(false, name));
    // A missing picture, a resource that is not a texture or a sheet without skins is passed over,
    // so the numbers may have gaps.
    if (!resource || resource->skins.empty()) continue;
    Context* splash = new Context();
    splash->bDeleteWhenDone = true;
    splash->bCloseOnSkip = true;
    splash->bShowMousePointer = false;
    splash->lifetime = 3.0;
    splash->clearColour = 0xff000000u;
    splash->addChild(createSplashPicture(resource));
    contextManager->addContext(splash);
  }
  QEL_LOG(u"Global initialization complete at t=%.3lf sec.", qel->getTime());
}

void Global::saveUserData() {
  QEL_LOG(u"Saving.");
  profileManager.save();
  // Writes the record as it stands; the play time is added only by updatePlayTimeAndSave.
  gameConfiguration.save();
  qel->saveConfiguration();
}

void Global::applySoundSettings(int width, int height) {
  const GameConfiguration& c = gameConfiguration;
  // The timer takes seconds per frame: a cap of 100 gives 0.01. validate() replaces loaded caps
  // below 1, which keeps a stored zero out of this division.
  qel->frameTimer.reset(1.0 / c.maximumFps);
  static constexpr int32_t kRates[] = {11025, 22050, 44100};
  // Quality 1 selects 22050; a value outside the table leaves the frequency unchanged instead of
  // reading past the array.
  if (c.soundQuality >= 0 && c.soundQuality <= 2) qel->pQelAudio->frequency = kRates[c.soundQuality];
  // Muting sends zero but leaves the stored volumes alone, so they come back when the mute is
  // lifted. Music and streams share one setting.
  plat::audioSetConfig(plat::AudioConfig::GlobalSampleVolume, c.bMuteAudio ? 0 : globalVolumeOf(c.soundVolume));
  plat::audioSetConfig(plat::AudioConfig::GlobalMusicVolume, c.bMuteAudio ? 0 : globalVolumeOf(c.musicVolume));
  plat::audioSetConfig(plat::AudioConfig::GlobalStreamVolume, c.bMuteAudio ? 0 : globalVolumeOf(c.musicVolume));
  // A change of size, full screen, letterbox or vertical sync resets the
  // device after the frame; the filter alone only re-applies the render states.
  QelGraphics& graphics = *qel->pQelGraphics;
  graphics.changePresentationParameters(width, height, c.bFullScreen, c.bLetterbox, c.bBilinearFilter, c.bVSync);
  graphics.bTextShadows = c.detail >= 1;
}

void Global::switchFullScreen() {
  QelGraphics& graphics = *qel->pQelGraphics;
  // Toggles what the graphics currently show, not what the record says, so the two agree
  // afterwards. The other settings are also passed back from the graphics, so this changes nothing
  // but the full-screen state.
  gameConfiguration.bFullScreen = !graphics.bFullScreen;
  QEL_LOG(u"Alt+Enter: switching to %s.", gameConfiguration.bFullScreen ? u"full screen" : u"a window");
  graphics.changePresentationParameters(-1, -1, gameConfiguration.bFullScreen, graphics.bAllowLetterbox,
                                        graphics.bBilinearFilter, graphics.bUseVSync);
}

UString Global::getDataFilePath() { return getProgramFolder() + getProductFileStem() + u".dat"; }

// Needs the game root, as the table belongs to it; asinFloat below works without one.
float Global::fastAsin(float x) { return FastAsin::lookup(theGlobal->asinTable, x); }

// ---- Helpers ------------------------------------------------------------------------

uint32_t globalVolumeOf(int setting) {
  // In floating point: in whole numbers every setting below 24 would be silence.
  if (setting < 0) setting = 0;
  if (setting > 24) setting = 24;
  // Maps 0 to 24 onto 0 to 10000 and drops the fraction: 1 gives 416, 15 gives 6250.
  return uint32_t(double(setting) / 24.0 * 10000.0);
}

UString formatThousands(int value) {
  UString text = formatString(u"%d", value);
  const UString& separator = qel->pLanguage->getText(u"THOUSANDSEPARATOR");
  // k counts units from the right end. The step is 4, three digits and the separator just
  // inserted, so the separator must be one unit long. 1234567 becomes 1234,567 at k = 3 and
  // 1,234,567 at k = 7; 100 stays as it is.
  for (size_t k = 3; text.size() > k; k += 4) text.insert(text.size() - k, separator);
  return text;
}

UColor randomColour() { return EffectRules::randomColour(); }

// Computes the value instead of looking it up; an argument outside -1 to 1 gives NaN.
float asinFloat(float x) { return float(std::asin(double(x))); }

V3 directionFromAngles(float a, float b) {
  // The result has length 1 for any finite angles, up to rounding. Angles 0 and 0 give (0, 0, -1);
  // a = pi/2 with b = 0 gives (1, 0, 0).
  return V3(std::sin(a) * std::cos(b), std::sin(b), -std::cos(a) * std::cos(b));
}

// Returns the shortest signed turn that leads from a to b, between -pi and pi. From 0.1 to 6.2 the
// plain difference 6.1 is more than half a turn, so the result is about -0.18; the other way round
// it is +0.18.
float angleDifference(float a, float b) {
  const float twoPi = float(2.0 * kPi), pi = float(kPi);
  auto reduce = [twoPi](float v) {
    float r = std::fmod(v, twoPi);
    // fmod keeps the sign of its argument, so a negative angle is lifted by one turn: -1 becomes
    // about 5.28.
    if (v < 0.0f) r += twoPi;
    return r;
  };
  const float ra = reduce(a), rb = reduce(b);
  // Exactly opposite angles give -pi here and +pi in the next branch.
  if (rb > ra) return rb - ra < pi ? rb - ra : rb - ra - twoPi;
  if (ra > rb) return ra - rb < pi ? rb - ra : rb - ra + twoPi;
  return 0.0f;
}

V3 rectangleEdgePointAtAngle(const V3& o, float left, float top, float right, float bottom, float angle) {
  return GameWorld::Rect{left, top, right, bottom}.edgePointFrom(o, angle);
}

