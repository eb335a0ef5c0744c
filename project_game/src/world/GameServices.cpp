/*
 * Decides which services object answers a call, and gives the virtual methods defaults that pass
 * the call down a chain. get() picks the newest override, then the root, then a static base
 * object. A default asks below() for the next services, so a method that an override leaves alone
 * reaches the override under it, then the root, and at last a neutral answer. The list and the
 * root are held as plain pointers, so an installed object must be removed before it is destroyed.
 */
#include "world/GameServices.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "world/ProfileData.h"
#include "world/SceneryLevel.h"
#include "world/Wave.h"

namespace {

// Not owned; null until a root is installed and again once that same root is removed.
GameServices* rootServices = nullptr;
// Oldest first.
std::vector<GameServices*>& overrides() {
  // Built on first use, so an override installed while another file's statics are being
  // initialised still finds a constructed list.
  static std::vector<GameServices*> list;
  return list;
}

// This object is not put in the override list, so its below() is null and its methods give the
// answers of a game without a root.
GameServices& baseServices() {
  static GameServices services;
  return services;
}

} // namespace

GameServices::~GameServices() = default;

GameServices& GameServices::get() {
  if (!overrides().empty()) return *overrides().back();
  return rootServices ? *rootServices : baseServices();
}

void GameServices::installRoot(GameServices* services) { rootServices = services; }

// The comparison keeps a newer root in place when an object that it has replaced is removed late.
void GameServices::removeRoot(GameServices* services) {
  if (rootServices == services) rootServices = nullptr;
}

void GameServices::installOverride(GameServices* services) { overrides().push_back(services); }

// Erases by value, so overrides may go in any order, and removing one that is not in the list
// changes nothing.
void GameServices::removeOverride(GameServices* services) { std::erase(overrides(), services); }

// Steps one place older than this object. With A and then B pushed, B gets A, and A gets the root,
// or null when there is none. An object outside the list, such as the root, gets null, which ends
// the chain.
GameServices* GameServices::below() const {
  const std::vector<GameServices*>& list = overrides();
  const auto at = std::find(list.begin(), list.end(), this);
  if (at == list.end()) return nullptr;
  return at == list.begin() ? rootServices : *(at - 1);
}

// Each answer goes on to the services below, else is the answer of a game
// without a root.
namespace {

// The member call is virtual, so the next services' own version answers, or hands on in its turn.
// Where the fallback is nullptr the caller must name Result, since deduction would yield the null
// pointer's own type instead of the method's return type. The fallback is evaluated before the
// call, whether or not it is used.
template <auto Method, class Result, class... Args>
Result belowOr(GameServices* next, Result noRoot, Args&&... args) {
  return next ? (next->*Method)(std::forward<Args>(args)...) : noRoot;
}

// For methods without a result: at the end of the chain the call is simply dropped.
template <auto Method, class... Args>
void handOn(GameServices* next, Args&&... args) {
  if (next) (next->*Method)(std::forward<Args>(args)...);
}

} // namespace

void GameServices::saveUserData() { handOn<&GameServices::saveUserData>(below()); }

void GameServices::addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name) {
  handOn<&GameServices::addHighScore>(below(), score, wave, difficulty, bClean, name);
}

// Written out instead of using belowOr, whose fallback is evaluated first and passed by value: the
// answer here is a reference, and the blank profile must not be made while services below can
// answer.
ProfileData& GameServices::currentProfile() {
  if (GameServices* next = below()) return next->currentProfile();
  // Made only when first asked for without a root: a new profile draws its id
  // from the game's random numbers.
  static ProfileData blank;
  return blank;
}

// The record is forwarded as a reference, so the services below fill in the caller's own; at the
// end of the chain it stays untouched and the answer is false.
bool GameServices::readControls(Controls& out) { return belowOr<&GameServices::readControls>(below(), false, out); }

GameServices::InputSettings GameServices::inputSettings() {
  return belowOr<&GameServices::inputSettings>(below(), InputSettings());
}

void GameServices::missileBindings(int* mouseButton, int* keyCode) {
  handOn<&GameServices::missileBindings>(below(), mouseButton, keyCode);
}

bool* GameServices::muteAudioFlag() { return belowOr<&GameServices::muteAudioFlag, bool*>(below(), nullptr); }

void GameServices::applySoundSettings(int width, int height) {
  handOn<&GameServices::applySoundSettings>(below(), width, height);
}

