/*
 * Builds the engine's services in order of need, runs them frame by frame and takes them down
 * again. The constructor reads both configurations before it makes the services that follow, and
 * hangs functions into the hooks of other layers, which reach the services through the global qel;
 * the destructor clears those hooks before the service behind them goes. A frame first settles the
 * mode, then ticks, draws, presents and waits. Mode changes go one step at a time and are told to
 * the services and the live objects.
 */
#include "engine/Qel.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "audio/QelAudio.h"
#include "base/ErrorManager.h"
#include "base/FileNames.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "engine/Console.h"
#include "engine/DebugOverlay.h"
#include "engine/QelProcessEntry.h"
#include "engine/NetOverlayPainter.h"
#include "engine/ResourceManager.h"
#include "engine/StaticConfiguration.h"
#include "engine/TimeKeeper.h"
#include "file/FileManager.h"
#include "file/MemoryIniFile.h"
#include "fonts/FontGDI.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Texture.h"
#include "gfx/QelGraphics.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "net/Client.h"
#include "net/HttpRequest.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/QelNetwork.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"
#include "plat/Clock.h"
#include "plat/Gfx.h"
#include "plat/KeyCodes.h"
#include "plat/System.h"

#ifndef ZK5_DEBUG_ACCESS_CODE
#error "The build sets ZK5_DEBUG_ACCESS_CODE, the code that opens the debug lock."
#endif

Qel* qel = nullptr;

namespace {


// Only language 0 can be the single language.
constexpr int kLanguageMax = Language::LANGUAGE_MAX;

// The language table names the input service's key codes by their layout.
static_assert(Language::KEY_NAMES == QelInput::KEY_CODES);
static_assert(Language::JOYSTICKS == QelInput::MAX_JOYSTICKS);
static_assert(Language::JOYSTICK_FIRST_CODE == QelInput::JOYSTICK_FIRST_CODE);
static_assert(Language::JOYSTICK_BLOCK_SIZE == QelInput::JOYSTICK_BLOCK_SIZE);
static_assert(Language::JOYSTICK_FIRST_BUTTON == QelInput::JOYSTICK_FIRST_BUTTON);
static_assert(Language::KEY_MOUSE_UP == QelInput::KEY_MOUSE_UP);
static_assert(Language::KEY_MOUSE_BUTTON_0 == QelInput::KEY_MOUSE_BUTTON_0);
static_assert(Language::MOUSE_BUTTONS == QelInput::MOUSE_BUTTONS);

// The fatal-error path: the session recordings keep their last records.
void setShutdownInProgress() {
  if (qel) qel->bShutdownInProgress = true;
  NetRecorder::flushAll();
}

// The engine's resource manager behind the object model's resource hooks. A
// lookup through them never fails: the names come from packets and texts.
UString resourceNameOf(const QelBase* object) { return qel->pResourceManager->getName(object); }
QelBase* findResource(const UString& name) { return qel->pResourceManager->find(false, name); }
// The engine's language table behind the services' language hook.
UString languageText(const UString& key) { return qel->pLanguage->getText(key); }
bool languageRightToLeft() { return qel->pLanguage->bRightToLeft != 0; }

// Ctrl+Alt+X, which ends a client's session as an emergency exit.
bool emergencyQuitPressed() {
  const QelInput* input = qel->pQelInput;
  return input && input->wasKeyPressed(plat::KEY_X) && input->modifierState == QelInput::MODIFIERS_CTRL_ALT;
}

// F11, which runs a playback ahead as fast as net ticks come, with the debug
// lock open or not.
bool fastForwardHeld() {
  const QelInput* input = qel->pQelInput;
  return input && input->isKeyDown(plat::KEY_F11);
}

// What the network's debugging displays draw with.
NetOverlayPainter netOverlayPainter;

} // namespace

QEL_REGISTER_CLASS(Qel, Qel, QEL_NO_FACTORY);

