/*
 * Keeps an in-game object's owner, pose and hit spheres in step between the network sides, turns
 * overlapping spheres into crashes and plays its sounds. On the server checkCrashCollisions finds
 * a touching pair and onCrash sends it with both poses; local_GameObject_onCrashAt checks such a
 * call and passes it on to local_onCrash. Methods named local_ act on this copy alone, while their
 * senders go through an RPC. Position, rotation and scale reach the spheres through updateXform,
 * so a change to them needs that call afterwards.
 */
#include "world/GameObject.h"

#include <algorithm>
#include <cmath>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "base/RememberedCast.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "plat/Audio.h"
#include "world/DecidedPlace.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"
#include "world/WorldCalls.h"

QEL_REGISTER_CLASS(GameObject, Renderable, QEL_FACTORY(GameObject));

namespace {

// Sound is made by the clients' copies only, and only once per machine.
bool isSilentHere() {
  // Without a network role the answer is false, so a game that runs alone is heard.
  const ReplicationRole* role = ReplicationRole::current;
  return role && (role->isServer() || THEROLE->bSecondLocalClient);
}

} // namespace

GameObject::GameObject() : playerOwner(this) {}

GameObject::~GameObject() {
  playerOwner.set(nullptr);
  hitSpheres.releaseChildren();
}

void GameObject::render() {
  // What is drawn later covers what was drawn before, so the flag decides whether the object's own
  // picture lies over its children or under them.
  if (bChildrenFirst) {
    QelBase::render();
    Renderable::render();
  } else {
    Renderable::render();
    QelBase::render();
  }
}

void GameObject::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  QelBase* owner = playerOwner.get();
  packet.doPointer2(&owner);
  if (!packet.isWriting() && !packet.hasError()) {
    // The class is checked here because getPlayerOwner later uses an unchecked static_cast. A null
    // owner is valid and clears the reference; a wrong class leaves the old owner in place.
    if (owner && !dynamic_cast<PlayerInfo*>(owner)) packet.failRead(u"an owner that is no player record");
    else playerOwner.set(owner);
  }
  for (float* value : {&position.x, &position.y, &rotation.z, &scale.x, &scale.y}) packet.doFloat16(value);
  // Only x, y, the z rotation and the x and y scale travel, so the reader puts the other
  // components back to their flat defaults before it rebuilds the transform.
  if (!packet.isWriting()) {
    position.z = 0.0f;
    rotation.x = 0.0f;
    rotation.y = 0.0f;
    scale.z = 1.0f;
    updateXform();
  }
  packet.doFloat16(&heading);
  // The direction is derived instead of sent: heading 0 gives (1, 0, 0).
  if (!packet.isWriting()) headingDir = V3{std::cos(heading), std::sin(heading), 0.0f};
  packet.doBoolean(&bHarmless);
  hitSpheres.netSerializeState(packet);
}

// The object's own transform comes first, as the spheres are updated from their owner's new place.
void GameObject::updateXform() {
  Renderable::updateXform();
  for (ChildIterator it(&hitSpheres); !it.bAtEnd; it.step())
    if (auto* sphere = rememberedCast<HitSphere>(it.get<QelBase>())) sphere->update();
}

void GameObject::onStateChange() {
  // The state goes ahead of the notice, so that a receiver's handler already sees the new value.
  RPC_QelBase_setState::call(this, state);
  RPC_GameObject_onStateChange::call(this);
}

int32_t GameObject::damage(GameObject*, int32_t, uint32_t, bool, V3, HitSphere*) { return 0; }

void GameObject::setHarmless(bool harmless) { bHarmless = harmless; }

void GameObject::local_onStateChange() {}

void GameObject::local_onCrash(HitSphere*, HitSphere*) {}

void GameObject::local_setPlayerOwner(PlayerInfo* owner) { playerOwner.set(owner); }

void GameObject::local_setPosition(V3 newPosition) {
  // Objects stay in the plane z = 0: (10, 20, 5) is stored as (10, 20, 0).
  position = V3{newPosition.x, newPosition.y, 0.0f};
  updateXform();
}

void GameObject::setPlayerOwner(PlayerInfo* owner) { RPC_GameObject_setPlayerOwner::call(this, owner); }

void GameObject::makeHarmless(bool harmless) { RPC_GameObject_setHarmless::call(this, harmless); }

void GameObject::onCrash(HitSphere* ownSphere, HitSphere* otherSphere) {
  // Both poses are taken at the moment of decision and sent along, because another side's copies
  // may stand elsewhere when the call arrives.
  const DecidedPlace::Pose self = DecidedPlace::of(this);
  const DecidedPlace::Pose other = DecidedPlace::of(otherSphere ? otherSphere->getOwner() : nullptr);
  RPC_GameObject_onCrash::call(this, ownSphere, otherSphere, self.x, self.y, self.rotationZ, other.x, other.y,
                               other.rotationZ);
}

void local_GameObject_onCrash(GameObject* target, QelBase* ownSphere, QelBase* otherSphere) {
  auto* own = dynamic_cast<HitSphere*>(ownSphere);
  auto* other = dynamic_cast<HitSphere*>(otherSphere);
  // A null sphere is accepted, but an object of another class rejects the whole call before the
  // target hears of it.
  if ((ownSphere && !own) || (otherSphere && !other)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a crash of objects that are no hit spheres");
    return;
  }
  target->local_onCrash(own, other);
}

