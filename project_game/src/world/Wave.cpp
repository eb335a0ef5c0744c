/*
 * Runs one wave of enemies against the current game controller. The public senders such as setup()
 * and createWave() only pass their arguments to a remote call class, while the local_ methods hold
 * the work itself. The controller may be missing, so the bodies that use it test for it first and
 * then skip their work or fall back to a default. Music and variant numbers that arrive from a
 * peer are checked against their range before they are stored, with variantCount() giving the
 * limit for the variant. createOfClass() and textKey() turn names into objects and indices and are
 * fatal for an unknown name.
 */
#include "world/Wave.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "base/ClassTable.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/RuntimeClassManager.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/HudScreen.h"
#include "world/WaveCreationTable.h"

QEL_REGISTER_CLASS(Wave, QelBase, QEL_FACTORY(Wave));

namespace {

// Moves the float as its 32-bit pattern, so the value arrives bit for bit. On reading, v changes
// only when the packet has no error, so a failed read leaves the old value in place.
void doRawFloat(Packet& packet, float& v) {
  uint32_t bits = std::bit_cast<uint32_t>(v);
  packet.doU32(&bits);
  if (!packet.isWriting() && !packet.hasError()) v = std::bit_cast<float>(bits);
}

// True while the body of a call received from a peer runs.
bool isPeerCall() { return ReplicationRole::current && ReplicationRole::current->getCallSender(); }

}  // namespace

Wave::Wave() = default;
Wave::~Wave() = default;

void Wave::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doBoolean(&bEnemyEscaped);
  packet.doBoolean(&bBossWave);
  doRawFloat(packet, zoom);
  doRawFloat(packet, backgroundDirection);
  // The numbers pass through locals so that a rejected value never reaches the members. Both are
  // read before either is checked, which keeps the packet's read position right even when one of
  // them is refused.
  int32_t newMusic = music, newVariant = variant;
  packet.doVarInt(&newMusic);
  packet.doVarInt(&newVariant);
  if (packet.isWriting() || packet.hasError()) return;
  if (newMusic < 0 || newMusic > GameWorld::MAX_MUSIC)
    QEL_LOG(u"Warning: wave state with music %d ignored.", newMusic);
  else
    music = newMusic;
  if (newVariant < 0 || newVariant >= variantCount())
    QEL_LOG(u"Warning: wave state with variant %d ignored.", newVariant);
  else
    variant = newVariant;
}

// The state call goes out before the hook's call; keep this order, since the hook is meant to run
// on the new state.
void Wave::onStateChange() {
  RPC_QelBase_setState::call(this, state);
  RPC_Wave_onStateChange::call(this);
}

bool Wave::isFinished() {
  const GameWorld* GC = currentGameController();
  return !GC || (GC->requiredEnemyCount == 0 && GC->optionalEnemyCount == 0);
}

void Wave::local_setVariant(int32_t newVariant) {
  // Only a peer's value is checked. A call from the program itself is stored as it is, so its
  // caller must pass 0 .. variantCount() - 1.
  if (isPeerCall() && (newVariant < 0 || newVariant >= variantCount())) {
    QEL_LOG(u"Warning: variant %d of a wave ignored.", newVariant);
    return;
  }
  variant = newVariant;
}

void Wave::local_onStateChange() {}

void Wave::local_setup() {
  GameWorld* GC = currentGameController();
  if (bBossWave) {
    starfieldSpeed = 0.0f;
    // Music 0 counts as "none chosen"; a boss wave whose class set another number keeps it.
    if (music == 0) music = MUSIC_BOSS_FIGHT;
  } else {
    // The starfield gets faster with each wave of a planet: waveInPlanet 0 gives 25 and
    // waveInPlanet 2 gives 75. Without a controller it is 25.
    starfieldSpeed = float(((GC ? GC->waveInPlanet : 0) + 1) * 25);
  }
  if (!GC) return;
  if (headingTextId != 0) {
    GC->local_setMessage(1, headingTextId, UString(), MESSAGE_DURATION);
  } else {
    // Without a heading of its own the wave is announced by number. The controller counts from 0
    // and the player from 1, so wave 0 is shown as 1.
    const UString format = qelCore && qelCore->pLanguage ? UString(qelCore->pLanguage->getText(u"WAVEX")) : UString();
    GC->local_setMessage(1, 0, formatString(format, GC->wave + 1), MESSAGE_DURATION);
  }
  if (titleTextId != 0) GC->local_setMessage(2, titleTextId, UString(), MESSAGE_DURATION);
  if (subtitleTextId != 0) GC->local_setMessage(3, subtitleTextId, UString(), MESSAGE_DURATION);
}

