#pragma once
// The waves of a chapter played from its level document: the content comes
// from the document's triggers along the camera rail, so the class stores no
// title and builds nothing itself. On the server its tick fires each armed
// trigger that the camera passed since the wave's first rail node, by a call
// that runs it on every side.

#include <cstdint>

#include "world/Wave.h"

class WaveEditorLevel : public Wave {
  QEL_DECLARE_CLASS(WaveEditorLevel)

 public:
  void local_createWave() override;
  // The children's tick, then on the server: every armed trigger whose rail
  // distance L has D0 <= L < D (D0 the wave's first node's rail distance, D
  // the camera's) and lies before the next wave's first node fires, in list
  // order.
  void tick(double time, double delta) override;
  // Runs the trigger with that UID on this side. A UID the document lacks is
  // fatal in the server's own call; a client drops the server's call and
  // logs it.
  void local_fireTrigger(int32_t triggerUID);

  // The sender: runs the call here and sends it to the clients.
  void fireTrigger(int32_t triggerUID);
};

#include "rpc/WaveEditorLevelRPCTable.h"
