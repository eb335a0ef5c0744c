#include "world/GameServices.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "world/ProfileData.h"
#include "world/SceneryLevel.h"
#include "world/Wave.h"

namespace {

GameServices* rootServices = nullptr;
// Oldest first.
std::vector<GameServices*>& overrides() {
  static std::vector<GameServices*> list;
  return list;
}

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

void GameServices::removeRoot(GameServices* services) {
  if (rootServices == services) rootServices = nullptr;
}

void GameServices::installOverride(GameServices* services) { overrides().push_back(services); }

void GameServices::removeOverride(GameServices* services) { std::erase(overrides(), services); }

GameServices* GameServices::below() const {
  const std::vector<GameServices*>& list = overrides();
  const auto at = std::find(list.begin(), list.end(), this);
  if (at == list.end()) return nullptr;
  return at == list.begin() ? rootServices : *(at - 1);
}

// Each answer goes on to the services below, else gives the answer of a game
// without a root.

void GameServices::saveUserData() {
  if (GameServices* next = below()) next->saveUserData();
}

void GameServices::addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name) {
  if (GameServices* next = below()) next->addHighScore(score, wave, difficulty, bClean, name);
}

ProfileData& GameServices::currentProfile() {
  if (GameServices* next = below()) return next->currentProfile();
  static ProfileData blank;
  return blank;
}

bool GameServices::readControls(Controls& out) {
  GameServices* next = below();
  return next && next->readControls(out);
}

GameServices::InputSettings GameServices::inputSettings() {
  GameServices* next = below();
  return next ? next->inputSettings() : InputSettings();
}

void GameServices::missileBindings(int* mouseButton, int* keyCode) {
  if (GameServices* next = below()) next->missileBindings(mouseButton, keyCode);
}

bool* GameServices::muteAudioFlag() {
  GameServices* next = below();
  return next ? next->muteAudioFlag() : nullptr;
}

void GameServices::applySoundSettings(int width, int height) {
  if (GameServices* next = below()) next->applySoundSettings(width, height);
}

ContextManager* GameServices::contextManager() {
  GameServices* next = below();
  return next ? next->contextManager() : nullptr;
}

void GameServices::setScreenFade(float target) {
  if (GameServices* next = below()) next->setScreenFade(target);
}

QelBase* GameServices::menuBackground() {
  GameServices* next = below();
  return next ? next->menuBackground() : nullptr;
}

Context* GameServices::createSoloSession() {
  GameServices* next = below();
  return next ? next->createSoloSession() : nullptr;
}

void GameServices::showOverlayStack(int32_t stackID) {
  if (GameServices* next = below()) next->showOverlayStack(stackID);
}

QelBase* GameServices::playerInfoList() {
  GameServices* next = below();
  return next ? next->playerInfoList() : nullptr;
}

Context* GameServices::gameScreen() {
  GameServices* next = below();
  return next ? next->gameScreen() : nullptr;
}

void GameServices::systemMessage(bool bBeep, const UString& text) {
  if (GameServices* next = below()) next->systemMessage(bBeep, text);
}

bool GameServices::isChatEntryOpen() {
  GameServices* next = below();
  return next && next->isChatEntryOpen();
}

void GameServices::hideOverlayIfCurrent(int32_t overlayUID) {
  if (GameServices* next = below()) next->hideOverlayIfCurrent(overlayUID);
}

bool GameServices::isOverlayShown() {
  GameServices* next = below();
  return next && next->isOverlayShown();
}

bool GameServices::isInputBlocked() {
  GameServices* next = below();
  return next && next->isInputBlocked();
}

FontQuad* GameServices::gameFont(const char16_t* name) {
  GameServices* next = below();
  return next ? next->gameFont(name) : nullptr;
}

UString GameServices::formatPoints(int32_t points) {
  GameServices* next = below();
  return next ? next->formatPoints(points) : formatString(u"%d", points);
}

TextBubble* GameServices::createTextBubble() {
  GameServices* next = below();
  return next ? next->createTextBubble() : nullptr;
}

QelBase* GameServices::createAtom(V3 point, PlayerInfo* player) {
  GameServices* next = below();
  return next ? next->createAtom(point, player) : nullptr;
}

QelBase* GameServices::createGift(int32_t weaponType, V3 point) {
  GameServices* next = below();
  return next ? next->createGift(weaponType, point) : nullptr;
}

QelBase* GameServices::launchDroppings(V3 point, float angle, float speed, float scale) {
  GameServices* next = below();
  return next ? next->launchDroppings(point, angle, speed, scale) : nullptr;
}

QelBase* GameServices::createFood(int32_t type, V3 point) {
  GameServices* next = below();
  return next ? next->createFood(type, point) : nullptr;
}

QelBase* GameServices::createCoin(int32_t type, V3 point) {
  GameServices* next = below();
  return next ? next->createCoin(type, point) : nullptr;
}

QelBase* GameServices::createKey(V3 point) {
  GameServices* next = below();
  return next ? next->createKey(point) : nullptr;
}

ReplicatedPtr<Wave> GameServices::createWave(GameWorld& controller) {
  GameServices* next = below();
  return next ? next->createWave(controller) : nullptr;
}

std::unique_ptr<SceneryLevel> GameServices::createLevel(int32_t planet) {
  GameServices* next = below();
  return next ? next->createLevel(planet) : nullptr;
}
