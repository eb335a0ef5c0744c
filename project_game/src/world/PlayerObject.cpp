/*
 * Keeps the state of a player's ship and changes it mostly through pairs of methods. A sender such
 * as setWeapon hands its arguments to an RPC_ call, and the local_ method of the same name writes
 * them into the ship's fields. The paint setters have no such sender and write the fields
 * directly.
 */
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>

#include "language/Language.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(PlayerObject, GameObject, QEL_FACTORY(PlayerObject));

void PlayerObject::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doVarInt(&weaponType);
  packet.doVarInt(&weaponPowerLevel);
}

void PlayerObject::serializeWeaponState(int32_t, PointerPacket&) {}

// A key of 1 or more wins over the text passed in; with no language loaded it gives an empty
// speech, not that text.
void PlayerObject::local_say(int32_t languageKey, const UString& text, double duration) {
  speech = text;
  if (languageKey >= 1) speech = qelCore && qelCore->pLanguage ? qelCore->pLanguage->getTextById(languageKey) : u"";
  speechDuration = duration;
}

// The cast gives null when the object is no PlayerInfo. The sphere is registered only while a
// replication role is current, and it has its owner, radius and parent before update runs on it.
void PlayerObject::local_createAttachments(QelBase* player) {
  setPlayerOwner(dynamic_cast<PlayerInfo*>(player));
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->owner.set(this);
  sphere->baseRadius = kPrimaryRadius;
  sphere->bPrimary = true;
  hitSpheres.addChild(sphere);
  sphere->update();
}

void PlayerObject::local_setWeapon(int32_t type, int32_t powerLevel) {
  weaponType = type;
  weaponPowerLevel = powerLevel;
}

void PlayerObject::local_spawnShieldRing(double duration) {
  ++shieldRings;
  shieldRingDuration = duration;
}

// The NaN test comes first because clamp's comparisons are false for NaN and would let it through.
void PlayerObject::local_setHeat(float fraction) {
  // A value that is no number (a peer's) counts as spent.
  heat = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

void PlayerObject::setPaintColours(const uint32_t (&colours)[kPaintColours]) {
  std::copy(std::begin(colours), std::end(colours), paintColours);
}

// Indices 7, -2 and 3 are stored as 4, 0 and 3.
void PlayerObject::applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) {
  paintJobs[0] = std::clamp(fuselage, 0, kPaintJobs);
  paintJobs[1] = std::clamp(pods, 0, kPaintJobs);
  paintJobs[2] = std::clamp(wing, 0, kPaintJobs);
}

void PlayerObject::createAttachments(PlayerInfo* player) { RPC_PlayerObject_createAttachments::call(this, player); }
void PlayerObject::setWeapon(int32_t type, int32_t powerLevel) {
  RPC_PlayerObject_setWeapon::call(this, type, powerLevel);
}
void PlayerObject::say(int32_t languageKey, const UString& text, double duration) {
  RPC_PlayerObject_say::call(this, languageKey, text, duration);
}
void PlayerObject::spawnShieldRing(double duration) { RPC_PlayerObject_spawnShieldRing::call(this, duration); }
void PlayerObject::setHeat(float fraction) { RPC_PlayerObject_setHeat::call(this, fraction); }
