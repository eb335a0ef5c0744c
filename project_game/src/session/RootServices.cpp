/*
 * Answers the game's requests for settings, screens and objects by forwarding each to whatever
 * holds the answer. Configuration, profiles, fonts and the context manager are reached through
 * theGlobal; overlays, chat and the player list through the MyRootObject of the running role; new
 * game objects through the factories of their classes. Either source can be absent, so the methods
 * that use them test first and fall back to null, false, defaults or doing nothing. Construction
 * and destruction install and remove the object as the current services.
 */
#include "session/RootServices.h"

#include "base/Format.h"
#include "bullets/BulletDroppings.h"
#include "cutscenes/StorySequences.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "language/Language.h"
#include "menus/ContextStartupBlender.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/ScreenFade.h"
#include "net/NetRole.h"
#include "overlays/SpeechBubble.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "pickups/CollectibleKey.h"
#include "session/ContextNetManager.h"
#include "ship/Satellite.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "world/GameWorld.h"

namespace {

// The session root of the role that runs now.
MyRootObject* currentRoot() { return THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr; }

} // namespace

RootServices::RootServices() { installRoot(this); }

RootServices::~RootServices() { removeRoot(this); }

void RootServices::saveUserData() {
  if (theGlobal) theGlobal->saveUserData();
}

void RootServices::addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name) {
  // The result of the insertion is kept as the index of the newest score; a change of profile sets
  // it back to -1.
  if (theGlobal)
    theGlobal->newHighScoreIndex = theGlobal->gameConfiguration.addHighScore(score, wave, difficulty, bClean, name);
}

ProfileData& RootServices::currentProfile() {
  // A reference must be returned even without theGlobal, so the base class then supplies the
  // record.
  return theGlobal ? theGlobal->profileManager.getCurrentProfile() : GameServices::currentProfile();
}

bool RootServices::readControls(Controls& out) {
  // On false nothing in out has been written, so the caller must not read fields it has not set
  // itself.
  if (!theGlobal) return false;
  const GameConfiguration& c = theGlobal->gameConfiguration;
  out.bTips = c.bTutorial;
  out.bCheatKeys = c.bCheatKeys;
  out.firingMethod = c.firingMethod;
  // The order here fixes the meaning of moveKeys: 0 up, 1 down, 2 left, 3 right.
  const int moves[4] = {GameConfiguration::CONTROL_UP, GameConfiguration::CONTROL_DOWN,
                        GameConfiguration::CONTROL_LEFT, GameConfiguration::CONTROL_RIGHT};
  // Index 0 of a binding is the first player's key, as the copy in inputSettings shows; the second
  // player's is not reported here.
  for (int i = 0; i < 4; ++i) out.moveKeys[i] = c.controls[moves[i]][0];
  out.fireKey = c.controls[GameConfiguration::CONTROL_FIRE][0];
  out.fireMouseButton = c.mouseButtons[0];
  out.chatKey = c.chatKey;
  out.bInGameMusic = c.bInGameMusic;
  return true;
}

// The players' input: the configuration's bindings.
GameServices::InputSettings RootServices::inputSettings() {
  InputSettings settings;
  if (!theGlobal) return settings;
  const GameConfiguration& c = theGlobal->gameConfiguration;
  // The loop below counts by the configuration's actions but writes into an array of the settings.
  // An action added to only one of the two enumerations stops the build here instead of misplacing
  // keys.
  static_assert(int(GameConfiguration::kControlCount) == int(InputSettings::ACTION_COUNT));
  for (int action = 0; action < GameConfiguration::kControlCount; ++action)
    for (int player = 0; player < 2; ++player) settings.keys[action][player] = c.controls[action][player];
  for (int i = 0; i < 3; ++i) settings.mouseButtons[i] = c.mouseButtons[i];
  settings.keyboardSensitivity = c.keyboardSensitivity;
  settings.dragSensitivity = c.touchSensitivity;
  settings.controlMethod = c.controlMethod;
  settings.firingMethod = c.firingMethod;
  settings.bSatelliteAutoFire = c.bSatelliteAutoFire;
  return settings;
}

// Keys are indexed by the action itself, but mouse buttons are counted from CONTROL_FIRE, so the
// missile's button index is its distance from that action. Without theGlobal both outputs keep
// what the caller put in them, so they need a value before the call.
void RootServices::missileBindings(int* mouseButton, int* keyCode) {
  if (!theGlobal) return;
  const GameConfiguration& c = theGlobal->gameConfiguration;
  *mouseButton = c.mouseButtons[GameConfiguration::CONTROL_MISSILE - GameConfiguration::CONTROL_FIRE];
  *keyCode = c.controls[GameConfiguration::CONTROL_MISSILE][0];
}

// The pointer leads to the live configuration field: writing through it changes the setting
// itself, and it must not outlive theGlobal.
bool* RootServices::muteAudioFlag() { return theGlobal ? &theGlobal->gameConfiguration.bMuteAudio : nullptr; }

void RootServices::applySoundSettings(int width, int height) {
  if (theGlobal) theGlobal->applySoundSettings(width, height);
}

// Ownership stays with theGlobal; the caller gets a plain pointer and must not delete it.
ContextManager* RootServices::contextManager() { return theGlobal ? theGlobal->contextManager.get() : nullptr; }

void RootServices::setScreenFade(float target) {
  // The context manager can exist without a fade object, so each link of the chain is tested.
  if (theGlobal && theGlobal->contextManager && theGlobal->contextManager->screenFade)
    theGlobal->contextManager->screenFade->target = target;
}

