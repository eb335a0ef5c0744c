/*
 * Shows a glow whose size follows a timed fade. start() leads to local_start(), which sets the
 * size and asks for the first state; from then on each state, when entered, sets the fade and
 * books the next one. tick() turns the fade into the picture's scale, and render() places the
 * picture.
 */
#include "enemies/Corona.h"
#include "rpc/CoronaRPCTable.h"

#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"

QEL_REGISTER_CLASS(Corona, GameObject, QEL_FACTORY(Corona));

namespace {

enum CoronaState : int32_t { CORONA_MADE, CORONA_FADE_IN, CORONA_FADE_OUT, CORONA_GONE };

constexpr float kFadeRate = 2.0f;
constexpr int32_t kFadeCurve = 3;
constexpr double kPictureAnimRate = 4.0;
constexpr UColor kGlowColour = 0xFFFFFFA0u;

} // namespace

Corona::Corona()
    : fade(kFadeRate, kFadeCurve), picture(EffectRules::findSkin(u"godcorona2:0"), 0.0f, kPictureAnimRate),
      glowSkin(EffectRules::findSkin(u"godcorona2:0")) {
  picture.color = kGlowColour;
}

void Corona::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // The fade is replicated state: the server keeps its copy in step too, so
  // that a joining client gets the fade where it stands.
  fade.tick(time, delta);
  ServerScope server;
  if (server.bActive) return;
  picture.setScaleXY(fade.value * sizeFactor);
  picture.tick(time, delta);
}

void Corona::render() {
  // Taken at drawing time, so a move made after the corona's tick still shows in the same frame.
  picture.position = position;
  picture.updateXform();
  picture.render();
}

void Corona::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  int32_t newState = state, newGoto = stateGoto;
  packet.doVarInt(&newState);
  packet.doVarInt(&newGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  fade.netSerializeState(packet);
  packet.doFloat16(&sizeFactor);
  if (packet.isWriting() || packet.hasError()) return;
  // Both states are read into locals, so a value such as 4 is refused before it touches the
  // object's own state.
  if (newState < CORONA_MADE || newState > CORONA_GONE || newGoto < CORONA_MADE || newGoto > CORONA_GONE) {
    packet.failRead(u"a corona state out of range");
    return;
  }
  state = newState;
  stateGoto = newGoto;
  timeInState = double(age);
}

void Corona::local_onStateChange() {
  switch (state) {
    case CORONA_FADE_IN:
      fade.set(0.0f);
      fade.setTarget(1.0f, 0.0f);
      // The 15 seconds run from the start of the fade-in, so with half a second of fading about
      // 14.5 remain at full glow.
      gotoState(CORONA_FADE_OUT, SHINE_TIME);
      break;
    case CORONA_FADE_OUT:
      fade.set(1.0f);
      fade.setTarget(0.0f, 0.0f);
      gotoState(CORONA_GONE, FADE_OUT_TIME);
      break;
    case CORONA_GONE: {
      ClientScope client;
      if (!client.bActive) bDead = true;
      break;
    }
    default: break;
  }
}

void Corona::local_start(float size) {
  // A skin 128 wide and a size of 256 give a factor of 2; a width of 0 gives 0 instead of a
  // division by zero.
  sizeFactor = glowSkin->width > 0.0f ? size / glowSkin->width : 0.0f;
  gotoState(CORONA_FADE_IN, 0.0);
}

void Corona::start(float size) { RPC_Corona_start::call(this, size); }
