#pragma once
// What a saved game needs of a ship's dock, which the ship area builds: the
// dock's part of the ship's record. A player record without a ship writes and
// reads the ship's part through docks of its own, made by class, which go
// again afterwards.

class PointerPacket;

class ShipDockRecord {
 public:
  virtual ~ShipDockRecord() = default;
  // The dock bound to the packet's next index, then its satellite (the flag
  // is the ship's bKeepLevel and not used by the dock).
  virtual void netSerializeExtra(bool bFlag, PointerPacket& packet) = 0;
};