// The menu pages stand over the start-up backdrop.
void RootServices::setDocumentToOpenOnExit(const UString& link) {
  // The link is only stored; this call opens nothing.
  if (theGlobal) theGlobal->documentToOpenOnExit = link;
}

QelBase* RootServices::menuBackground() { return theGlobal ? theGlobal->startupBlender.get() : nullptr; }

// Each call makes a new object and nothing here keeps it, so the caller has to take it over.
Context* RootServices::createSoloSession() { return new ContextNetManager(ContextNetManager::GAME_SOLO); }

// The story overlay stacks of the chapters' set-up and of the victory.
void RootServices::showOverlayStack(int32_t stackID) { MyRootObject::showOverlayStack(stackID); }

void RootServices::buildStoryOverlays(int32_t stackID, QelBase& list) {
  const bool bOption = theGlobal && theGlobal->gameConfiguration.bShowMissionProgress;
  // Without a running role the game type is given as -1, and without theGlobal the option counts
  // as off.
  StorySequences::build(stackID, list, StorySequences::showsMissionProgress(THEROLE ? THEROLE->gameType : -1, bOption));
}

QelBase* RootServices::playerInfoList() {
  const MyRootObject* root = currentRoot();
  return root ? root->getPlayerInfoList() : nullptr;
}

Context* RootServices::gameScreen() {
  const MyRootObject* root = currentRoot();
  return root ? root->getGameWorld() : nullptr;
}

// The player records' messages go to every player through the session root
// of the role that runs them.
void RootServices::systemMessage(bool bBeep, const UString& text) {
  // Without a session root the message is dropped.
  if (MyRootObject* root = currentRoot()) root->addSystemMessage(bBeep, text);
}

bool RootServices::isChatEntryOpen() {
  const MyRootObject* root = currentRoot();
  return root && root->chatEntry;
}

void RootServices::hideOverlayIfCurrent(int32_t overlayUID) {
  if (MyRootObject* root = currentRoot()) root->hideOverlayIfCurrent(overlayUID);
}

// The current level's editor screen with its animated preview off.
bool RootServices::isEditorPreviewOff() {
  const EditorLevel* level = theGlobal ? theGlobal->editedLevel() : nullptr;
  // A missing level or editor gives false, so true means that an editor exists and its preview is
  // switched off.
  return level && level->editor && !level->editor->bPreviewAnimations;
}

bool RootServices::isOverlayShown() {
  const MyRootObject* root = currentRoot();
  return root && root->getContextOverlay();
}

// No game input while an overlay or the chat entry is open.
bool RootServices::isInputBlocked() {
  const MyRootObject* root = currentRoot();
  // Combines the tests of isOverlayShown and isChatEntryOpen on a single lookup of the root; a new
  // condition that should stop input belongs here.
  return root && (root->getContextOverlay() || root->chatEntry);
}

GUItheme* RootServices::minimalTheme() { return theGlobal ? theGlobal->themeMinimal.get() : nullptr; }

FontQuad* RootServices::gameFont(const char16_t* name) {
  if (!theGlobal) return nullptr;
  // Wrapped in a string so that the comparisons below go by content and not by pointer. The match
  // is exact, and an unknown name gives null.
  const UString n(name);
  if (n == u"fontSmall") return theGlobal->fontSmall;
  if (n == u"fontTiny") return theGlobal->fontTiny;
  if (n == u"fontSmallOutline") return theGlobal->fontSmallOutline;
  if (n == u"fontMedium") return theGlobal->fontMedium;
  if (n == u"fontLarge") return theGlobal->fontLarge;
  return nullptr;
}

UString RootServices::formatPoints(int32_t points) {
  // Grouping of thousands is used only once a language is present; before that, 12500 is written
  // as plain digits.
  return qel && qel->pLanguage ? formatThousands(points) : formatString(u"%d", points);
}

// A game object's bubble: the first frame style, kept by its owner. A session
// without the game's fonts and frames shows none.
TextBubble* RootServices::createTextBubble() {
  // Both resources are looked up before the bubble is made, so callers must be ready for null.
  if (!qel || !qel->pResourceManager->find(false, u"fontSmall") ||
      !qel->pResourceManager->find(false, u"gui-game-speechBubble:0"))
    return nullptr;
  auto* bubble = new SpeechBubble(0, false);
  // The owner holds on to the bubble, so it must not be removed by itself when it is done.
  bubble->bRemoveWhenDone = false;
  return bubble;
}

QelBase* RootServices::createAtom(V3 point, PlayerInfo* player) { return CollectibleAtom::createSpawned(point, player); }

QelBase* RootServices::createGift(int32_t weaponType, V3 point) { return CollectibleGift::createSpawned(weaponType, point); }

QelBase* RootServices::launchDroppings(V3 point, float angle, float speed, float scale) {
  return BulletDroppings::createLaunched(point, angle, speed, scale);
}

QelBase* RootServices::createFood(int32_t type, V3 point) { return CollectibleFood::createSpawned(type, point); }

QelBase* RootServices::createCoin(int32_t type, V3 point) { return CollectibleCoin::createSpawned(type, point); }

QelBase* RootServices::createKey(V3 point) { return CollectibleKey::createSpawned(point); }

QelBase* RootServices::createSatellite(int32_t type, V3 point) { return Satellite::createSpawned(type, point); }

// The same level that isEditorPreviewOff examines; null without theGlobal.
SceneryLevel* RootServices::currentLevel() { return theGlobal ? theGlobal->editedLevel() : nullptr; }
