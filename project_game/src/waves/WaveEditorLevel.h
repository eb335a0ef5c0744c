#pragma once
// The waves of a chapter played from its level document: the content comes
// from the document's triggers along the camera rail and its collision
// circles, so the class stores no title and builds nothing itself. The
// chapter's tenth wave is its boss wave, titled by the planet. On the server
// its tick fires each armed trigger that the camera passed since the wave's
// first rail node, by a call that runs it on every side, and gives each
// circle that comes into the level camera's view a follower.

#include <cstdint>

#include "world/Wave.h"

class EditorLevel;
class GameWorld;

class WaveEditorLevel : public Wave {
  QEL_DECLARE_CLASS(WaveEditorLevel)

 public:
  // The boss wave is the chapter's tenth (waveInPlanet 9), titled by the
  // planet: 3 "WAVEBOSSWATER", 5 "WAVEBOSSCAVE", 7 "WAVEBOSSSTORM", 10
  // "WAVEBOSSEARTH", any other none; then Wave's set-up.
  void local_setup() override;
  void local_createWave() override;
  // The children's tick, then on the server with the level document: the
  // triggers (below), then a follower for every circle of the collision list,
  // in list order, that has none and whose square meets the level camera's
  // view (touching counts).
  void tick(double time, double delta) override;
  // Runs the trigger with that UID on this side. A UID the document lacks is
  // fatal in the server's own call; a client drops the server's call and
  // logs it.
  void local_fireTrigger(int32_t triggerUID);

  // The sender: runs the call here and sends it to the clients.
  void fireTrigger(int32_t triggerUID);

  // The level camera's view at (cx, cy, cz), the camera at negative z: half
  // width -cz / viewScale, half height that times 480 / 800 (the logical
  // screen's, never the window's), as left, top, right, bottom.
  struct View {
    float left, top, right, bottom;
  };
  static View levelView(V3 camera, float viewScale);

 private:
  // Every armed trigger whose rail distance L has D0 <= L < D (D0 the wave's
  // first node's rail distance, D the camera's) and lies before the next
  // wave's first node fires, in list order.
  void fireTriggers(GameWorld& gc, EditorLevel& level);
  void spawnFollowers(GameWorld& gc, EditorLevel& level);
};

#include "rpc/WaveEditorLevelRPCTable.h"
