#include "world/GameController.h"
#include "world/PlayerInfo.h"

#include <algorithm>
#include <iterator>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/RememberedCast.h"
#include "base/GameRandom.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "file/FileSettings.h"
#include "file/MemoryFile.h"
#include "fonts/FontGDI.h"
#include "fonts/FontQuad.h"
#include "gfx/PlanetCamera.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "gfx/BlendCamera.h"
#include "gfx/Camera.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "net/NetRole.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "world/QelObjectRef.h"
#include "object/ServerScope.h"
#include "plat/Gfx.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "plat/KeyCodes.h"
#include "world/BackgroundScreen.h"
#include "world/HudScreen.h"
#include "world/CurrentProfile.h"
#include "world/GodCorona.h"
#include "world/SceneryLevel.h"
#include "world/GameServices.h"
#include "world/PlanetData.h"
#include "world/PlanetScenery.h"
#include "world/PlayerShip.h"
#include "world/ProfileData.h"
#include "world/QelObjectRef.h"
#include "world/Wave.h"
#include "world/WaveCreationTable.h"
#include "world/CameraRailNode.h"
#include "world/CreateByClass.h"
#include "world/HitSphere.h"
#include "world/GameObject.h"
#include "world/WorldCalls.h"
#include "rpc/GameControllerRPCTable.h"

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
// Two players on one machine.
constexpr int32_t kGameTwoPlayers = 1;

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

// Creates and registers an object of the registered class as its base C;
// none when the class is not there.
template <class C>
C* createRegisteredOfClass(const GameClass::Id& id) {
  C* object = createByClass<C>(id);
  if (object && ReplicationRole::current) ReplicationRole::current->registerObject(object);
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
  QelBase* list = GameServices::get().playerInfoList();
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
  if (isClientCode()) GameServices::get().setScreenFade(1.0f);
}

// On the server (calls made here go to the clients), the story overlay stack
// of that id; without the overlays nothing is shown and the game goes on.
void showStory(int32_t stackID) {
  ClientScope client;
  if (!client.bActive) GameServices::get().showOverlayStack(stackID);
}

GameServices::Controls configuredControls() {
  GameServices::Controls controls;
  if (!GameServices::get().readControls(controls)) controls.bTips = false;
  return controls;
}

// Up the screen, the same value as the controller's and the waves' default
// direction, so that turning "up" from there starts no move.
constexpr float kHalfPi = InterpolatedValue::HALF_PI;

// A seek leaves a camera that is at most this far ahead of its target.
constexpr float kSeekTolerance = 200.0f;
// The type-2 nodes of a level's rail: the starts of its ten waves and the next
// chapter's, where the tenth ends.
constexpr int32_t kLevelWaveStarts = 11;
// Drops appear this far outside the nominal play field.
constexpr float kDropMargin = 50.0f;

double physicalTime() { return qel && qel->pTimeKeeper ? qel->pTimeKeeper->getPhysicalTime() : 0.0; }

// The console's tag of the side that runs the code.
const char16_t* sideTag() {
  if (!THEROLE) return u"???    ";
  return THEROLE->isServer() ? u"S      " : u"     C ";
}

// The distance in which speed v comes to rest at deceleration a; none
// without deceleration.
float brakingDistance(float v, float a) {
  if (!(a > 0.0f)) return 0.0f;
  const float t = v / a;
  return t * v - t * t * (a * 0.5f);
}

// White text of the debug overlay in the game's font, or the engine's
// default font while the game root has none.
void drawDebugText(FontQuad* font, float x, float y, const UString& text) {
  if (font)
    font->drawTextAt(x, y, 0.0f, 0xFFFFFFFF, 0, text);
  else if (qelCore && qelCore->pDefaultFont)
    qelCore->pDefaultFont->drawTextAt(x, y, 0.0f, 0xFFFFFFFF, 0, text);
}

}  // namespace

GameController::GameController() = default;