int Qel::getDebugAccessCode() { return ZK5_DEBUG_ACCESS_CODE; }

UString Qel::getUserConfigPath() { return getDataFolder() + getUserConfigFileName(); }
UString Qel::getStaticConfigPath() { return getProgramFolder() + getStaticConfigFileName(); }

Qel::Qel() {
  // Installed first, so that every object the services make is listed here.
  LiveObjectList::setCurrent(&liveObjects);
  // The hook functions and the network's time source go through qel, most of them without a check,
  // so it is set before the services are made.
  qel = this;
  setFileSettings(this);
  setGameRandomSeed(plat::timeMs() / 1000);

  // The logger comes first among the services, because the system dump and the steps after it
  // write to the log.
  pLogger = new Logger();
  pLogger->log(u"Version: QelQDX build %s %s", __TIME__, __DATE__);
  dumpSystemInfo();

  pErrorManager = new ErrorManager();
  ErrorManager::setShutdownHook(&setShutdownInProgress);
  pTimeKeeper = new TimeKeeper();
  pFileManager = new FileManager();
  pFileManager->removeStaleTemporaryFiles(getDataFolder());

  // Both readers use pFileManager, so they come after it. Graphics, audio and network come after
  // both, and the network is handed pUserConfig.
  readStaticConfiguration();
  pLogger->log(u"HQ2X: %d", hq2x);
  readUserConfiguration();

  pResourceManager = new ResourceManager();
  EngineHooks::resourceNameOf = &resourceNameOf;
  EngineHooks::findResource = &findResource;
  pEventDispatcher = new EventDispatcher();
  EngineHooks::eventDispatcher = pEventDispatcher;
  pQelInput = new QelInput();
  pQelGraphics = new QelGraphics();
  pQelInput->resetCursor();
  pQelAudio = new QelAudio();
  pDefaultFont = new FontGDI(12, V3(1.0f, 1.0f, 1.0f), u"Arial");
  pConsole = new Console();
  pQelNetwork = new QelNetwork(pUserConfig);
  Client::isEmergencyQuitPressed = &emergencyQuitPressed;
  NetPlayback::isFastForwardHeld = &fastForwardHeld;
  NetDebugPainter::current = &netOverlayPainter;
  // The function looks the time keeper up on each call, so the network must be gone before the
  // time keeper; the destructor keeps that order.
  pQelNetwork->setTimeSource([] { return qel->pTimeKeeper->getTime(); });
  pLanguage = new Language();
  // The language holds a pointer into the input service, so it is made after that service and
  // released before it.
  pLanguage->keyNameTarget = &pQelInput->keyNames;
  EngineHooks::languageText = &languageText;
  EngineHooks::languageRightToLeft = &languageRightToLeft;

  frameTimer.reset(0.001);
  QEL_LOG(u"Started.");
}

void Qel::dumpSystemInfo() {
  plat::OsVersion version;
  plat::osVersion(version);
  // The names of the version table are those of one system's releases; a
  // kernel release matches none of them, so the name stays "<unknown>".
  QEL_LOG(u"Operating system version : %s", osName);
  QEL_LOG(u"dwMajorVersion: %08x", version.major);
  QEL_LOG(u"dwMinorVersion: %08x", version.minor);
  QEL_LOG(u"dwBuildNumber: %08x", version.build);
  QEL_LOG(u"szCSDVersion: %s", fromUtf8(reinterpret_cast<const uint8_t*>(version.release.data()), version.release.size()));
  QEL_LOG(u"Memory information:");
  plat::MemoryStatus memory;
  plat::memoryStatus(memory);
  // Kilobytes as a signed 32-bit number, as far as it reaches.
  const auto kilobytes = [](uint64_t bytes) { return int32_t(std::min<uint64_t>(bytes / 1024u, INT32_MAX)); };
  // 16 GB is logged as 16777216K; from 2 TB on the value stays at 2147483647.
  QEL_LOG(u"dwMemoryLoad: %d", int32_t(memory.load));
  QEL_LOG(u"dwTotalPhys: %dK", kilobytes(memory.totalPhys));
  QEL_LOG(u"dwAvailPhys: %dK", kilobytes(memory.availPhys));
  QEL_LOG(u"dwTotalPageFile: %dK", kilobytes(memory.totalPageFile));
  QEL_LOG(u"dwAvailPageFile: %dK", kilobytes(memory.availPageFile));
  QEL_LOG(u"dwTotalVirtual: %dK", kilobytes(memory.totalVirtual));
  QEL_LOG(u"dwAvailVirtual: %dK", kilobytes(memory.availVirtual));
  std::vector<plat::ProcessRecord> processes;
  if (!plat::listProcesses(processes)) return;
  QEL_LOG(u"Process tree:");
  QelProcessEntry* root = QelProcessEntry::buildTree(processes);
  root->dump(UString());
  delete root;
}

