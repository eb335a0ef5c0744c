#include "world/GameController.h"
#include "world/PlayerInfo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "file/FileSettings.h"
#include "gfx/BlendCamera.h"
#include "gfx/Camera.h"
#include "gfx/PlanetCamera.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "net/NetRole.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "plat/KeyCodes.h"
#include "world/ContextBackground.h"
#include "world/ContextHud.h"
#include "world/CurrentProfile.h"
#include "world/EditorLevel.h"
#include "world/GameHooks.h"
#include "world/PlanetData.h"
#include "world/PlanetScenery.h"
#include "world/PlayerObject.h"
#include "world/ProfileData.h"
#include "world/QelObjectRef.h"
#include "world/Wave.h"
#include "world/WaveCreationTable.h"

QEL_REGISTER_CLASS(GameController, Context, QEL_FACTORY(GameController));

const std::array<QelBase* GameController::*, GameController::LAYER_COUNT> GameController::kLayers = {
    &GameController::sceneryLayerBack0, &GameController::sceneryLayerBack1, &GameController::sceneryLayerBack2,
    &GameController::underlayLayer,     &GameController::dropLayer,         &GameController::enemyBulletLayer,
    &GameController::enemyLayerBack,    &GameController::enemyLayer,        &GameController::playerBulletLayer,
    &GameController::beamLayer,         &GameController::spareLayer,        &GameController::satelliteLayer,
    &GameController::shipLayer,         &GameController::effectLayer,       &GameController::sceneryLayerFront0,
    &GameController::sceneryLayerFront1};

namespace {

constexpr int32_t kSceneryStyleSpace = 1;

void doRawFloat(Packet& packet, float* v) {
  uint32_t bits = std::bit_cast<uint32_t>(*v);
  packet.doU32(&bits);
  if (!packet.isWriting() && !packet.hasError()) *v = std::bit_cast<float>(bits);
}

// Writes a reference, or reads one into `out` when it names an object of class
// C or none; any other object puts the packet into its error state.
template <class C>
void doRef(Packet& packet, C*& out) {
  QelBase* object = out;
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return;
  C* typed = dynamic_cast<C*>(object);
  if (object && !typed) {
    packet.failRead(u"object of the wrong class");
    return;
  }
  out = typed;
}

template <class C>
void doLinkRef(Packet& packet, TargetLink& link) {
  C* object = dynamic_cast<C*>(link.get());
  doRef<C>(packet, object);
  if (!packet.isWriting() && !packet.hasError()) link.set(object);
}

void releaseLinked(TargetLink& link) {
  if (QelBase* object = link.get()) {
    link.set(nullptr);
    object->release();
  }
}

// Creates and registers a plain object of class C.
template <class C>
C* createRegistered() {
  auto* object = new C();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  return object;
}


// Who runs the code: the server's copy, a client's copy, a solo game.
bool isServerCode() { return THEROLE && THEROLE->isServer(); }
bool isClientCode() { return THEROLE && THEROLE->isClient(); }
int32_t gameType() { return THEROLE ? THEROLE->gameType : NetRole::GAME_LOCAL; }
bool isSoloGame() { return gameType() == NetRole::GAME_LOCAL; }

// The player records of the session, in list order.
std::vector<PlayerInfo*> allPlayers() {
  std::vector<PlayerInfo*> out;
  QelBase* list = GameHooks::playerInfoList ? GameHooks::playerInfoList() : nullptr;
  if (!list) return out;
  for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* pi = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) out.push_back(pi);
  return out;
}

std::vector<PlayerInfo*> livePlayers() {
  std::vector<PlayerInfo*> out = allPlayers();
  std::erase_if(out, [](const PlayerInfo* pi) { return pi->bOutOfLives; });
  return out;
}

// The one player of a solo game.
PlayerInfo* soloPlayer() {
  const std::vector<PlayerInfo*> players = allPlayers();
  return players.empty() ? nullptr : players.front();
}

// The index of a language key by its name; 0 (no key) for an unknown name.
int32_t keyId(const UString& name) {
  for (int32_t i = 0; i < LanguageTable::KEYS; ++i)
    if (LanguageTable::keys[i].name && name == LanguageTable::keys[i].name) return i;
  return 0;
}

UString languageText(const UString& key) {
  return EngineHooks::languageText ? EngineHooks::languageText(key) : UString();
}

UString languageTextById(int32_t key) {
  return qelCore && qelCore->pLanguage ? UString(qelCore->pLanguage->getTextById(key)) : UString();
}

UString keyName(int32_t code) {
  return qel && qel->pQelInput ? qel->pQelInput->getKeyName(code) : UString();
}

int32_t inputMode() { return qel && qel->pQelInput ? qel->pQelInput->getInputMode() : 0; }

void consoleLine(const UString& text) {
  if (qel && qel->pConsole) qel->pConsole->printLine(text);
  else QEL_LOG(u"%s", text);
}

QelBase* findResource(const char16_t* name) {
  return qel && qel->pResourceManager ? qel->pResourceManager->find(false, name) : nullptr;
}

void playNamedSound(const char16_t* name) {
  if (auto* sound = dynamic_cast<Sound*>(findResource(name))) GameObject::playSound(sound, 1.0f);
}

void startStream(const char16_t* name) {
  if (auto* stream = dynamic_cast<SoundStream*>(findResource(name))) GameObject::playStream(stream);
}