GameController::~GameController() {
  releaseLinked(currentWave);
  releaseLinked(pendingObjects);
  releaseLinked(reservedObject);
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

  // The screens and layers are read into copies: once the controller has
  // one, a copy that names another is refused, since the controller's code
  // holds them by plain pointers.
  BackgroundScreen* newBackground = contextBackground;
  Context* newForeground = contextForeground;
  ContextBlender* newPlayfield = contextPlayfield;
  HudScreen* newHud = contextHud;
  doRef<BackgroundScreen>(packet, newBackground);
  doRef<Context>(packet, newForeground);
  doRef<ContextBlender>(packet, newPlayfield);
  doRef<HudScreen>(packet, newHud);
  doLinkRef<QelBase>(packet, pendingObjects);
  // The layers travel with the enemy shots before the drops and the underlay.
  static constexpr int32_t kWireOrder[LAYER_COUNT] = {0, 1, 2, 5, 4, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::array<QelBase*, LAYER_COUNT> newLayers = layers();
  for (int32_t i : kWireOrder) doRef<QelBase>(packet, newLayers[size_t(i)]);
  if (!packet.isWriting() && !packet.hasError()) {
    const auto keeps = [](const QelBase* held, const QelBase* read) { return !held || held == read; };
    bool bSame = keeps(contextBackground, newBackground) && keeps(contextForeground, newForeground) &&
                 keeps(contextPlayfield, newPlayfield) && keeps(contextHud, newHud);
    for (int32_t i = 0; i < LAYER_COUNT; ++i) bSame = bSame && keeps(this->*kLayers[size_t(i)], newLayers[size_t(i)]);
    if (!bSame) {
      packet.failRead(u"a game controller's screen or layer replaced");
      return;
    }
    contextBackground = newBackground;
    contextForeground = newForeground;
    contextPlayfield = newPlayfield;
    contextHud = newHud;
    for (int32_t i = 0; i < LAYER_COUNT; ++i) this->*kLayers[size_t(i)] = newLayers[size_t(i)];
  }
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
  if (contextBackground && (contextBackground->getSceneryStyle() == 0 || contextBackground->getSceneryStyle() == 1))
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
    contextBackground->local_setStarfieldStyle(0);
    contextBackground->local_setSceneryStyle(planetSceneryStyle(sceneryPlanet));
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
  // The tallies and counters only ever grow from 0: one below 0 (or a sum
  // that is no number) is a damaged save.
  const auto hasNegativeTally = [](const MissionProgress& p) {
    return std::any_of(std::begin(p.medals), std::end(p.medals), [](int32_t v) { return v < 0; }) ||
           std::any_of(std::begin(p.weapons), std::end(p.weapons), [](int32_t v) { return v < 0; }) ||
           std::any_of(std::begin(p.satellites), std::end(p.satellites), [](int32_t v) { return v < 0; }) ||
           std::any_of(std::begin(p.bonuses), std::end(p.bonuses), [](int32_t v) { return v < 0; });
  };
  Stats planetCheck = newPlanetStats, missionCheck = newMissionStats;
  if (hasNegativeTally(newChapterStart) || hasNegativeTally(newProgress) ||
      (kind == 0 && (planetCheck.clampCounters() > 0 || missionCheck.clampCounters() > 0))) {
    packet.failRead(u"a saved tally or statistics counter below 0");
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

bool GameController::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* set = dynamic_cast<const RPC_GameController_setWave*>(&call)) {
    const int32_t newWave = std::get<0>(set->args);
    if (newWave < 0 || newWave > LAST_WAVE) {
      why = formatString(u"wave %d", newWave);
      return false;
    }
  } else if (dynamic_cast<const RPC_GameController_onStateChange*>(&call)) {
    if (state == GAMESTATE_WAVE_SETUP && !WaveCreationTable::find(wave).className) {
      why = formatString(u"the set-up of wave %d", wave);
      return false;
    }
  }
  return Context::acceptsCall(call, why);
}

bool GameController::allowsPeerDeletion(const QelBase& part) const {
  if (&part == this || &part == contextBackground || &part == contextForeground || &part == contextPlayfield ||
      &part == contextHud)
    return false;
  for (const QelBase* layer : layers())
    if (&part == layer) return false;
  return Context::allowsPeerDeletion(part);
}

void GameController::onStateChange() {
  // A change that the server's own countdown made reaches the clients here.
  RPC_QelBase_setState::call(this, state);
  RPC_GameController_onStateChange::call(this);
}

void GameController::tickContents(double time, double step) {
  // First in the frame, as a client runs a seek from the packet before its tick.
  runPendingSeeks();
  {
    ClientScope client;
    if (!client.bActive) releaseRemovals();
  }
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
  // The state machine's countdown, then the screens with their layers.
  StateBase::tick(time, step);
  bTickingLayers = true;
  tickChildren(time, step);
  bTickingLayers = false;
  runAfterLayersTicks(time, step);
  if (hasLevel()) stepCameraRail(step);
  pruneHitSphereLists();
  if (isServerCode() && state == GAMESTATE_WAVE_PLAY) {
    w = getCurrentWave();
    QEL_ASSERT(w!=NULL);
    if (isWaveComplete(*w)) gotoState(GAMESTATE_WAVE_DONE, 0.0);
  }
  // The level document's own objects (its layers went to the scenery screens).
  if (level) level->tick(time, step);
  // The direction turns last: a turn that the server starts in this frame
  // (a state entry, a node change) has then run as long as a client's copy,
  // whose call arrives before the client's tick. A direction at rest keeps
  // its progress, so that the copy a client got at its join stays the
  // server's.
  if (backgroundDirection.from != backgroundDirection.to) backgroundDirection.tick(time, step);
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
    spawnAtom(nullptr, false);
    if (!fileSettings().bDebugLocked) {
      for (PlayerInfo* pi : allPlayers())
        if (PlayerShip* ship = pi->getShip()) ship->setWeapon(ship->getWeaponType(), ship->getWeaponPowerLevel() + 1);
      spawnGift(int32_t(gameRandomNext() % 13), false);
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
      if (auto* entry = rememberedCast<QelObjectRef>(it.get<QelBase>()); entry && !entry->get()) entry->bDead = true;
}

// The wave's enemies are gone and nothing waits to enter the play field. On a
// level planet the camera must also have reached the rail of a later wave; a
// rail without the node the camera is on cannot hold the wave back, and nor
// can a rail that ends before any later wave's node once the camera is at its
// last node (the rail numbers its waves in order, so none can follow).
bool GameController::isWaveComplete(Wave& w) const {
  const QelBase* pending = pendingObjects.get();
  if (!w.isFinished() || (pending && pending->getChildCount() != 0)) return false;
  if (!hasLevel()) return true;
  const CameraRailNode* node = level->getCameraRailNode(railNode);
  return !node || node->waveIndex > waveInPlanet || !level->getCameraRailNode(railNode + 1);
}

int32_t GameController::countPlayers() const {
  const std::vector<PlayerInfo*> players = livePlayers();
  return int32_t(std::count_if(players.begin(), players.end(), [](const PlayerInfo* pi) {
    return pi->hostUID != PlayerInfo::PLACEHOLDER_HOST_UID;
  }));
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
  // The in-game screens, built above the rules, go by their classes.
  contextBackground = createRegisteredOfClass<BackgroundScreen>(GameClass::ContextBackground);
  if (contextBackground) sendAddChild(contextBackground);
  contextPlayfield = createRegistered<ContextBlender>();
  sendAddChild(contextPlayfield);
  contextForeground = createRegistered<Context>();
  sendAddChild(contextForeground);
  contextHud = createRegisteredOfClass<HudScreen>(GameClass::ContextHud);
  if (contextHud) sendAddChild(contextHud);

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

void GameController::setupPlanetBackground() {
  sceneryPlanet = planet;
  RPC_GameController_loadPlanetScenery::call(this);
  if (!contextBackground) return;
  contextBackground->setStarfieldStyle(PlanetData::getStarfieldStyle(sceneryPlanet));
  contextBackground->setSceneryStyle(planetSceneryStyle(sceneryPlanet));
}

void GameController::enterPlanetSetup() {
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
      if (PlayerShip* ship = pi->getShip()) ship->spawnShieldRing(3.0);
  }
  // This state change runs on every side, and each side registers the shield
  // rings under its own next UID; the story stack, which only the server
  // makes and spawns, reaches the clients after the whole change. Made first,
  // it would take on the server the UID that the clients give their rings.
  // Made last, in the same frame, it shows as soon.
  showStory(planet <= 11 ? planet + 1 : 0);
  gotoState(GAMESTATE_PLANET_ARRIVAL, 1.0);
}

void GameController::enterPlanetArrival() {
  setStarfieldSpeed(25.0f, false);
  if (planet == 0) {
    const GameServices::Controls controls = configuredControls();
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
  const GameServices::Controls controls = configuredControls();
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
  ReplicatedPtr<Wave> made = makeWave();
  Wave* w = made.get();
  // The link holds it from here; the controller releases it.
  currentWave.set(made.release());
  w->setup();
  if (!hasLevel()) {
    setBackgroundDirection(w->backgroundDirection, 1.0f / 3.0f);
    setZoom(w->zoom, 1.0f / 3.0f);
  }
  setStarfieldSpeed(w->starfieldSpeed, false);
  if (w->music != 0) setMusic(w->music);
  const int32_t minimumPower = (planet + 1) / 2 + (w->bBossWave ? 3 : 0);
  for (PlayerInfo* pi : livePlayers()) {
    PlayerShip* ship = pi->getShip();
    if (!ship || ship->getWeaponPowerLevel() >= minimumPower) continue;
    // One power-up for this player per missing level.
    for (int32_t level = ship->getWeaponPowerLevel(); level < minimumPower; ++level) spawnAtom(pi, true);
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
  // This runs inside a state change that every side runs, where the calls
  // made are not sent; the server's own branches open a client scope, so that
  // the medal bonus and the two records reach the client.
  if (bSoloServer && cheatCount == 0) {
    ClientScope toClients;
    awardMedals(bNewChapter, bComplete);
  }
  waveStats.clear();
  if (bNewChapter) planetStats.clear();
  if (bSoloServer && bNewChapter) {
    ClientScope toClients;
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
  if (isServerCode()) GameServices::get().saveUserData();
  if (bComplete)
    gotoState(GAMESTATE_MISSION_WON, 1.0);
  else if (bNewChapter)
    gotoState(GAMESTATE_PLANET_LEAVE, 1.0);
  else
    gotoState(GAMESTATE_WAVE_SETUP, hasLevel() ? 0.001 : 1.0);
}

void GameController::showArtifact(int32_t kind) {
  ServerScope scope;
  if (!scope.bActive && contextForeground) contextForeground->addChild(new GodCorona(kind));
}

void GameController::enterPlanetDone() {
  const int32_t p = std::max(planet - 1, 0);
  startStream(u"soundMinorWin");
  makePlayerSay(keyId(u"BUBBLEBOSSQUIPB0") + p, UString(), 5.0);
  if (p == 3 || p == 5 || p == 7) {
    setMessage(2, keyId(u"ARTIFACTACQUIRED"), UString(), 3.0f);
    setMessage(3, keyId(u"ARTIFACT0") + (p - 3) / 2, UString(), 3.0f);
    showArtifact((p - 3) / 2);
  } else if (p == 10) {
    setMessage(2, keyId(u"DEVICEASSEMBLED"), UString(), 3.0f);
    showArtifact(3);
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

ReplicatedPtr<Wave> GameController::makeWave() {
  ReplicatedPtr<Wave> substitute = GameServices::get().createWave(*this);
  return substitute ? std::move(substitute) : createWaveObject(wave);
}

void GameController::setStarfieldSpeed(float speed, bool bHyperspace) {
  if (contextBackground) contextBackground->setStarfieldSpeed(speed, bHyperspace);
}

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
  {
    const PlayerInfo* player = soloPlayer();
    const size_t nameLength = strnlen(profile.name, sizeof(profile.name));
    GameServices::get().addHighScore(player ? player->score : 0, wave + 1, difficulty, cheatCount == 0,
                                     fromUtf8(reinterpret_cast<const uint8_t*>(profile.name), nameLength));
  }
  profile.savegameExists[SAVEGAME_WAVE] = false;
  if (bWon) profile.savegameExists[SAVEGAME_PLANET] = false;
}

void GameController::makePlayerSay(int32_t languageKey, const UString& text, double duration) {
  if (!isSoloGame()) return;
  if (PlayerInfo* player = soloPlayer())
    if (PlayerShip* ship = player->getShip()) ship->say(languageKey, text, duration);
}

void GameController::showMessage(int32_t languageKey, const UString& text, double duration) {
  if (!isSoloGame() || !configuredControls().bTips) return;
  setMessage(9, languageKey, text, float(duration));
}

void GameController::local_setWave(int32_t newWave) {
  wave = std::clamp(newWave, 0, LAST_WAVE);
  planet = wave / 10;
  constexpr int32_t NUMPLANETS = LAST_PLANET;
  QEL_ASSERT(planet<=NUMPLANETS);
  waveInPlanet = wave % 10;
  waveProgress = std::clamp(float(wave) / 119.0f, 0.0f, 1.0f);
  planetProgress = std::clamp(float(planet) / 11.0f, 0.0f, 1.0f);
  // A game on this machine that reaches a new chapter opens its choice on the
  // fly-mission page.
  const int32_t type = gameType();
  ProfileData& profile = CurrentProfile::get();
  if ((type == 0 || type == 1) && planet < LAST_PLANET && planet > profile.highestChapter)
    profile.highestChapter = planet;
}

void GameController::local_setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration) {
  const int32_t slot = HudScreen::messengerSlot(messenger);
  if (slot < 0) {
    // The number may come from a peer: the message is dropped, play goes on.
    QEL_LOG(u"Warning: messenger %d is unknown; the message is dropped.", messenger);
    return;
  }
  if (!contextHud) return;
  contextHud->showMessage(slot, languageKey > 0 ? languageTextById(languageKey) : text, double(duration));
}

void GameController::local_setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey,
                                              const UString& text, float duration) {
  if (THEROLE && THEROLE->hostUID == hostID) local_setMessage(messenger, languageKey, text, duration);
}

void GameController::local_damageAllEnemies(QelBase* source, int32_t damage, int32_t flags, V3 position) {
  ClientScope client;
  if (client.bActive) return;
  if (!isServerCode()) ErrorManager::failedStatement("THEROLE->isServer()", QEL_FUNCTION, __FILE__, __LINE__);
  auto* attacker = dynamic_cast<GameObject*>(source);
  const GameObject* last = nullptr;
  for (ChildIterator entry(&enemyHitSphereList); !entry.bAtEnd; entry.step()) {
    auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
    auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
    if (!sphere || !sphere->bEnabled || !sphere->bOnScreen) continue;
    GameObject* owner = sphere->getOwner();
    if (owner && owner->bHarmless) continue;
    // An obstacle takes no damage but still counts as the last owner seen.
    if (!sphere->bObstacle && owner != last)
      sphere->damageOwner(attacker, damage, uint32_t(flags), true, position.x, position.y, position.z);
    last = owner;
  }
}

void GameController::local_setMusic(int32_t newMusic) {
  if (newMusic < 0 || newMusic > MAX_MUSIC) {
    QEL_LOG(u"Warning: music %d is unknown; the call is dropped.", newMusic);
    return;
  }
  music = newMusic;
  ServerScope server;
  if (server.bActive || !qel || !qel->pQelAudio) return;
  // The second local client shares the first one's speakers.
  if (THEROLE && THEROLE->bSecondLocalClient) return;
  if (!configuredControls().bInGameMusic) return;
  // A session without the music catalogue (a tool, a test) plays none.
  const UString name = PlanetData::getMusicName(music);
  auto* stream = name.empty() ? nullptr : dynamic_cast<SoundStream*>(findResource(name.c_str()));
  if (!name.empty() && !stream) QEL_LOG(u"Warning: music %s is not loaded; no music.", name);
  qel->pQelAudio->setMusic(stream);
}

void GameController::local_stopMusic(float fadeTime) {
  ServerScope server;
  if (!server.bActive && qel && qel->pQelAudio && qel->pQelAudio->pCurrentMusic) {
    qel->pQelAudio->pCurrentMusic->setVolume(0.0f, double(fadeTime));
    qel->pQelAudio->pCurrentMusic = nullptr;
  }
  music = 0;
}

void GameController::local_noOperation() {}
void GameController::local_releaseListedObjects() { releaseLinked(reservedObject); }

void GameController::local_loadPlanetScenery() {
  if (level && level->getLoadedPlanet() == sceneryPlanet) return;
  const double start = physicalTime();
  for (QelBase* container : {sceneryLayerBack0, sceneryLayerBack1, sceneryLayerFront0, sceneryLayerFront1,
                             sceneryLayerBack2})
    if (container) container->releaseChildren();
  level = nullptr;
  const UString file = PlanetData::getLevelFile(sceneryPlanet);
  if (file.empty()) return;
  level = GameServices::get().createLevel(sceneryPlanet);
  if (!level) level = readLevelDocument(file);
  if (!level) return;
  level->setLoadedPlanet(sceneryPlanet);
  QelBase* const targets[SceneryLevel::LAYER_COUNT] = {sceneryLayerBack0, sceneryLayerBack1, sceneryLayerFront0,
                                                        sceneryLayerFront1};
  for (int32_t i = 0; i < SceneryLevel::LAYER_COUNT; ++i) {
    if (!targets[i]) continue;
    if (QelBase* layer = level->takeLayer(i)) targets[i]->addChild(layer);
  }
  const double elapsed = (physicalTime() - start) * 1000.0;
  consoleLine(formatString(u"%s %s |   %s", sideTag(), u"GameController::local_loadPlanetScenery",
                           formatString(u"Level loaded in %.1lf msec.", elapsed)));
}

std::unique_ptr<SceneryLevel> GameController::readLevelDocument(const UString& file) {
  // A planet with a level file is played along its rail and cannot be played
  // without it: a missing file is the file manager's fatal error ("WAD entry
  // %s not found."), an empty one a damaged file.
  MemoryFile bytes(file, 0);
  if (bytes.block.size == 0) QEL_FATAL(u"Damaged file %s (the level is empty).", file);
  // The file is the packet's bytes; each object's first appearance carries its
  // properties, its class named by its name hash.
  PointerPacket packet(PACKET_PERSISTENT, int32_t(bytes.block.size));
  packet.bStateOnly = false;
  std::memcpy(packet.buffer, bytes.block.data, bytes.block.size);
  packet.startReading(int32_t(bytes.block.size));
  QelBase* root = packet.readRoot();
  auto* document = dynamic_cast<SceneryLevel*>(root);
  if (packet.hasError() || !document) {
    const UString reason = packet.hasError() ? UString(packet.getErrorReason()) : UString(u"no level document");
    if (root) root->release();
    QEL_FATAL(u"Damaged file %s (%s).", file, reason);
  }
  packet.postReplicateAll();
  if (!document->getCameraRailNode(0)) {
    document->release();
    QEL_FATAL(u"Damaged file %s (no camera rail).", file);
  }
  // Ten waves start at type-2 nodes, and the eleventh marks the tenth's end.
  const CameraRailNode* lastStart = document->findCameraRailNodeForWave(kLevelWaveStarts - 1);
  if (!lastStart || lastStart->waveIndex != kLevelWaveStarts - 1)
    QEL_LOG(u"Warning: level %s has fewer than %d wave starts on its rail.", file, kLevelWaveStarts);
  return std::unique_ptr<SceneryLevel>(document);
}

void GameController::local_clearLevelFlags() {
  if (level) level->resetTriggers();
}

void GameController::local_shakeScreen(float amplitude, float duration) {
  for (Context* screen : {static_cast<Context*>(contextBackground), static_cast<Context*>(contextPlayfield)}) {
    auto* camera = screen ? dynamic_cast<BlendCamera*>(screen->camera) : nullptr;
    if (!camera) continue;
    camera->shakeAmplitude = amplitude;
    camera->shakeDuration = duration;
    camera->shakeTime = 0.0;
  }
}

void GameController::local_setZoom(float zoom, float timeFactor) {
  // The factor may come from a peer as raw bits.
  if (!std::isfinite(zoom) || !(zoom > 0.0f)) {
    QEL_LOG(u"Warning: zoom %f is not a positive number; the call is dropped.", double(zoom));
    return;
  }
  cameraDistance = zoom;
  const bool bSpace = contextBackground && contextBackground->getSceneryStyle() == kSceneryStyleSpace;
  // The starfield zooms half as much as the play field.
  const float backgroundFactor = bSpace ? 1.0f + (zoom - 1.0f) * 0.5f : 1.0f;
  // A rate of 0 or less moves at once.
  const double duration = timeFactor > 0.0f ? 1.0 / double(timeFactor) : 0.0;
  const float halfWidth = -0.5f * float(kLogicalScreenWidth);
  appendCameraMove(contextBackground, halfWidth * backgroundFactor, duration);
  appendCameraMove(contextPlayfield, halfWidth * cameraDistance, duration);
}

void GameController::appendCameraMove(Context* screen, float z, double duration) {
  auto* camera = screen ? dynamic_cast<BlendCamera*>(screen->camera) : nullptr;
  if (!camera) return;
  auto* move = new PlanetCamera(0.0f, 0.0f, z);
  move->duration = duration;
  camera->addChild(move);
}

void GameController::local_setBackgroundDirection(float direction, float rate) {
  if (!std::isfinite(direction) || !std::isfinite(rate)) {
    QEL_LOG(u"Warning: background direction %f at rate %f is not a number; the call is dropped.", double(direction),
            double(rate));
    return;
  }
  backgroundDirection.rate = rate;
  backgroundDirection.setTarget(direction, 0.0f);
  if (contextBackground) contextBackground->setStarfieldDirection(direction);
}

void GameController::local_reachRailNode(int32_t node, float position, float distance, float speed, bool bBraking) {
  const CameraRailNode* n = level ? level->getCameraRailNode(node) : nullptr;
  if (level && !n) {
    QEL_LOG(u"Warning: rail node %d does not exist; the node change is dropped.", node);
    return;
  }
  railPosition = position;
  railDistance = distance;
  bRailBraking = bBraking;
  railNode = node;
  railSpeed = speed;
  if (!n) return;
  railTargetSpeed = n->cameraSpeed;
  railAcceleration = n->cameraAcceleration;
  float direction = n->directionOfTravel;
  if (direction < CameraRailNode::DIRECTION_OF_RAIL) {
    const CameraRailNode* next = level->getCameraRailNode(node + 1);
    const CameraRailNode* previous = level->getCameraRailNode(node - 1);
    const V3 d = next ? next->position - n->position : previous ? n->position - previous->position : V3();
    direction = std::atan2(d.y, d.x);
  }
  setBackgroundDirection(direction, 1.0f);
  setZoom(n->cameraZoomFactor, n->cameraZoomTimeFactor);
}

bool GameController::isRailDecisionFrame() {
  const NetRole* role = THEROLE;
  return !role || role->bNetTick;
}

void GameController::runPendingSeeks() {
  if (pendingSeeks.empty() || !isRailDecisionFrame()) return;
  const std::vector<std::pair<int32_t, float>> seeks = std::move(pendingSeeks);
  pendingSeeks.clear();
  // Run as the call that was asked for: what the seek calls is not sent on,
  // since every client makes its own seek.
  for (const auto& [waveInChapter, time] : seeks) {
    RPC_GameController_seekRail call;
    call.target = this;
    call.args = {waveInChapter, time};
    RPC::execute(call);
  }
}

void GameController::local_seekRail(int32_t waveInChapter, float time) {
  if (isServerCode() && !isRailDecisionFrame()) {
    pendingSeeks.emplace_back(waveInChapter, time);
    return;
  }
  const CameraRailNode* start = level ? level->findCameraRailNodeForWave(waveInChapter) : nullptr;
  if (!start) return;
  // Walk back from the wave's start node by the lead time's worth of travel.
  float target = start->railDistance;
  const CameraRailNode* p = nullptr;
  double lead = double(time);
  for (const CameraRailNode* current = start;;) {
    p = level->getCameraRailNode(current->nodeIndex - 1);
    if (!p) {
      target = level->getCameraRailNode(0)->railDistance;
      break;
    }
    // A segment of speed 0 takes longer than any lead time.
    const double segmentTime = p->cameraSpeed > 0.0f ? double(p->lengthToNext) / double(p->cameraSpeed)
                                                     : std::numeric_limits<double>::infinity();
    if (segmentTime > lead) {
      target = float(double(current->railDistance) - double(p->cameraSpeed) * lead);
      break;
    }
    lead -= segmentTime;
    current = p;
  }
  // Every side that runs the seek takes the decision on its own copy of the
  // rail: calls made while running it are not sent on.
  const bool bJump = target > railDistance || std::fabs(target - railDistance) > kSeekTolerance;
  RPC_GameController_clearLevelFlags::call(this);
  if (p && bJump) reachRailNode(p->nodeIndex, target - p->railDistance, target, railTargetSpeed, false);
}

// An object made during a frame waits, harmless, until the next server tick.
void GameController::local_addObject(QelBase* object) {
  QelBase* pending = pendingObjects.get();
  if (!object || !pending) return;
  pending->sendAddChild(object);
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) gameObject->makeHarmless(true);
}

void GameController::local_setChapterStartProgress(const ProgressBytes& bytes) {
  std::memcpy(&chapterStartProgress, bytes.data(), bytes.size());
}

void GameController::local_setProgress(const ProgressBytes& bytes) { std::memcpy(&progress, bytes.data(), bytes.size()); }

void GameController::construct() { RPC_GameController_construct::call(this); }

void GameController::setWave(int32_t newWave) { RPC_GameController_setWave::call(this, newWave); }
void GameController::setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration) {
  RPC_GameController_setMessage::call(this, messenger, languageKey, text, duration);
}
void GameController::setMusic(int32_t newMusic) { RPC_GameController_setMusic::call(this, newMusic); }
void GameController::stopMusic(float fadeTime) { RPC_GameController_stopMusic::call(this, fadeTime); }
void GameController::addObject(QelBase* object) { RPC_GameController_addObject::call(this, object); }
void GameController::setZoom(float zoom, float timeFactor) { RPC_GameController_setZoom::call(this, zoom, timeFactor); }
void GameController::setBackgroundDirection(float direction, float rate) {
  RPC_GameController_setBackgroundDirection::call(this, direction, rate);
}
void GameController::seekRail(int32_t waveInChapter, float time) {
  RPC_GameController_seekRail::call(this, waveInChapter, time);
}
void GameController::releaseListedObjects() { RPC_GameController_releaseListedObjects::call(this); }
void GameController::sendChapterStartProgress(MissionProgress value) {
  ProgressBytes bytes;
  std::memcpy(bytes.data(), &value, bytes.size());
  RPC_GameController_setChapterStartProgress::call(this, bytes);
}
void GameController::sendProgress(MissionProgress value) {
  ProgressBytes bytes;
  std::memcpy(bytes.data(), &value, bytes.size());
  RPC_GameController_setProgress::call(this, bytes);
}

bool GameController::isProgressIndicatorShown() const {
  if (state != 7 || waveStats.enemyHealthSpawned <= 0) return false;
  const Wave* w = getCurrentWave();
  return (w && w->bBossWave) || unlockables[UNLOCKABLE_PROGRESS_INDICATOR];
}

// The wave objects of the campaign's waves.
ReplicatedPtr<Wave> GameController::createWaveObject(int32_t waveNumber) {
  const WaveCreationTable::Entry entry = WaveCreationTable::find(waveNumber);
  if (!entry.className) QEL_FATAL(u"Unknown wave.");
  ReplicatedPtr<Wave> object(Wave::createOfClass(entry.className));
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object.get(), 0);
  object->setVariant(entry.variant);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  return object;
}

void GameController::reachRailNode(int32_t node, float position, float distance, float speed, bool bBraking) {
  RPC_GameController_reachRailNode::call(this, node, position, distance, speed, bBraking);
}
void GameController::shakeScreen(float amplitude, float duration) {
  RPC_GameController_shakeScreen::call(this, amplitude, duration);
}
void GameController::setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey, const UString& text,
                                        float duration) {
  RPC_GameController_setMessageWithText::call(this, hostID, messenger, languageKey, text, duration);
}
void GameController::damageAllEnemies(QelBase* source, int32_t damage, int32_t flags, V3 position) {
  RPC_GameController_damageAllEnemies::call(this, source, damage, flags, position);
}