void Qel::readStaticConfiguration() {
  // The flag is raised for the check and the reading of this file and lowered again for later
  // accesses.
  pFileManager->bForceDisk = true;
  const UString path = getStaticConfigPath();
  pFileManager->verifyFile(path);
  MemoryIniFile config(path);
  const StaticConfiguration values(config);
  singleLanguage = values.singleLanguage;
  // A value of LANGUAGE_MAX or more falls back to language 0.
  if (singleLanguage >= kLanguageMax) singleLanguage = 0;
  bHoliday = values.bHoliday;
  ditherDepth = values.ditherDepth;
  hq2x = values.hq2x;
  languageMask = values.languageMask;
  pFileManager->bForceDisk = false;
}

void Qel::readUserConfiguration() {
  pFileManager->bForceDisk = true;
  pUserConfig = new MemoryIniFile(getUserConfigPath());
  pFileManager->bForceDisk = false;

  MemoryIniFile& config = *pUserConfig;
  const UString section = getClass()->getName();
  config.readString(section, u"warning", u"Do NOT modify this file unless you are explicitly instructed to do so!");
  debugLevel = config.readInt(section, u"debugLevel", 0);
  const int debugCode = config.readInt(section, u"debugCode", 1);
  // A missing debugCode reads as 1. Unless the number equals the access code the lock stays on:
  // debugLevel is forced to 0 whatever the file says, getTimeStep ignores F10 and F11, and the
  // destructor leaves out its list of objects.
  bDebugLocked = debugCode != getDebugAccessCode();
  if (bDebugLocked) debugLevel = 0;
  defaultLanguage = config.readInt(section, u"defaultLanguage", -2);
  bTickWhilePaused = config.readBool(section, u"bTickWhilePaused", false);
}

