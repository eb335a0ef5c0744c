#pragma once
// The in-game object of a scenery-convulsion item of the level: it makes the
// item's bend quad convulse "numConvulsions" times, first after
// "initialDelay" and then every "separationDelay" seconds, each time with the
// sound "vasePolypSpawn" at the item's place. A pure presentation object: it
// convulses only where the role is not the server, but every side counts, so
// the sides' states stay alike and a client that joins late goes on from the
// server's count and countdown and repeats no convulsion.
//
// An item UID that the level lacks leaves the spawner without a source: dead
// on the server, inert on a client, a warning either way.

#include <cstdint>

#include "object/QelBase.h"
#include "object/TargetLink.h"

class ConvulsionItem;

class PolypSpawner : public QelBase {
  QEL_DECLARE_CLASS(PolypSpawner)

 public:
  PolypSpawner();

  // The countdown; off the server the convulsions; then QelBase's tick.
  void tick(double time, double delta) override;
  // QelBase's state, the source as its item UID, timer as a 16-bit float and
  // convulsionCount as a varint.
  void netSerializeState(Packet& packet) override;

  // The item of the level's miscList with that UID becomes the source and
  // timer its "initialDelay".
  void local_setSourceObject(int32_t editorObjectUID);
  // Sends the call, which runs on every side.
  void setSourceObject(int32_t editorObjectUID);

  ConvulsionItem* getSource() const;

  TargetLink source;
  int32_t convulsionCount = 0;
  double timer = 0.0;
};
