#include "world/GameController.h"
#include "world/PlayerInfo.h"

#include <algorithm>
#include <bit>

#include "audio/QelAudio.h"
#include "base/LogicalScreen.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "gfx/BlendCamera.h"
#include "gfx/Camera.h"
#include "net/PointerPacket.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "world/ContextBackground.h"
#include "world/ContextHud.h"
#include "world/CurrentProfile.h"
#include "world/EditorLevel.h"
#include "world/PlanetScenery.h"
#include "world/ProfileData.h"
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

void GameController::local_onStateChange() {}

void GameController::local_setWave(int32_t newWave) {
  wave = std::clamp(newWave, 0, LAST_WAVE);
  planet = wave / 10;
  waveInPlanet = wave % 10;
  waveProgress = std::clamp(float(wave) / 119.0f, 0.0f, 1.0f);
  planetProgress = std::clamp(float(planet) / 11.0f, 0.0f, 1.0f);
}

void GameController::local_setMessage(int32_t, int32_t, const UString&, float) {}
void GameController::local_setMessageWithText(uint32_t, int32_t, int32_t, const UString&, float) {}
void GameController::local_damageAllEnemies(QelBase*, int32_t, int32_t, V3) {}
void GameController::local_setMusic(int32_t) {}
void GameController::local_stopMusic(float) {}
void GameController::local_noOperation() {}
void GameController::local_releaseListedObjects() { releaseLinked(reservedObject); }
void GameController::local_loadPlanetScenery() {}

void GameController::local_clearLevelFlags() {
  if (level) level->resetTriggers();
}

void GameController::local_shakeScreen(float, float) {}
void GameController::local_setZoom(float, float) {}
void GameController::local_setBackgroundDirection(float, float) {}
void GameController::local_reachRailNode(int32_t, float, float, float, bool) {}
void GameController::local_seekRail(int32_t, float) {}
void GameController::local_addObject(QelBase*) {}

void GameController::local_setChapterStartProgress(const ProgressBytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), chapterStartProgress.bytes);
}

void GameController::local_setProgress(const ProgressBytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), progress.bytes);
}

void GameController::construct() { RPC_GameController_construct::call(this); }

void GameController::setWave(int32_t newWave) { RPC_GameController_setWave::call(this, newWave); }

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