void GameController::stepCameraRail(double step) {
  if (!level) return;
  const CameraRailNode* a = level->getCameraRailNode(railNode);
  if (!a) return;
  const CameraRailNode* b = level->getCameraRailNode(railNode + 1);
  V3 dir;
  float len = 0.0f;
  // The segment from the node passed last to the next one.
  auto takeSegment = [&] {
    a = level->getCameraRailNode(railNode);
    b = level->getCameraRailNode(railNode + 1);
    if (!a || !b) return;
    const V3 d = b->position - a->position;
    len = d.length();
    dir = len > 0.0f ? d * (1.0f / len) : V3();
  };
  takeSegment();
  if (b && !isClientCode() && isRailDecisionFrame()) {
    Wave* w = getCurrentWave();
    const QelBase* pending = pendingObjects.get();
    const bool bHold = b->isStop() && state == GAMESTATE_WAVE_PLAY && w &&
                       (!w->isFinished() || (pending && pending->getChildCount() > 0));
    if (railPosition > len - brakingDistance(a->cameraSpeed, a->cameraAcceleration)) {
      if (bHold && !bRailBraking)
        reachRailNode(railNode, railPosition, railDistance, railTargetSpeed, true);
      else if (!bHold && bRailBraking)
        reachRailNode(railNode, railPosition, railDistance, railTargetSpeed, false);
    }
    if (railPosition > len && !bHold) {
      // The camera enters the next segment with the old segment's target speed.
      reachRailNode(railNode + 1, 0.0f, railDistance, railTargetSpeed, false);
      takeSegment();
    }
  }
  if (!a) return;
  if (b) {
    const double rate = double(railAcceleration) * step;
    double speed = railSpeed;
    if (bRailBraking)
      speed = std::max(0.0, speed - rate);
    else if (speed < double(railTargetSpeed))
      speed = std::min(double(railTargetSpeed), speed + rate);
    else
      speed = std::max(double(railTargetSpeed), speed - rate);
    railSpeed = float(speed);
    const double advance = double(railSpeed) * step;
    railPosition = float(double(railPosition) + advance);
    railDistance = float(double(railDistance) + advance);
    // A client never runs more than one unit past the next node before the
    // server's node change arrives.
    const float excess = railPosition - (len + 1.0f);
    if (excess > 0.0f) {
      railPosition -= excess;
      railDistance -= excess;
    }
  }
  const V3 point = b ? a->position + dir * railPosition : a->position;
  const float z = contextPlayfield && contextPlayfield->camera ? contextPlayfield->camera->eye.z : 0.0f;
  level->setCamera(point.x, point.y, z);
}