ContextManager* GameServices::contextManager() {
  return belowOr<&GameServices::contextManager, ContextManager*>(below(), nullptr);
}

void GameServices::setScreenFade(float target) { handOn<&GameServices::setScreenFade>(below(), target); }

QelBase* GameServices::menuBackground() { return belowOr<&GameServices::menuBackground, QelBase*>(below(), nullptr); }

void GameServices::setDocumentToOpenOnExit(const UString& link) {
  handOn<&GameServices::setDocumentToOpenOnExit>(below(), link);
}

Context* GameServices::createSoloSession() {
  return belowOr<&GameServices::createSoloSession, Context*>(below(), nullptr);
}

void GameServices::showOverlayStack(int32_t stackID) { handOn<&GameServices::showOverlayStack>(below(), stackID); }

void GameServices::buildStoryOverlays(int32_t stackID, QelBase& list) {
  if (GameServices* next = below()) next->buildStoryOverlays(stackID, list);
}

QelBase* GameServices::playerInfoList() { return belowOr<&GameServices::playerInfoList, QelBase*>(below(), nullptr); }

Context* GameServices::gameScreen() { return belowOr<&GameServices::gameScreen, Context*>(below(), nullptr); }

void GameServices::systemMessage(bool bBeep, const UString& text) {
  handOn<&GameServices::systemMessage>(below(), bBeep, text);
}

bool GameServices::isChatEntryOpen() { return belowOr<&GameServices::isChatEntryOpen>(below(), false); }

void GameServices::hideOverlayIfCurrent(int32_t overlayUID) {
  handOn<&GameServices::hideOverlayIfCurrent>(below(), overlayUID);
}

bool GameServices::isOverlayShown() { return belowOr<&GameServices::isOverlayShown>(below(), false); }

bool GameServices::isInputBlocked() { return belowOr<&GameServices::isInputBlocked>(below(), false); }

bool GameServices::isEditorPreviewOff() { return belowOr<&GameServices::isEditorPreviewOff>(below(), false); }

FontQuad* GameServices::gameFont(const char16_t* name) {
  return belowOr<&GameServices::gameFont, FontQuad*>(below(), nullptr, name);
}

GUItheme* GameServices::minimalTheme() { return belowOr<&GameServices::minimalTheme, GUItheme*>(below(), nullptr); }

// Without services below, 12500 comes back as "12500", with no separators.
UString GameServices::formatPoints(int32_t points) {
  return belowOr<&GameServices::formatPoints>(below(), formatString(u"%d", points), points);
}

TextBubble* GameServices::createTextBubble() {
  return belowOr<&GameServices::createTextBubble, TextBubble*>(below(), nullptr);
}

QelBase* GameServices::createAtom(V3 point, PlayerInfo* player) {
  return belowOr<&GameServices::createAtom, QelBase*>(below(), nullptr, point, player);
}

QelBase* GameServices::createGift(int32_t weaponType, V3 point) {
  return belowOr<&GameServices::createGift, QelBase*>(below(), nullptr, weaponType, point);
}

QelBase* GameServices::launchDroppings(V3 point, float angle, float speed, float scale) {
  return belowOr<&GameServices::launchDroppings, QelBase*>(below(), nullptr, point, angle, speed, scale);
}

QelBase* GameServices::createFood(int32_t type, V3 point) {
  return belowOr<&GameServices::createFood, QelBase*>(below(), nullptr, type, point);
}

QelBase* GameServices::createCoin(int32_t type, V3 point) {
  return belowOr<&GameServices::createCoin, QelBase*>(below(), nullptr, type, point);
}

QelBase* GameServices::createSatellite(int32_t type, V3 point) {
  return belowOr<&GameServices::createSatellite, QelBase*>(below(), nullptr, type, point);
}

QelBase* GameServices::createKey(V3 point) {
  return belowOr<&GameServices::createKey, QelBase*>(below(), nullptr, point);
}

ReplicatedPtr<Wave> GameServices::createWave(GameWorld& controller) {
  GameServices* next = below();
  return next ? next->createWave(controller) : nullptr;
}

// Ownership passes up the chain by move; an empty pointer means that no services supplied a level.
std::unique_ptr<SceneryLevel> GameServices::createLevel(int32_t planet) {
  GameServices* next = below();
  return next ? next->createLevel(planet) : nullptr;
}

SceneryLevel* GameServices::currentLevel() {
  GameServices* next = below();
  return next ? next->currentLevel() : nullptr;
}