// In client-side code, the screen fades to dark.
void fadeToDark() {
  if (isClientCode() && GameHooks::setScreenFade) GameHooks::setScreenFade(1.0f);
}

// On the server (calls made here go to the clients), the story overlay stack
// of that id; without the overlays nothing is shown and the game goes on.
void showStory(int32_t stackID) {
  ClientScope client;
  if (!client.bActive && GameHooks::showOverlayStack) GameHooks::showOverlayStack(stackID);
}

GameHooks::Controls configuredControls() {
  GameHooks::Controls controls;
  if (!GameHooks::readControls || !GameHooks::readControls(controls)) controls.bTips = false;
  return controls;
}

constexpr float kHalfPi = 1.5708f;

}  // namespace

GameController::GameController() : backgroundDirection(1.0f, 6, true) {
  backgroundDirection.set(InterpolatedValue::HALF_PI);
}

GameController::~GameController() {
  releaseLinked(currentWave);
  releaseLinked(pendingObjects);
  releaseLinked(reservedObject);
  delete level;
  level = nullptr;
  // No sound of the game outlives it.
  if (qel && qel->pQelAudio) qel->pQelAudio->stopAll();
}

Wave* GameController::getCurrentWave() const { return dynamic_cast<Wave*>(currentWave.get()); }

std::array<QelBase*, GameController::LAYER_COUNT> GameController::layers() const {
  std::array<QelBase*, LAYER_COUNT> out{};
  for (int32_t i = 0; i < LAYER_COUNT; ++i) out[size_t(i)] = this->*kLayers[size_t(i)];
  return out;
}

void GameController::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float stateTime = float(timeInState);
  packet.doFloat16(&stateTime);
  if (!packet.isWriting() && !packet.hasError()) timeInState = stateTime;

  doRef<ContextBackground>(packet, contextBackground);
  doRef<Context>(packet, contextForeground);
  doRef<ContextBlender>(packet, contextPlayfield);
  doRef<ContextHud>(packet, contextHud);
  doLinkRef<QelBase>(packet, pendingObjects);
  // The layers travel with the enemy shots before the drops and the underlay.
  static constexpr int32_t kWireOrder[LAYER_COUNT] = {0, 1, 2, 5, 4, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int32_t i : kWireOrder) doRef<QelBase>(packet, this->*kLayers[size_t(i)]);
  doLinkRef<QelBase>(packet, reservedObject);
  doLinkRef<Wave>(packet, currentWave);

  doRawFloat(packet, &cameraDistance);
  backgroundDirection.netSerializeState(packet);
  for (int32_t i = 0; i < UNLOCKABLE_COUNT; ++i) {
    packet.doBoolean(&unlockables[i]);
    packet.doBoolean(&missionUnlockables[i]);
  }
  bool reserved = false;
  packet.doBoolean(&reserved);
  packet.doBoolean(&bResumed);

  // The ranged values are read into copies and taken only when all are in range.
  int32_t newWave = wave, newPlanet = planet, newWaveInPlanet = waveInPlanet, newDifficulty = difficulty;
  int32_t newMusic = music, newSceneryPlanet = sceneryPlanet;
  for (int32_t* v : {&newWave, &newPlanet, &newWaveInPlanet, &newDifficulty}) packet.doVarInt(v);
  doRawFloat(packet, &waveProgress);
  doRawFloat(packet, &planetProgress);
  packet.doVarInt(&newMusic);
  packet.doVarInt(&cheatCount);
  packet.doVarInt(&waveStats.enemyHealthSpawned);
  packet.doVarInt(&waveStats.enemyDamageDealt);
  packet.doVarInt(&newSceneryPlanet);
  packet.doVarInt(&railNode);
  packet.doFloat16(&railPosition);
  packet.doFloat16(&railDistance);
  doRawFloat(packet, &railSpeed);
  doRawFloat(packet, &railTargetSpeed);
  doRawFloat(packet, &railAcceleration);
  packet.doBoolean(&bRailBraking);
  if (packet.isWriting() || packet.hasError()) return;

  if (newWave < 0 || newWave > LAST_WAVE || newPlanet < 0 || newPlanet > LAST_PLANET || newWaveInPlanet < 0 ||
      newWaveInPlanet > 9 || newDifficulty < 0 || newDifficulty > MAX_DIFFICULTY || newMusic < 0 ||
      newMusic > MAX_MUSIC || newSceneryPlanet < 0 || newSceneryPlanet > LAST_PLANET) {
    packet.failRead(u"a game controller's field out of its range");
    return;
  }
  wave = newWave;
  planet = newPlanet;
  waveInPlanet = newWaveInPlanet;
  difficulty = newDifficulty;
  music = newMusic;
  sceneryPlanet = newSceneryPlanet;
}