void local_GameObject_onCrashAt(GameObject* target, QelBase* ownSphere, QelBase* otherSphere, float x, float y,
                                float rotationZ, float otherX, float otherY, float otherRotationZ) {
  if (!DecidedPlace::isFinite(x, y, rotationZ) || !DecidedPlace::isFinite(otherX, otherY, otherRotationZ)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a crash at a place that is no number");
    return;
  }
  auto* other = dynamic_cast<HitSphere*>(otherSphere);
  // Both places are named locals so that they last until the crash has been handled; as unnamed
  // temporaries they would end before the call below.
  const DecidedPlace at(target, x, y, rotationZ);
  const DecidedPlace otherAt(other ? other->getOwner() : nullptr, otherX, otherY, otherRotationZ);
  local_GameObject_onCrash(target, ownSphere, otherSphere);
}

PlayerInfo* GameObject::getPlayerOwner() const {
  auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
  // Ask only an object that has an owner; none counts as a failed statement.
  if (!owner) ErrorManager::failedStatement("playerOwner!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  return owner;
}

int32_t GameObject::calcFinalPoints(int32_t points) const {
  const GameWorld* GC = currentGameController();
  QEL_ASSERT(GC);
  return calcFinalPoints(points, GC->difficulty);
}

int32_t GameObject::calcFinalPoints(int32_t points, int32_t difficulty) {
  static constexpr int32_t kMultiplier[] = {1, 3, 9};
  // The test must precede the table access, which has entries for 0 to 2 only. A negative
  // difficulty counts as 0, so 50 points give 50 at -1, 150 at 1 and 450 at 2.
  if (difficulty > 2) ErrorManager::failedStatement("GC->difficulty<=2", QEL_FUNCTION, __FILE__, __LINE__);
  return points * kMultiplier[std::max(difficulty, 0)];
}

void GameObject::checkCrashCollisions(QelBase& enemyHitSphereList) {
  if (!(ReplicationRole::current && ReplicationRole::current->isServer()))
    ErrorManager::failedStatement("THEROLE->isServer()", QEL_FUNCTION, __FILE__, __LINE__);
  for (ChildIterator own(&hitSpheres); !own.bAtEnd; own.step()) {
    auto* ownSphere = rememberedCast<HitSphere>(own.get<QelBase>());
    if (!ownSphere || !ownSphere->bEnabled) continue;
    for (ChildIterator entry(&enemyHitSphereList); !entry.bAtEnd; entry.step()) {
      // The list holds references, so each entry is unwrapped first; one that no longer leads to a
      // hit sphere is skipped.
      auto* ref = rememberedCast<QelObjectRef>(entry.get<QelBase>());
      auto* other = ref ? rememberedCast<HitSphere>(ref->get()) : nullptr;
      if (!other || !other->bEnabled || !other->bOnScreen) continue;
      const GameObject* owner = other->getOwner();
      // A sphere without an owner still collides.
      if (owner && owner->bHarmless) continue;
      if (ownSphere->sweepIntersects(*other)) {
        onCrash(ownSphere, other);
        // This leaves the inner loop only: each own sphere reports at most one crash per call, but
        // an object with three enabled spheres can report three.
        break;
      }
    }
  }
}

void GameObject::checkCrashCollisions() {
  GameWorld* GC = currentGameController();
  if (!GC) {
    // The server rule is checked here too, since without a controller the overload that checks it
    // is not reached.
    if (!(ReplicationRole::current && ReplicationRole::current->isServer()))
      ErrorManager::failedStatement("THEROLE->isServer()", QEL_FUNCTION, __FILE__, __LINE__);
    return;
  }
  checkCrashCollisions(GC->enemyHitSphereList);
}

void GameObject::getChildRefs(QelBase& list) {
  // The spheres stay in hitSpheres; the list receives new references to them, the kind of entry
  // checkCrashCollisions unwraps.
  for (ChildIterator it(&hitSpheres); !it.bAtEnd; it.step()) list.addChild(new QelObjectRef(it.get<QelBase>()));
}

float GameObject::panAt(float x) {
  const float h = float(kLogicalScreenWidth / 2);
  // Maps x from -h .. h to 0 .. 1, then to -1 .. 1: x = h / 2 gives p = 0.75 and pan 0.5, while x
  // = 2h is held at 1.
  const float p = std::clamp((x + h) / (2.0f * h), 0.0f, 1.0f);
  return std::clamp(2.0f * p - 1.0f, -1.0f, 1.0f);
}

void GameObject::playSound(Sound* sound, float volume) {
  if (isSilentHere()) return;
  const double time = QelAudio::engineTime();
  // The sound itself may refuse a start at this time, and then no channel is made.
  if (!sound->mayStartAt(time)) return;
  SoundChannel channel(sound);
  channel.setVolume(std::clamp(volume, 0.0f, 1.0f), 0.0);
  channel.startReleased(time);
}

void GameObject::playSoundAt(Sound* sound, V3 at, float pitchLow, float pitchHigh) {
  if (isSilentHere()) return;
  // Drawn before the sound can refuse, so each call that is not silent takes one random number
  // whether or not anything is heard.
  const float r = gameRandomFloat();
  const double time = QelAudio::engineTime();
  if (!sound->mayStartAt(time)) return;
  SoundChannel channel(sound);
  QelAudio::setChannelAttribute(channel.pChannel, plat::AudioAttrib::Pan, panAt(at.x), 0.0);
  // The pitch limits are offsets from normal speed: with -0.1 and 0.1, r = 0 gives 0.9 and r = 0.5
  // gives 1.0. Pan and pitch are set before the start, so the sound does not begin with other
  // values.
  channel.setFrequencyScale(1.0f + pitchLow + r * (pitchHigh - pitchLow), 0.0);
  channel.startReleased(time);
}

void GameObject::playStream(SoundStream* stream) {
  if (isSilentHere()) return;
  stream->play(0.0f);
}