void Wave::local_createWave() {
  if (isPeerCall()) {
    QEL_LOG(u"Dropped a peer's call to create a plain wave.");
    return;
  }
  QEL_FATAL(u"Attempt to create abstract wave.");
}

void Wave::local_createWaveOnce() {
  if (bCreated) {
    QEL_LOG(u"Warning: wave %d was built already; the second build is dropped.", objectUID);
    return;
  }
  // Set before the builder runs, so a nested call from inside the builder is dropped as well.
  bCreated = true;
  local_createWave();
}

void Wave::local_clearWave() {
  GameWorld* GC = currentGameController();
  if (!GC) return;
  if (GC->enemyLayer) GC->enemyLayer->sendReleaseChildren();
  if (GC->enemyLayerBack) GC->enemyLayerBack->sendReleaseChildren();
}

void Wave::local_addWarningStrip(V3 position, float size, bool bSafeZone) {
  GameWorld* GC = currentGameController();
  if (!GC || !GC->underlayLayer || !GC->contextHud) return;
  // Truncation goes towards zero, so 3.7 becomes 3 and -3.7 becomes -3.
  position.x = std::trunc(position.x);
  position.y = std::trunc(position.y);
  GC->underlayLayer->addChild(GC->contextHud->makeWarningStrip(position, size, bSafeZone));
}

void Wave::setVariant(int32_t newVariant) { RPC_Wave_setVariant::call(this, newVariant); }
void Wave::setup() { RPC_Wave_setup::call(this); }
void Wave::createWave() { RPC_Wave_createWave::call(this); }
void Wave::clearWave() { RPC_Wave_clearWave::call(this); }

void Wave::addWarningStrip(V3 position, float size, bool bSafeZone) {
  RPC_Wave_addWarningStrip::call(this, position, size, bSafeZone);
}

// Goes from the registered class name to the C++ class name, which is the key of the creation
// table. A class without a row in the class table has one variant, so 0 is then the only number
// accepted.
int32_t Wave::variantCount() const {
  const int32_t row = ClassTable::findByName(getClass()->name);
  return row < 0 ? 1 : WaveCreationTable::variantCount(ClassTable::rows()[size_t(row)].className);
}

Wave* Wave::createOfClass(const char* className) {
  const int32_t row = ClassTable::findByClassName(className);
  const ClassInfo* cls =
      row < 0 ? nullptr : RuntimeClassManager::getInstance()->findByHash(ClassTable::rows()[size_t(row)].hash);
  QelBase* object = cls && cls->factory ? cls->create<QelBase>() : nullptr;
  // An unknown name, a class without a factory and an object that is no wave all end as null here.
  // The object of a wrong type is deleted before the fatal error; for null the delete does
  // nothing.
  auto* wave = dynamic_cast<Wave*>(object);
  if (!wave) {
    delete object;
    QEL_FATAL(u"No wave class %s.", fromUtf8(reinterpret_cast<const uint8_t*>(className), std::strlen(className)));
  }
  return wave;
}

float Wave::W() {
  const GameWorld* GC = currentGameController();
  if (!GC) return 0.0f;
  const GameWorld::Rect r = GC->getPlayfieldRect();
  return (r.right - r.left) * 0.5f;
}

float Wave::H() {
  const GameWorld* GC = currentGameController();
  if (!GC) return 0.0f;
  const GameWorld::Rect r = GC->getPlayfieldRect();
  return (r.top - r.bottom) * 0.5f;
}

int32_t Wave::textKey(const char16_t* name) {
  const std::u16string_view wanted(name);
  // A linear search by content that skips keys without a name and returns the first match.
  for (int32_t key = 0; key < LanguageTable::KEYS; ++key)
    if (LanguageTable::keys[key].name && wanted == LanguageTable::keys[key].name) return key;
  QEL_FATAL(u"No language key %s.", UString(name));
}
