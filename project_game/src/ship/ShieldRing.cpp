/*
 * Runs a timed shield ring that is drawn on clients and ended elsewhere. start sends a call that
 * runs local_start, which sets the owner and timeLeft; tick then counts timeLeft down, and animate
 * derives the ring's size, alpha and place from it. Shape and fade hang on timeLeft alone, so a
 * replicated time is enough to bring a copy into step.
 */
#include "ship/ShieldRing.h"

#include <cmath>
#include <numbers>

#include "fx/EffectRules.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/ShieldRingRPCTable.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

QEL_REGISTER_CLASS(ShieldRing, GameObjectShell, QEL_FACTORY(ShieldRing));

ShieldRing::ShieldRing() {
  bDrawBehind = true;
  bShield = true;
  auto* source = dynamic_cast<Quad*>(EffectRules::findSkin(u"ringA:0"));
  if (!source) QEL_FATAL(u"Resource '%s' is not a skin.", u"ringA:0");
  mesh = new MeshSkin();
  mesh->init(kKnotsAround, kKnotsAcross);
  mesh->setFrameUV(source, false, true, false);
  mesh->setTiledUV(0.0f, 0.0f, 3.0f * source->width, -1.0f, false);
  // Hands the mesh to the Renderable, so the mesh pointer is only a second way to reach it and
  // must not be deleted here.
  bOwnsSkin = true;
  setSkin(mesh);
}

void ShieldRing::tick(double time, double delta) {
  timeLeft -= delta;
  if (timeLeft < 0.0) timeLeft = 0.0;
  {
    ClientScope client;
    if (!client.bActive && timeLeft <= 0.0) bDead = true;
  }
  ServerScope server;
  if (!server.bActive) animate(time);
}

// The factor 8 and kFadeTime belong together. At timeLeft = pi / 8 the cosine is -1 and h is 0, so
// both layouts give 50 and 25 and the ring passes from pulsing to growing without a jump. At
// timeLeft = 0, h is 1 and the ring reaches 850 and 425 with alpha 0. Changing one number without
// the other breaks the join.
void ShieldRing::animate(double time) {
  const double h = 0.5 + 0.5 * std::cos(8.0 * timeLeft);
  if (timeLeft > kFadeTime) {
    mesh->layoutRing(float(50.0 + 50.0 * h), float(25.0 + 25.0 * h));
  } else {
    mesh->layoutRing(float(50.0 + 800.0 * h), float(25.0 + 400.0 * h));
    const auto alpha = uint32_t(int32_t(float(timeLeft) / float(kFadeTime) * 255.0f));
    color = (color & 0x00FFFFFFu) | (alpha << 24);
  }
  // Six waves around the ring that turn with time.
  mesh->addWave(float(16.0 * time), 2.0f, 12.0f * std::numbers::pi_v<float>, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                1.0f, 1.0f, 1.0f);
  mesh->updateVertices();
  // A ring started without its player (a peer's call) stays where it is.
  auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.get());
  if (PlayerObject* ship = owner ? PlayerObject::of(owner) : nullptr) position = ship->position;
  updateXform();
}

void ShieldRing::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // The packet works on a copy, so writing does not round the sender's own timeLeft to 16 bits.
  float t = float(timeLeft);
  packet.doFloat16(&t);
  // A time that is no number (a peer's) has run out.
  if (!packet.isWriting()) timeLeft = std::isfinite(t) && t > 0.0f ? double(t) : 0.0;
}

void ShieldRing::netPostReplicate() {
  if (auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.get())) color = owner->shipPaintColour;
}

void ShieldRing::start(PlayerInfo* owner, double duration) { RPC_ShieldRing_start::call(this, owner, duration); }

void ShieldRing::local_start(QelBase* owner, double duration) {
  // An object of another class casts to null, which leaves the ring without an owner.
  setPlayerOwner(dynamic_cast<PlayerInfo*>(owner));
  timeLeft = duration;
  ClientScope client;
  if (!client.bActive) bNoRender = true;
}