void GameController::netPostReplicate() {
  Context::netPostReplicate();
  float s = 1.0f;
  if (contextBackground && (contextBackground->sceneryStyle == 0 || contextBackground->sceneryStyle == 1))
    s = (cameraDistance - 1.0f) * 0.5f + 1.0f;
  const float halfWidth = -0.5f * float(kLogicalScreenWidth);
  auto place = [](Context* screen, float z) {
    if (!screen || !screen->camera) return;
    const V3 eye(0.0f, 0.0f, z);
    if (auto* blend = dynamic_cast<BlendCamera*>(screen->camera))
      blend->setPosition(eye);
    else
      screen->camera->eye = eye;
  };
  place(contextBackground, halfWidth * s);
  place(contextPlayfield, halfWidth * cameraDistance);

  if (ReplicationRole::current && ReplicationRole::current->isServer()) return;
  local_setMusic(music);
  if (contextBackground) {
    contextBackground->starfieldStyle = 0;
    contextBackground->sceneryStyle = planetSceneryStyle(sceneryPlanet);
  }
  local_loadPlanetScenery();
}

void GameController::serializeSavegame(int32_t kind, PointerPacket& packet) {
  int32_t newWave = wave, newPlanet = planet, newWaveInPlanet = waveInPlanet, newDifficulty = difficulty;
  int32_t newCheatCount = cheatCount;
  for (int32_t* v : {&newWave, &newPlanet, &newWaveInPlanet, &newDifficulty}) packet.doVarInt(v);
  float newWaveProgress = waveProgress, newPlanetProgress = planetProgress;
  doRawFloat(packet, &newWaveProgress);
  doRawFloat(packet, &newPlanetProgress);
  packet.doVarInt(&newCheatCount);
  bool newSwitches[UNLOCKABLE_COUNT];
  std::copy(std::begin(missionUnlockables), std::end(missionUnlockables), newSwitches);
  for (bool& b : newSwitches) packet.doBoolean(&b);
  MissionProgress newChapterStart = chapterStartProgress, newProgress = progress;
  packet.doBytes(&newChapterStart, int32_t(sizeof(MissionProgress)));
  packet.doBytes(&newProgress, int32_t(sizeof(MissionProgress)));
  Stats newPlanetStats = planetStats, newMissionStats = missionStats;
  if (kind == 0) {
    packet.doBytes(&newPlanetStats, int32_t(sizeof(Stats)));
    packet.doBytes(&newMissionStats, int32_t(sizeof(Stats)));
  }
  if (packet.isWriting() || packet.hasError()) return;
  if (newWave < 0 || newWave >= LAST_WAVE || newPlanet != newWave / 10 || newWaveInPlanet != newWave % 10 ||
      newDifficulty < 0 || newDifficulty > MAX_DIFFICULTY || newCheatCount < 0) {
    packet.failRead(u"a game controller's field out of its range");
    return;
  }
  wave = newWave;
  planet = newPlanet;
  waveInPlanet = newWaveInPlanet;
  difficulty = newDifficulty;
  waveProgress = newWaveProgress;
  planetProgress = newPlanetProgress;
  cheatCount = newCheatCount;
  std::copy(std::begin(newSwitches), std::end(newSwitches), missionUnlockables);
  chapterStartProgress = newChapterStart;
  progress = newProgress;
  // A planet save starts the chapter's and the mission's statistics empty;
  // the wave's always start empty.
  planetStats = kind == 0 ? newPlanetStats : Stats();
  missionStats = kind == 0 ? newMissionStats : Stats();
  waveStats = Stats();
}

void GameController::onStateChange() {
  // A change that the server's own countdown made reaches the clients here.
  RPC_QelBase_setState::call(this, state);
  RPC_GameController_onStateChange::call(this);
}

void GameController::tickContents(double time, double step) {
  updatePlayfieldRects();
  // Enemies that count for the wave's end add themselves again in their tick.
  if (requiredEnemyCount != 0)
    timeWithoutEnemies = 0.0;
  else
    timeWithoutEnemies += step;
  requiredEnemyCount = 0;
  optionalEnemyCount = 0;
  Wave* w = getCurrentWave();
  if (w && state == GAMESTATE_WAVE_PLAY) w->tick(time, step);
  tickDebugZoom();
  {
    ClientScope client;
    if (!client.bActive) {
      movePendingObjects();
      tickCheatKeys();
      checkGameOver();
      waveStats.flightTime += step;
    }
  }
  // A direction at rest keeps its progress, so that the copy a client got at
  // its join stays the server's; a move runs on every side from its call.
  if (backgroundDirection.from != backgroundDirection.to) backgroundDirection.tick(time, step);
  Context::tickContents(time, step);
  if (hasLevel()) stepCameraRail(step);
  pruneHitSphereLists();
  if (isServerCode() && state == GAMESTATE_WAVE_PLAY) {
    w = getCurrentWave();
    QEL_ASSERT(w!=NULL);
    if (isWaveComplete(*w)) gotoState(GAMESTATE_WAVE_DONE, 0.0);
  }
  // The level document's own layers tick here once it has them.
}

void GameController::updatePlayfieldRects() {
  const float halfWidth = float(kLogicalScreenWidth / 2), halfHeight = float(kLogicalScreenHeight / 2);
  const Camera* camera = contextPlayfield ? contextPlayfield->camera : nullptr;
  const float z = camera ? camera->eye.z : 0.0f;
  const float s = z / -halfWidth / debugZoom;
  visibleRect = {-halfWidth * s, halfHeight * s, halfWidth * s, -halfHeight * s};
  // The ships keep clear of the sides, the top and the HUD strip at the bottom.
  shipArea = {visibleRect.left + 20.0f * s, visibleRect.top - 15.0f * (s + 1.0f), visibleRect.right - 20.0f * s,
              visibleRect.bottom + 25.0f * (s + 1.0f)};
  shipAreaOuter = {shipArea.left - 5.0f, shipArea.top + 5.0f, shipArea.right + 5.0f, shipArea.bottom - 5.0f};
  const auto wide = [](float v) { return float(double(v) * 1.1); };
  visibleRectWide = {wide(visibleRect.left), wide(visibleRect.top), wide(visibleRect.right), wide(visibleRect.bottom)};
}

