#pragma once
// One player of a session: the machine the player plays on (its host UID),
// the player number the session root gave, the name, the counters that a
// saved game carries, and what the session root reads of the player's input
// (the last key pressed, and the request to forget the input edges).

#include <cstdint>

#include "base/UString.h"
#include "object/QelBase.h"

class PointerPacket;

class PlayerInfo : public QelBase {
  QEL_DECLARE_CLASS(PlayerInfo)

 public:
  // The QelBase part; hostUID raw 32 bits; name; playerID; then the counters
  // score, lives, food, missiles, nextExtraLifeScore and extraLifeStep, each a
  // signed varint.
  void netSerializeState(Packet& packet) override;

  // The player's part of a saved game, written or read by the packet's
  // direction: the record bound to the packet's next object index; for a wave
  // save (kind 0) score, lives, food, nextExtraLifeScore and extraLifeStep;
  // for both kinds missiles. A value that no game can reach puts the packet
  // into its error state.
  virtual void serializeSavegame(int32_t kind, PointerPacket& packet);
  virtual void local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);
  void local_setIdentity(uint32_t newHostUID, const UString& newName);

  // The senders: each runs its call on every side.
  void construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);
  void setIdentity(uint32_t newHostUID, const UString& newName);

  uint32_t hostUID = 0;
  UString name;
  int32_t playerID = 0;
  int32_t score = 0;
  int32_t lives = 5;
  int32_t food = 0;
  int32_t missiles = 0;
  int32_t nextExtraLifeScore = 0;
  int32_t extraLifeStep = 0;
  // The key code newly pressed on the player's machine (1 Escape, 197 Pause).
  int32_t lastKey = 0;
  // Set on the server when an in-game overlay closes: the input edges are
  // forgotten, so that the key that closed it is not taken as game input.
  bool bClearInput = false;
};

#include "world/GameObject.h"
#include "world/GameController.h"
#include "rpc/WorldRPCTable.h"