V3 GameController::getDropPoint(bool bUseSessionRandom) const {
  Rect r = getPlayfieldRect();
  r.left -= kDropMargin;
  r.top += kDropMargin;
  r.right += kDropMargin;
  r.bottom -= kDropMargin;
  const float quarterPi = InterpolatedValue::PI / 4.0f;
  const float u = bUseSessionRandom && THEROLE ? THEROLE->netRandom.getF(quarterPi) : gameRandomFloat() * quarterPi;
  const float angle = backgroundDirection.to + u - InterpolatedValue::PI / 8.0f;
  return r.edgePointAtAngle(angle);
}

void GameController::awardMedals(bool bChapterComplete, bool bMissionComplete) {
  if (isClientCode() || !isSoloGame()) return;
  const Stats& w = waveStats;
  const Stats& p = planetStats;
  const Stats& m = missionStats;
  // A ratio in single precision against the double 0.9: 9 of 10 falls just short.
  auto ninetyPercent = [](int32_t part, int32_t whole) {
    return whole >= 10 && double(float(part) / float(whole)) >= 0.9;
  };
  const bool bFullMission = bMissionComplete && m.wavesFlown >= 119;
  const bool earned[ProfileData::kMedals] = {
      w.largestMultikill >= 40,
      ninetyPercent(w.coinsCollected, w.coinsSpawned),
      ninetyPercent(w.shotsImpacted, w.shotsFired),
      ninetyPercent(w.foodCollected, w.foodSpawned),
      bChapterComplete && ninetyPercent(p.enemiesKilled, p.enemiesSpawned),
      bChapterComplete && p.livesLost == 0,
      bChapterComplete && p.missilesUsed == 0,
      bChapterComplete && p.satelliteShotsFired == 0,
      bChapterComplete && p.powerupsSpawned > 0 && p.powerupsCollected == 0,
      bFullMission && m.missilesUsed == 0,
      bFullMission && m.satelliteShotsFired == 0,
      bFullMission && m.livesLost == 0,
      bMissionComplete};
  ProfileData& profile = CurrentProfile::get();
  int32_t total = 0;
  for (int32_t k = 0; k < ProfileData::kMedals; ++k) {
    if (!earned[k]) continue;
    profile.medalCounts[difficulty * ProfileData::kMedals + k].value += 1;
    MissionProgress::countOne(progress.medals[k]);
    total += 1;
  }
  if (total > 0)
    if (PlayerInfo* player = soloPlayer()) player->giveBonus(PlayerInfo::BONUS_MEDALS, total);
}