GameController::Rect GameController::getPlayfieldRect() const {
  const float halfWidth = float(kLogicalScreenWidth / 2) * cameraDistance;
  const float halfHeight = float(kLogicalScreenHeight / 2) * cameraDistance;
  return {-halfWidth, halfHeight, halfWidth, -halfHeight};
}

// F1 held doubles the play camera's distance at once: the view widens while
// visibleRect stays the logical play field.
void GameController::tickDebugZoom() {
  if (fileSettings().bDebugLocked || !qel || !qel->pQelInput) return;
  const QelInput& input = *qel->pQelInput;
  if (input.wasKeyPressed(plat::KEY_F1))
    debugZoom = 2.0f;
  else if (input.wasKeyReleased(plat::KEY_F1))
    debugZoom = 1.0f;
  else
    return;
  if (!contextPlayfield || !contextPlayfield->camera) return;
  auto* jump = new PlanetCamera(0.0f, 0.0f, -0.5f * float(kLogicalScreenWidth) * debugZoom * cameraDistance);
  jump->duration = 0.0;
  contextPlayfield->camera->addChild(jump);
}

// What local_addObject put aside enters the enemy layer and becomes harmful.
void GameController::movePendingObjects() {
  QelBase* pending = pendingObjects.get();
  if (!pending || !enemyLayer) return;
  for (ChildIterator it(pending, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    QelBase* object = it.get<QelBase>();
    pending->sendRemoveChild(object);
    enemyLayer->sendAddChild(object);
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) gameObject->makeHarmless(false);
  }
}

// The cheat keys of the configuration record, in games on this machine or the LAN.
void GameController::tickCheatKeys() {
  const int32_t type = gameType();
  if (type < 0 || type > 2 || !qel || !qel->pQelInput || !configuredControls().bCheatKeys) return;
  const QelInput& input = *qel->pQelInput;
  if (input.wasKeyPressed(plat::KEY_F5)) {
    for (PlayerInfo* pi : allPlayers()) pi->setLives(pi->lives + 1);
    ++cheatCount;
  }
  if (input.wasKeyPressed(plat::KEY_F6)) {
    for (PlayerInfo* pi : allPlayers()) pi->setMissiles(pi->missiles + 1);
    ++cheatCount;
  }
  if (input.wasKeyPressed(plat::KEY_F7)) {
    spawnAtom();
    if (!fileSettings().bDebugLocked) {
      for (PlayerInfo* pi : allPlayers())
        if (PlayerObject* ship = pi->getShip()) ship->setWeapon(ship->weaponType, ship->weaponPowerLevel + 1);
      const int32_t weaponKind = int32_t(gameRandomNext() % 13);
      consoleLine(formatString(u"Cheat: a gift of weapon kind %d", weaponKind));
      spawnGift();
    }
    ++cheatCount;
  }
  if (input.wasKeyPressed(plat::KEY_F8)) {
    if (state == GAMESTATE_WAVE_PLAY) gotoState(GAMESTATE_WAVE_DONE, 0.0);
    ++cheatCount;
  }
}

// Game over: at least one connected player, and every record out of lives.
void GameController::checkGameOver() {
  if (state != GAMESTATE_WAVE_PLAY && state != GAMESTATE_WAVE_DONE && state != GAMESTATE_PLANET_DONE) return;
  const std::vector<PlayerInfo*> players = allPlayers();
  const bool bConnected = std::any_of(players.begin(), players.end(), [](const PlayerInfo* pi) {
    return pi->hostUID != PlayerInfo::PLACEHOLDER_HOST_UID;
  });
  const bool bAllOut =
      std::all_of(players.begin(), players.end(), [](const PlayerInfo* pi) { return pi->bOutOfLives; });
  if (bConnected && bAllOut) gotoState(GAMESTATE_GAME_OVER, 0.0);
}