// Takes the services down roughly in the reverse order of their making. The numbered log lines
// show how far a shutdown got: a log that ends with 6 stopped while the graphics service was being
// released.
Qel::~Qel() {
  QEL_LOG(u"Initiating shutdown...");
  bShutdownInProgress = true;
  if (frameNumber > 0)
    QEL_LOG(u"Rendered %d frames, avg=%.1lfms.", frameNumber, float(totalWorkTime * 1000.0 / frameNumber));
  // The save comes while graphics, audio and pUserConfig still exist, since it uses all three.
  saveConfiguration();
  // Web requests still running are aborted; their workers end within about a
  // second and free the requests that their screens left to them.
  if (!HttpRequest::abortAllAndWait(2.0)) QEL_LOG(u"Web requests still running: %d.", HttpRequest::runningCount());

  QEL_LOG(u"1...");
  // The hooks go before the table: a call through them afterwards would use a null pLanguage.
  EngineHooks::languageText = nullptr;
  EngineHooks::languageRightToLeft = nullptr;
  pLanguage = nullptr;
  QEL_LOG(u"2...");
  Client::isEmergencyQuitPressed = nullptr;
  NetPlayback::isFastForwardHeld = nullptr;
  NetDebugPainter::current = nullptr;
  pQelNetwork = nullptr;
  QEL_LOG(u"3...");
  pConsole = nullptr;
  QEL_LOG(u"4...");
  pDefaultFont = nullptr;
  QEL_LOG(u"5...");
  pQelAudio = nullptr;
  QEL_LOG(u"6...");
  pQelGraphics = nullptr;
  QEL_LOG(u"7...");
  pQelInput = nullptr;
  QEL_LOG(u"8...");
  EngineHooks::eventDispatcher = nullptr;
  pEventDispatcher = nullptr;
  QEL_LOG(u"9...");
  EngineHooks::resourceNameOf = nullptr;
  EngineHooks::findResource = nullptr;
  pResourceManager = nullptr;
  QEL_LOG(u"10...");
  pUserConfig = nullptr;
  QEL_LOG(u"11...");
  pFileManager = nullptr;
  QEL_LOG(u"12...");
  pTimeKeeper = nullptr;
  QEL_LOG(u"13...");
  ErrorManager::setShutdownHook(nullptr);
  pErrorManager = nullptr;
  QEL_LOG(u"14...");

  if (!bDebugLocked) {
    QEL_LOG(u"Objects still allocated (memory leaks?): %d", liveObjects.getCount());
    // The position of every entry, so that each object can name its parent's.
    std::vector<const QelBase*> owners;
    for (BasicLink* e = liveObjects.anchor.pFirstChild; e; e = e->pNext)
      owners.push_back(static_cast<ObjectListEntry*>(e)->pOwner);
    for (size_t k = 0; k < owners.size(); ++k) {
      const QelBase* object = owners[k];
      UString parentText = u"--";
      if (const QelBase* parent = object->getParent()) {
        // The parent is looked up by address alone and not dereferenced, since it may be gone. A
        // parent at the third position prints parent=[2]; one that is no longer listed prints the
        // freed mark.
        const auto found = std::find(owners.begin(), owners.end(), parent);
        parentText = found == owners.end() ? UString(u"parent=***FREED***")
                                           : formatString(u"parent=[%d]", int(found - owners.begin()));
      }
      QEL_LOG(u"%8d. %s\t\t\t(uid=%d %s)", int(k), object->getClass()->getName(), object->objectUID, parentText);
    }
  }
  QEL_LOG(u"Done. Clean exit.");
  // The logger goes last of the services, so that the lines above can still be written.
  pLogger = nullptr;
  if (qel == this) qel = nullptr;
  setFileSettings(nullptr);
}

void Qel::saveConfiguration() {
  if (pQelGraphics) pQelGraphics->writeSettings();
  // The rate chosen during the run; the audio itself goes after this save.
  if (pQelAudio) pQelAudio->writeSettings();
  if (!pUserConfig) return;
  pUserConfig->setInt(defaultLanguage, getClass()->getName(), u"defaultLanguage");
  pUserConfig->save();
}

double Qel::getTime() const { return pTimeKeeper ? pTimeKeeper->getTime() : 0.0; }

// The debug keys scale the step: 0.016 s becomes 0.08 with F11 and 0.0016 with F10, and F11 wins
// when both are held. With the lock on, the plain difference is returned.
double Qel::getTimeStep() const {
  const double step = frameTimer.currentTime - frameTimer.previousTime;
  if (bDebugLocked || !pQelInput) return step;
  if (pQelInput->isKeyDown(plat::KEY_F11)) return step * 5.0;
  if (pQelInput->isKeyDown(plat::KEY_F10)) return step / 10.0;
  return step;
}

UString Qel::getScreenshotPath(const UString& format) const {
  return formatString(u"%s%s %s %.3lf.%s", getUserDataFolder(), getProductFileStem(),
                      formatTimestamp(plat::wallClockSeconds()), getTime(), format);
}

