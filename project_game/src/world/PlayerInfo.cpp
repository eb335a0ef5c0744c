#include "world/PlayerInfo.h"

#include "net/PointerPacket.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(PlayerInfo, QelBase, QEL_FACTORY(PlayerInfo));

void PlayerInfo::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doU32(&hostUID);
  packet.doUString(&name);
  packet.doVarInt(&playerID);
  for (int32_t* counter : {&score, &lives, &food, &missiles, &nextExtraLifeScore, &extraLifeStep})
    packet.doVarInt(counter);
}

void PlayerInfo::serializeSavegame(int32_t kind, PointerPacket& packet) {
  packet.doKnownObject(this);
  if (kind == 0)
    for (int32_t* counter : {&score, &lives, &food, &nextExtraLifeScore, &extraLifeStep}) packet.doVarInt(counter);
  packet.doVarInt(&missiles);
  if (!packet.isWriting() && !packet.hasError() &&
      (score < 0 || lives < 0 || food < 0 || missiles < 0 || nextExtraLifeScore < 0 || extraLifeStep < 0))
    packet.failRead(u"a player's counter below 0");
}

void PlayerInfo::local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName) {
  hostUID = newHostUID;
  playerID = newPlayerID;
  name = newName;
}

void PlayerInfo::local_setIdentity(uint32_t newHostUID, const UString& newName) {
  hostUID = newHostUID;
  name = newName;
}

void PlayerInfo::construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName) {
  RPC_PlayerInfo_construct::call(this, newHostUID, newPlayerID, newName);
}

void PlayerInfo::setIdentity(uint32_t newHostUID, const UString& newName) {
  RPC_PlayerInfo_setIdentity::call(this, newHostUID, newName);
}