// Entries whose sphere has gone are marked dead; the next walk releases them.
void GameController::pruneHitSphereLists() {
  for (QelBase* list : {&enemyHitSphereList, &playerHitSphereList})
    for (ChildIterator it(list, CHILD_RELEASE_DEAD | CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* entry = dynamic_cast<QelObjectRef*>(it.get<QelBase>()); entry && !entry->get()) entry->bDead = true;
}

// The wave's enemies are gone and nothing waits to enter the play field. On a
// level planet the camera rail decides too; its nodes come with the rail.
bool GameController::isWaveComplete(Wave& w) const {
  const QelBase* pending = pendingObjects.get();
  return w.isFinished() && (!pending || pending->getChildCount() == 0) && !hasLevel();
}

bool GameController::allowCoronaCarrier() {
  if (cheatCount != 0 || nextCoronaTime > localTime) return false;
  const bool bFirst = nextCoronaTime == 0.0;
  if (gameRandomNext() % 100 != 0) return false;
  const int32_t type = gameType();
  const double factor = (type == 0 || type == 1) && unlockables[UNLOCKABLE_CORONA_INTERVAL] ? 0.75 : 1.0;
  const double r = double(gameRandomNext()) / 65536.0;
  const double spread = difficulty == 0 ? 60.0 : difficulty == 1 ? 30.0 : 15.0;
  nextCoronaTime = localTime + (30.0 + spread * r) * factor;
  return !bFirst;
}

void GameController::local_construct() {
  const ProfileData& profile = CurrentProfile::get();
  difficulty = profile.difficulty;
  for (int32_t i = 0; i < UNLOCKABLE_COUNT; ++i) {
    unlockables[i] = profile.unlockableEnabled[i] != 0;
    missionUnlockables[i] = unlockables[i];
  }
  local_setWave(10 * profile.startChapter - 10);
  if (planetSceneryStyle(planet) == kSceneryStyleSpace) cameraDistance = 3.0f;

  // The objects are made where the world is made; clients receive them.
  if (ReplicationRole::current && !ReplicationRole::current->isServer()) {
    gotoState(1, 0.0);
    return;
  }
  contextBackground = createRegistered<ContextBackground>();
  sendAddChild(contextBackground);
  contextPlayfield = createRegistered<ContextBlender>();
  sendAddChild(contextPlayfield);
  contextForeground = createRegistered<Context>();
  sendAddChild(contextForeground);
  contextHud = createRegistered<ContextHud>();
  sendAddChild(contextHud);

  pendingObjects.set(createRegistered<QelBase>());

  for (QelBase* GameController::*layer : kLayers) {
    this->*layer = createRegistered<QelBase>();
    contextPlayfield->sendAddChild(this->*layer);
  }
  gotoState(1, 0.0);
}

void GameController::local_onStateChange() {
  switch (state) {
    case GAMESTATE_START:
      gotoState(GAMESTATE_PLANET_SETUP, 0.001);
      break;
    case GAMESTATE_PLANET_SETUP:
      enterPlanetSetup();
      break;
    case GAMESTATE_PLANET_ARRIVAL:
      enterPlanetArrival();
      break;
    case GAMESTATE_PLANET_INTRO:
      enterPlanetIntro();
      break;
    case GAMESTATE_WAVE_SETUP:
      enterWaveSetup();
      break;
    case GAMESTATE_WAVE_CREATE:
      timeWithoutEnemies = 0.0;
      if (Wave* w = getCurrentWave()) {
        w->createWave();
        if (w->bBossWave) makePlayerSay(keyId(u"BUBBLEBOSSQUIPA0") + planet, UString(), 5.0);
      }
      gotoState(GAMESTATE_WAVE_PLAY, 0.1);
      break;
    case GAMESTATE_WAVE_DONE:
      enterWaveDone();
      break;
    case GAMESTATE_SAVE_PROGRESS:
      enterSaveProgress();
      break;
    case GAMESTATE_PLANET_DONE:
      enterPlanetDone();
      break;
    case GAMESTATE_PLANET_LEAVE:
      enterPlanetLeave();
      break;
    case GAMESTATE_PLANET_TRAVEL:
      fadeToDark();
      gotoState(GAMESTATE_PLANET_SETUP, 2.0);
      break;
    case GAMESTATE_GAME_OVER:
      finalizeGame(false);
      stopMusic(2.0f);
      gotoState(GAMESTATE_GAME_OVER_SHOW, 3.0);
      break;
    case GAMESTATE_GAME_OVER_SHOW:
      setMessage(2, keyId(u"GAMEOVER"), UString(), 7.0f);
      startStream(u"soundGameOver");
      gotoState(GAMESTATE_FADE_OUT, 10.0);
      break;
    case GAMESTATE_MISSION_WON:
      startStream(u"soundMinorWin");
      makePlayerSay(keyId(u"BUBBLEBOSSQUIPB11"), UString(), 5.0);
      setMessage(2, keyId(u"WAVEEXCELLENT"), UString(), 8.0f);
      gotoState(GAMESTATE_MISSION_WON_STORY, 12.0);
      break;
    case GAMESTATE_MISSION_WON_STORY:
      showStory(13);
      gotoState(GAMESTATE_END, 0.001);
      break;
    case GAMESTATE_FADE_OUT:
      fadeToDark();
      gotoState(GAMESTATE_END, 2.0);
      break;
    case GAMESTATE_END:
      if (THEROLE) THEROLE->quitReason = QUIT_GAMEOVER;
      break;
    default:
      // GAMESTATE_NONE, passed through on a resume, and GAMESTATE_WAVE_PLAY,
      // which the tick ends.
      break;
  }
}

// The chapter's scenery and level document come with the backgrounds.
void GameController::setupPlanetBackground() {}

void GameController::enterPlanetSetup() {
  showStory(planet <= 11 ? planet + 1 : 0);
  releaseListedObjects();
  if (playerBulletLayer) playerBulletLayer->sendReleaseChildren();
  setZoom(1.0f, 0.25f);
  setBackgroundDirection(kHalfPi, 0.25f);
  railNode = 0;
  railPosition = 0.0f;
  railDistance = 0.0f;
  railSpeed = railTargetSpeed = railAcceleration = 0.0f;
  setupPlanetBackground();
  if (hasLevel()) {
    // The delays of the states still to come before the wave: 1 + 0 + 3 + 4.
    seekRail(waveInPlanet, 8.0f);
    for (PlayerInfo* pi : livePlayers())
      if (PlayerObject* ship = pi->getShip()) ship->spawnShieldRing(3.0);
  }
  gotoState(GAMESTATE_PLANET_ARRIVAL, 1.0);
}

void GameController::enterPlanetArrival() {
  setStarfieldSpeed(25.0f, false);
  if (planet == 0) {
    const GameHooks::Controls controls = configuredControls();
    if (gameType() == 2 || gameType() == 3) {
      setMessage(9, 0, formatString(languageText(u"TIPCHAT"), keyName(controls.chatKey)), 4.0f);
    } else if (isSoloGame() && controls.bTips) {
      if (inputMode() == 2) {
        showMessage(keyId(u"ENUMFIRINGMETHOD0DESC") + std::clamp(controls.firingMethod, 0, 3), UString(), 5.0);
      } else if (inputMode() == 1) {
        const int32_t* k = controls.moveKeys;
        showMessage(0,
                    formatString(languageText(u"TIPFLYAROUND"), keyName(k[0]), keyName(k[1]), keyName(k[2]),
                                 keyName(k[3])),
                    3.0);
      }
    }
  }
  if (planet >= 1 && PlanetData::enterHyperspace(planet - 1)) playNamedSound(u"hyperspaceEngineStop");
  gotoState(GAMESTATE_PLANET_INTRO, 3.0);
}

void GameController::enterPlanetIntro() {
  setupPlanetBackground();
  if (hasLevel()) seekRail(waveInPlanet, 4.0f);
  setMessage(1, 0, formatString(languageText(u"CHAPTERX"), planet + 1), 3.0f);
  setMessage(2, 0, languageTextById(keyId(u"PLANETNAME0") + planet), 3.0f);
  if (planet == 3 || planet == 5 || planet == 7) setMessage(3, keyId(u"ARTIFACTMISSION"), UString(), 3.0f);
  if (planet == 3) showMessage(keyId(u"TIPAVOIDTERRAIN"), UString(), 10.0);
  if (planet < LAST_PLANET) setMusic(planet == 7 && waveInPlanet == 0 ? 8 : PlanetData::getPlanetMusic(planet));
  const GameHooks::Controls controls = configuredControls();
  if (planet == 0 && isSoloGame() && controls.bTips && !bResumed && inputMode() == 1) {
    const int32_t mouseButton = std::clamp(controls.fireMouseButton, 0, 2);
    const UString button = languageText(formatString(u"ENUMCONTROLSMOUSEBUTTON%d", mouseButton));
    showMessage(0, formatString(languageText(u"TIPFIRE"), button, keyName(controls.fireKey)), 3.0);
  }
  gotoState(GAMESTATE_WAVE_SETUP, 4.0);
}

void GameController::enterWaveSetup() {
  setupPlanetBackground();
  releaseLinked(currentWave);
  Wave* w = makeWave();
  currentWave.set(w);
  w->setup();
  if (!hasLevel()) {
    setBackgroundDirection(w->backgroundDirection, 1.0f / 3.0f);
    setZoom(w->zoom, 1.0f / 3.0f);
  }
  setStarfieldSpeed(w->starfieldSpeed, false);
  if (w->music != 0) setMusic(w->music);
  const int32_t minimumPower = (planet + 1) / 2 + (w->bBossWave ? 3 : 0);
  for (PlayerInfo* pi : livePlayers()) {
    PlayerObject* ship = pi->getShip();
    if (!ship || ship->weaponPowerLevel >= minimumPower) continue;
    // The power-ups that make up the difference drop with spawnAtom, once
    // the drops exist.
    pi->giveBonus(PlayerInfo::BONUS_CHARITY, 0);
  }
  if (hasLevel()) seekRail(waveInPlanet, 0.0f);
  gotoState(GAMESTATE_WAVE_CREATE, hasLevel() ? 0.001 : 3.0);
}

void GameController::enterWaveDone() {
  Wave* w = getCurrentWave();
  if (w) w->clearWave();
  if (w && w->bCleanSweepBonus && !w->bEnemyEscaped && waveStats.enemiesKilled == waveStats.enemiesSpawned)
    for (PlayerInfo* pi : livePlayers()) pi->giveBonus(PlayerInfo::BONUS_CLEAN_SWEEP, waveStats.enemiesKilled);
  waveStats.wavesFlown += 1;
  setWave(wave + 1);
  consoleLine(formatString(u"Wave is now %d", wave));
  const double nextWaveDelay = hasLevel() ? 0.001 : 1.5;
  if (planet == LAST_PLANET) {
    for (PlayerInfo* pi : livePlayers()) {
      pi->addPoints(LIFE_BONUS * pi->lives);
      pi->addPoints(MISSILE_BONUS * pi->missiles);
    }
    stopMusic(2.0f);
    gotoState(GAMESTATE_SAVE_PROGRESS, 3.0);
  } else if (waveInPlanet == 0) {
    stopMusic(2.0f);
    gotoState(GAMESTATE_PLANET_DONE, 3.0);
  } else if (waveInPlanet == 9) {
    stopMusic(2.0f);
    gotoState(GAMESTATE_SAVE_PROGRESS, hasLevel() ? 0.001 : 3.0);
  } else {
    gotoState(GAMESTATE_SAVE_PROGRESS, nextWaveDelay);
  }
}

void GameController::enterSaveProgress() {
  const bool bNewChapter = waveInPlanet == 0;
  const bool bComplete = planet == LAST_PLANET;
  const bool bSoloServer = isServerCode() && isSoloGame();
  planetStats.add(waveStats);
  missionStats.add(waveStats);
  const int32_t completed = wave - 1;
  if (bSoloServer && cheatCount == 0 && completed >= 0 && completed < ProfileData::kWavesPerDifficulty)
    CurrentProfile::get().careerWaveStats[difficulty * ProfileData::kWavesPerDifficulty + completed].add(waveStats);
  // The medals are awarded here (cheatCount 0) once they exist; the
  // progress records and the highest chapter are kept with them.
  waveStats.clear();
  if (bNewChapter) planetStats.clear();
  if (bSoloServer && bNewChapter) {
    sendChapterStartProgress(chapterStartProgress);
    sendProgress(progress);
    chapterStartProgress = progress;
  }
  if (bComplete) {
    finalizeGame(true);
  } else if (bSoloServer) {
    consoleLine(formatString(u"Saving progress: WAVE (%d)", wave));
    writeSavegame(SAVEGAME_WAVE);
    if (bNewChapter) {
      consoleLine(formatString(u"Saving progress: PLANET (%d)", planet));
      writeSavegame(SAVEGAME_PLANET);
    }
  }
  if (isServerCode() && GameHooks::saveUserData) GameHooks::saveUserData();
  if (bComplete)
    gotoState(GAMESTATE_MISSION_WON, 1.0);
  else if (bNewChapter)
    gotoState(GAMESTATE_PLANET_LEAVE, 1.0);
  else
    gotoState(GAMESTATE_WAVE_SETUP, hasLevel() ? 0.001 : 1.0);
}

void GameController::enterPlanetDone() {
  const int32_t p = std::max(planet - 1, 0);
  startStream(u"soundMinorWin");
  makePlayerSay(keyId(u"BUBBLEBOSSQUIPB0") + p, UString(), 5.0);
  if (p == 3 || p == 5 || p == 7) {
    setMessage(2, keyId(u"ARTIFACTACQUIRED"), UString(), 3.0f);
    setMessage(3, keyId(u"ARTIFACT0") + (p - 3) / 2, UString(), 3.0f);
    // The artefact's corona on the clients' foreground comes with the coronas.
  } else if (p == 10) {
    setMessage(2, keyId(u"DEVICEASSEMBLED"), UString(), 3.0f);
  } else {
    setMessage(2, keyId(u"WAVESYSTEMCLEAR"), UString(), 3.0f);
    if (PlanetData::enterHyperspace(p)) setMessage(3, keyId(u"WAVESYSTEMCLEARB"), UString(), 3.0f);
  }
  gotoState(GAMESTATE_SAVE_PROGRESS, 3.0);
}

void GameController::enterPlanetLeave() {
  const int32_t p = std::max(planet - 1, 0);
  const UString tip = PlanetData::getTipText(p);
  if (!tip.empty()) showMessage(0, tip, 5.0);
  if (PlanetData::enterHyperspace(p)) {
    setZoom(1.0f, 0.25f);
    setBackgroundDirection(kHalfPi, 0.25f);
    setStarfieldSpeed(3000.0f, true);
    playNamedSound(u"hyperspaceEngine");
    gotoState(GAMESTATE_PLANET_TRAVEL, 7.0);
  } else {
    setBackgroundDirection(kHalfPi, 0.25f);
    gotoState(GAMESTATE_PLANET_TRAVEL, 5.0);
  }
}

Wave* GameController::makeWave() {
  return GameHooks::createWave ? GameHooks::createWave(*this) : createWaveObject(wave);
}

// The starfield's speed is the background's once it has one.
void GameController::setStarfieldSpeed(float, bool) {}

void GameController::writeSavegame(int32_t kind) {
  PlayerInfo* player = soloPlayer();
  if (!player) return;
  PointerPacket packet(0u);
  serializeSavegame(kind, packet);
  player->serializeSavegame(kind, packet);
  CurrentProfile::get().saveSavegamePacket(SavegameKind(kind), &packet);
}

void GameController::finalizeGame(bool bWon) {
  consoleLine(u"Finalizing game.");
  if (!isServerCode() || !isSoloGame()) return;
  waveStats.missionsFlown += 1;
  if (bWon) waveStats.missionsCompleted += 1;
  planetStats.add(waveStats);
  missionStats.add(waveStats);
  ProfileData& profile = CurrentProfile::get();
  if (cheatCount == 0) {
    profile.careerStats.add(missionStats);
    if (wave >= 0 && wave < ProfileData::kWavesPerDifficulty)
      profile.careerWaveStats[difficulty * ProfileData::kWavesPerDifficulty + wave].add(waveStats);
  }
  if (GameHooks::addHighScore) {
    const PlayerInfo* player = soloPlayer();
    const size_t nameLength = strnlen(profile.name, sizeof(profile.name));
    GameHooks::addHighScore(player ? player->score : 0, wave + 1, difficulty, cheatCount == 0,
                            fromUtf8(reinterpret_cast<const uint8_t*>(profile.name), nameLength));
  }
  profile.savegameExists[SAVEGAME_WAVE] = false;
  if (bWon) profile.savegameExists[SAVEGAME_PLANET] = false;
}

void GameController::makePlayerSay(int32_t languageKey, const UString& text, double duration) {
  if (!isSoloGame()) return;
  if (PlayerInfo* player = soloPlayer())
    if (PlayerObject* ship = player->getShip()) ship->say(languageKey, text, duration);
}

void GameController::showMessage(int32_t languageKey, const UString& text, double duration) {
  if (!isSoloGame() || !configuredControls().bTips) return;
  setMessage(9, languageKey, text, float(duration));
}

void GameController::local_setWave(int32_t newWave) {
  wave = std::clamp(newWave, 0, LAST_WAVE);
  planet = wave / 10;
  waveInPlanet = wave % 10;
  waveProgress = std::clamp(float(wave) / 119.0f, 0.0f, 1.0f);
  planetProgress = std::clamp(float(planet) / 11.0f, 0.0f, 1.0f);
}

// Until the messengers exist, a message is a console line.
void GameController::local_setMessage(int32_t messenger, int32_t languageKey, const UString& text, float) {
  const UString shown = languageKey != 0 ? languageTextById(languageKey) : text;
  consoleLine(formatString(u"Message %d: %s", messenger, shown));
}
void GameController::local_setMessageWithText(uint32_t, int32_t, int32_t, const UString&, float) {}
void GameController::local_damageAllEnemies(QelBase*, int32_t, int32_t, V3) {}
// The music and its fades come with the music player.
void GameController::local_setMusic(int32_t) {}
void GameController::local_stopMusic(float) {}
void GameController::local_noOperation() {}
void GameController::local_releaseListedObjects() { releaseLinked(reservedObject); }
void GameController::local_loadPlanetScenery() {}

void GameController::local_clearLevelFlags() {
  if (level) level->resetTriggers();
}

void GameController::local_shakeScreen(float, float) {}
// The camera's zoom and the background's direction move with the camera moves.
void GameController::local_setZoom(float, float) {}
void GameController::local_setBackgroundDirection(float, float) {}
void GameController::local_reachRailNode(int32_t, float, float, float, bool) {}
// The rail is sought once the level documents have rails.
void GameController::local_seekRail(int32_t, float) {}
// An object made during a frame waits, harmless, until the next server tick.
void GameController::local_addObject(QelBase* object) {
  QelBase* pending = pendingObjects.get();
  if (!object || !pending) return;
  pending->sendAddChild(object);
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) gameObject->makeHarmless(true);
}