// Runs one frame over top, which may be null: then the console alone ticks and the drawing goes on
// without screens. Frames also run while the engine is paused, but they then draw without ticking
// unless bTickWhilePaused is set.
void Qel::frame(Context* top) {
  // The mode step: a change of mode ends the frame.
  switch (qelMode) {
    case MODE_OK:
    case MODE_PAUSED: {
      const int32_t result = pQelGraphics->dxDevice->testCooperativeLevel();
      if (result < 0) {
        QEL_LOG(u"%s dxDevice->TestCooperativeLevel() returned %s.", qelMode == MODE_OK ? u"OK" : u"PAUSED",
                ErrorManager::describeHResult(result));
        changeQELmode(MODE_FROZEN);
        return;
      }
      // The mode follows the focus.
      if (bHasFocus != (qelMode == MODE_OK)) {
        // Gaining the focus turns PAUSED into OK and losing it does the reverse. The frame ends
        // here and the next one starts in the new mode.
        changeQELmode(bHasFocus ? MODE_OK : MODE_PAUSED);
        return;
      }
      // A paused frame that does not tick skips frameTimer.wait, so the sleep limits it to about
      // two a second.
      if (qelMode == MODE_PAUSED && !bTickWhilePaused) sleepMs(500);
      break;
    }
    case MODE_FROZEN: {
      if (!bHasFocus) {
        sleepMs(100);
        return;
      }
      const int32_t result = pQelGraphics->dxDevice->testCooperativeLevel();
      // GFXERR_DEVICENOTRESET is a failure code too, but it says that the device can be reset now,
      // so it is let through to the restore.
      if (result >= 0 || result == plat::GFXERR_DEVICENOTRESET) {
        if (pQelGraphics->restorePresentation(true)) {
          // The step to OK is left to the next frame, which compares the mode with the focus.
          changeQELmode(MODE_PAUSED);
        } else {
          QEL_LOG(u"restorePresentation() failed. Aborting...");
          sleepMs(1000);
        }
      } else {
        QEL_LOG(u"FROZEN dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::describeHResult(result));
        sleepMs(1000);
      }
      return;
    }
  }

  const bool bTicking = qelMode == MODE_OK || (qelMode == MODE_PAUSED && bTickWhilePaused);
  // The counters are cleared before the tick, so they cover both the tick and the drawing of this
  // frame.
  std::fill(std::begin(FrameCounters), std::end(FrameCounters), 0);

  PhaseStamps& t = phaseStamps;
  if (bTicking) {
    ++frameNumber;
    pQelInput->poll();
    pQelAudio->update(100);
    t.afterInput = getTime();
    t.tickStart = getTime();
    // The statistics start here: the first period is the first frame's work.
    if (frameNumber == 1) lastFrameStamp = t.tickStart;
    if (top) {
      top->doTick(0.0, 0.0);
      // Events are dispatched after the tick, so with a ContextManager as top a screen closed by
      // an event is popped in the next frame's tick.
      pEventDispatcher->update(top);
      t.afterTick = getTime();
    }
    pConsole->doTick(0.0, 0.0);
    t.afterConsole = getTime();
  }

  pQelGraphics->dxDevice->beginScene();
  pQelGraphics->beginFrame();
  if (top) top->doRender();

  if (bTicking) {
    // The work of a frame includes its drawing, which the device may keep
    // for later.
    pQelGraphics->dxDevice->flush();
    // Taken before the screenshot and the console's drawing, so that neither counts as work; both
    // fall into the hud phase.
    takeFrameStatistics();

    // Taken before the console is drawn, so that it never shows in a screenshot.
    if (pQelInput->wasKeyPressed(plat::KEY_F9)) {
      const UString format = pQelInput->isKeyDown(plat::KEY_RSHIFT) ? u"tga" : u"bmp";
      pQelGraphics->saveScreenshot(top, getScreenshotPath(format));
    }
    // The overlay's counter line reads this copy, which the drawing of the console and of the
    // overlay itself no longer changes.
    std::copy(std::begin(FrameCounters), std::end(FrameCounters), std::begin(shownCounters));
    pConsole->doRender();
    if (debugLevel != 0) DebugOverlay::draw(*this);
  }
  pQelGraphics->dxDevice->endScene();
  if (bTicking) {
    t.beforePresent = getTime();
    t.hud = t.beforePresent - t.afterRender;
  }
  pQelGraphics->flip();
  if (bTicking) {
    t.beforeWait = getTime();
    frameTimer.wait();
    t.afterWait = getTime();
  }

  // One frame sees a typed character.
  pQelInput->typedChar = 0;

  // New presentation parameters are applied through a device restore, which
  // starts from MODE_OK; a request made in another mode waits until then.
  if (bDeviceRestartRequested && qelMode == MODE_OK) {
    // Goes from OK through PAUSED to FROZEN; a following frame then restores the device in its
    // FROZEN case once the window has the focus.
    changeQELmode(MODE_FROZEN);
    bDeviceRestartRequested = false;
  }
}

// Closes the frame's work right after the flush. The total takes the raw time; the floor of
// 0.00001 s is applied after that and keeps the two rates finite, at about 100000 at most.
void Qel::takeFrameStatistics() {
  const double stamp = getTime();
  phaseStamps.afterRender = stamp;
  double work = stamp - phaseStamps.tickStart;
  double period = stamp - lastFrameStamp;
  lastFrameStamp = stamp;
  totalWorkTime += work;
  work = std::max(work, 0.00001);
  period = std::max(period, 0.00001);
  fps = 1.0 / period;
  workRate = 1.0 / work;
  // The slot follows the same rule as the overlay's ringIndex, so its vertex 0 finds this entry.
  // Milliseconds are cut to whole numbers: 4.7 is kept as 4.
  const int k = int(uint32_t(frameNumber) % uint32_t(FrameHistory::SIZE));
  frameHistory.workMs[k] = int32_t(work * 1000.0);
  frameHistory.textureBytes[k] = residentTextureBytes;
  frameHistory.memoryImageFileBytes[k] = residentMemoryImageFileBytes;
  frameHistory.soundBytes[k] = residentSoundBytes;
  frameHistory.streamBytes[k] = residentStreamBytes;
}

// Walks to the target in single steps, so a listener is told of neighbouring modes: OK to FROZEN
// arrives as OK to PAUSED, then PAUSED to FROZEN. A target equal to the current mode notifies
// nobody.
void Qel::changeQELmode(QelMode target) {
  QEL_LOG(u"Change request from %d to %d (t=%.3lf).", int(qelMode), int(target), getTime());
  if (bShutdownInProgress) {
    QEL_LOG(u"Shutdown in progress -- ignoring.");
    return;
  }
  QEL_ASSERT(target >= MODE_FROZEN && target <= MODE_OK);
  while (qelMode != target) {
    const QelMode oldMode = qelMode;
    const QelMode newMode = QelMode(target > oldMode ? oldMode + 1 : oldMode - 1);
    // Set before the notifications, so that a listener that reads qelMode finds the new mode.
    qelMode = newMode;
    QEL_LOG(u"Changing mode from %d to %d.", int(oldMode), int(newMode));
    if (pQelAudio) pQelAudio->onQELmodeChange(oldMode, newMode);
    if (pQelGraphics) pQelGraphics->onQELmodeChange(oldMode, newMode);
    if (pQelInput) pQelInput->onQELmodeChange(oldMode, newMode);
    QEL_LOG(u"Notifying %d objects.", liveObjects.getCount());
    for (ChildIterator it(&liveObjects.anchor); !it.bAtEnd; it.step()) {
      QelBase* owner = it.get<ObjectListEntry>()->pOwner;
      // Entries without an owner and objects marked dead are passed over.
      if (owner && !owner->bDead) owner->onQELmodeChange(oldMode, newMode);
    }
  }
  QEL_LOG(u"Mode change complete.");
}
