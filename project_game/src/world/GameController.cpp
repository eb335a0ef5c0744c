#include "world/GameController.h"

#include <bit>

#include "net/PointerPacket.h"
#include "object/QelBaseRPC.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(GameController, Context, QEL_FACTORY(GameController));

void GameController::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  uint32_t distanceBits = std::bit_cast<uint32_t>(cameraDistance);
  packet.doU32(&distanceBits);
  if (!packet.isWriting()) cameraDistance = std::bit_cast<float>(distanceBits);
  packet.doBoolean(&bResumed);
  for (int32_t* v : {&wave, &planet, &waveInPlanet, &difficulty, &sceneryPlanet}) packet.doVarInt(v);
}

void GameController::serializeSavegame(int32_t, PointerPacket& packet) {
  for (int32_t* v : {&wave, &planet, &waveInPlanet, &difficulty}) packet.doVarInt(v);
  if (packet.isWriting() || packet.hasError()) return;
  if (wave < 0 || wave > LAST_WAVE || planet != wave / 10 || waveInPlanet != wave % 10 || difficulty < 0 ||
      difficulty > MAX_DIFFICULTY)
    packet.failRead(u"a game controller's field out of its range");
}

void GameController::onStateChange() {
  // A change that the server's own countdown made reaches the clients here.
  RPC_QelBase_setState::call(this, state);
}

void GameController::local_construct() { gotoState(1, 0.0); }

void GameController::construct() { RPC_GameController_construct::call(this); }