void GameController::render() {
  // The second local client shares the screen with the first: its HUD only.
  if (gameType() == kGameTwoPlayers && THEROLE && THEROLE->bSecondLocalClient) {
    if (contextHud) contextHud->doRender();
    return;
  }
  Context::render();
  if (!qelCore || (qelCore->debugLevel & kDebugOverlayBit) == 0) return;
  renderDebugOverlay();
}

void GameController::renderDebugOverlay() {
  plat::GfxDevice* device = qel && qel->pQelGraphics ? qel->pQelGraphics->dxDevice.get() : nullptr;
  if (!device) return;
  plat::GfxMatrix savedView;
  device->getTransform(plat::GfxTransform::View, savedView);
  FontQuad* small = GameServices::get().gameFont(u"fontSmall");
  FontQuad* tiny = GameServices::get().gameFont(u"fontTiny");
  if (level) {
    level->render();
    if (auto* skin = dynamic_cast<Skin*>(findResource(u"crosshair:0"))) {
      Renderable mark;
      mark.pSkin = skin;
      mark.updateXform();
      mark.render();
    }
    drawDebugText(small, 0.0f, 0.0f,
                  formatString(u"camera speed: %.1f, accel: %.1f", double(railSpeed), double(railAcceleration)));
  }
  Camera* play = contextPlayfield ? contextPlayfield->camera : nullptr;
  if (play) play->apply();
  for (QelBase* list : {&enemyHitSphereList, &playerHitSphereList})
    for (ChildIterator entry(list); !entry.bAtEnd; entry.step()) {
      auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
      if (auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr) sphere->debugDraw();
    }
  if (!isClientCode()) {
    // One row per counter: the wave's with its label, then the chapter's and the mission's.
    struct Row {
      const char16_t* label;
      int32_t Stats::*counter;
    };
    static constexpr Row kRows[] = {
        {u"score: %d", &Stats::score},
        {u"shotsFired: %d", &Stats::shotsFired},
        {u"shotsImpacted: %d", &Stats::shotsImpacted},
        {u"missilesUsed: %d", &Stats::missilesUsed},
        {u"livesLost: %d", &Stats::livesLost},
        {u"powerupsSpawned: %d", &Stats::powerupsSpawned},
        {u"powerupsCollected: %d", &Stats::powerupsCollected},
        {u"foodSpawned: %d", &Stats::foodSpawned},
        {u"foodCollected: %d", &Stats::foodCollected},
        {u"coinsSpawned: %d", &Stats::coinsSpawned},
        {u"coinsCollected: %d", &Stats::coinsCollected},
        {u"keysAvailable: %d", &Stats::keysAvailable},
        {u"keysSpawned: %d", &Stats::keysSpawned},
        {u"keysCollected: %d", &Stats::keysCollected},
        {u"enemiesSpawned: %d", &Stats::enemiesSpawned},
        {u"enemiesKilled: %d", &Stats::enemiesKilled},
        {u"largestMultikill: %d", &Stats::largestMultikill},
        {u"wavesFlown: %d", &Stats::wavesFlown},
        {u"satelliteShotsFired: %d", &Stats::satelliteShotsFired}};
    float y = 0.0f;
    for (const Row& row : kRows) {
      drawDebugText(tiny, 0.0f, y, formatString(row.label, waveStats.*row.counter));
      drawDebugText(tiny, -50.0f, y, formatString(u"%d", planetStats.*row.counter));
      drawDebugText(tiny, -100.0f, y, formatString(u"%d", missionStats.*row.counter));
      y -= 10.0f;
    }
  }
  if (play) play->apply();
  auto outline = [](const Rect& r, UColor c) { drawRectOutline(r.left, r.top, r.right, r.bottom, c); };
  outline(getPlayfieldRect(), 0xFF00FF00);
  outline(visibleRect, 0xFFFF00FF);
  outline(shipArea, 0x80FF00FF);
  outline(shipAreaOuter, 0x40FF00FF);
  outline(visibleRectWide, 0x80FF00FF);
  // Half of the ships' bottom margin, at the play camera's zoom without the debug zoom.
  const float zoom = play ? play->eye.z / (-0.5f * float(kLogicalScreenWidth)) / debugZoom : 1.0f;
  drawFilledRect(visibleRect.left, visibleRect.bottom, visibleRect.right, visibleRect.bottom + 12.5f * (zoom + 1.0f),
                 0x40FF0000);
  device->setTransform(plat::GfxTransform::View, savedView);
}

void GameController::spawnAtom(PlayerInfo* player, bool bUseSessionRandom) {
  if (!dropLayer) return;
  announceDrop(GameServices::get().createAtom(getDropPoint(bUseSessionRandom), player));
}

void GameController::spawnGift(int32_t weaponType, bool bUseSessionRandom) {
  if (!dropLayer) return;
  announceDrop(GameServices::get().createGift(weaponType, getDropPoint(bUseSessionRandom)));
}

void GameController::announceDrop(QelBase* drop) {
  if (!drop) return;
  drop->sendNetPostReplicate();
  drop->sendNetPostReplicateLate();
  addToDropLayer(drop);
}

void GameController::addToDropLayer(QelBase* drop) {
  dropLayer->sendAddChild(drop);
  if (!bTickingLayers || drop->getParent() != dropLayer) return;
  if (auto* object = dynamic_cast<GameObject*>(drop)) object->stepMotion(timeStep);
}