void GameController::local_setChapterStartProgress(const ProgressBytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), chapterStartProgress.bytes);
}

void GameController::local_setProgress(const ProgressBytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), progress.bytes);
}

void GameController::construct() { RPC_GameController_construct::call(this); }

void GameController::setWave(int32_t newWave) { RPC_GameController_setWave::call(this, newWave); }
void GameController::setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration) {
  RPC_GameController_setMessage::call(this, messenger, languageKey, text, duration);
}
void GameController::setMusic(int32_t newMusic) { RPC_GameController_setMusic::call(this, newMusic); }
void GameController::stopMusic(float fadeTime) { RPC_GameController_stopMusic::call(this, fadeTime); }
void GameController::setZoom(float zoom, float timeFactor) { RPC_GameController_setZoom::call(this, zoom, timeFactor); }
void GameController::setBackgroundDirection(float direction, float rate) {
  RPC_GameController_setBackgroundDirection::call(this, direction, rate);
}
void GameController::seekRail(int32_t waveInChapter, float time) {
  RPC_GameController_seekRail::call(this, waveInChapter, time);
}
void GameController::releaseListedObjects() { RPC_GameController_releaseListedObjects::call(this); }
void GameController::sendChapterStartProgress(const MissionProgress& value) {
  ProgressBytes bytes;
  std::copy(std::begin(value.bytes), std::end(value.bytes), bytes.begin());
  RPC_GameController_setChapterStartProgress::call(this, bytes);
}
void GameController::sendProgress(const MissionProgress& value) {
  ProgressBytes bytes;
  std::copy(std::begin(value.bytes), std::end(value.bytes), bytes.begin());
  RPC_GameController_setProgress::call(this, bytes);
}

bool GameController::isProgressIndicatorShown() const {
  if (state != 7 || waveStats.enemyHealthSpawned <= 0) return false;
  const Wave* w = getCurrentWave();
  return (w && w->bBossWave) || unlockables[UNLOCKABLE_PROGRESS_INDICATOR];
}

// The wave objects of the campaign's waves.
Wave* GameController::createWaveObject(int32_t waveNumber) {
  const WaveCreationTable::Entry entry = WaveCreationTable::find(waveNumber);
  if (!entry.className) QEL_FATAL(u"Unknown wave.");
  Wave* object = Wave::createOfClass(entry.className);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
  object->setVariant(entry.variant);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  return object;
}

// The camera rail's step comes with the rail.
void GameController::stepCameraRail(double) {}

// Until the drops exist, the power-up and the gift are console lines.
void GameController::spawnAtom() { consoleLine(u"Cheat: spawnAtom"); }
void GameController::spawnGift() { consoleLine(u"Cheat: spawnGift"); }
