#pragma once
// The jellyfish boss in play: the bell with four tentacles and a nine-state
// cycle of 34.5 s: it rises in, reaches up and fires four straight volleys,
// rises out, lets a school of eight small jellyfish go while it sweeps
// across, swims in, spreads its tentacles and sprays eight volleys with
// spread, and rises out again.

#include <cstdint>

#include "base/V3.h"
#include "bosses/BossJellyfish.h"
#include "object/TargetLink.h"

class JellyfishTentacle;
class Packet;

class BossJellyfish2 : public BossJellyfish {
  QEL_DECLARE_CLASS(BossJellyfish2)

 public:
  static constexpr int32_t kHealth = 120000;
  static constexpr int kTentacles = 4;
  static constexpr int kStraightVolleys = 4;
  static constexpr int kSprayVolleys = 8;
  static constexpr int kSchool = 8;
  enum State : int32_t {
    STATE_REST,
    STATE_RISE_IN,
    STATE_REACH_UP,
    STATE_VOLLEY,
    STATE_RISE_OUT,
    STATE_SCHOOL,
    STATE_SWIM_IN,
    STATE_SPREAD,
    STATE_SPRAY,
    STATE_RISE_OUT_2
  };

  // The stations from the logical screen, 800 x 480 on every side: the
  // first at (200, 96), the second at (100, 0).
  BossJellyfish2();

  // Enemy's state, the container, the state machine, the four links and
  // the volley count; a link that names no tentacle is skipped with a
  // warning.
  void netSerializeState(Packet& packet) override;
  // The new state's entry step on every side; the bolts are the server's.
  void local_onStateChange() override;
  // The body, the health, four tentacles, a satellite for the players and
  // the cycle's first state.
  void local_construct() override;

  // The creator's step: local_construct on every side.
  void construct();
  // The four tentacles, each set up at its place, into the container and
  // linked.
  void addTentacles();

  // Tentacle 1 to 4 (index 0 to 3), or none.
  JellyfishTentacle* tentacle(int i) const;

  V3 secondStation;
  V3 firstStation;
  TargetLink tentacleLinks[kTentacles];
  int32_t volleyCount = 0;

 private:
  // Tentacles 1, 3, 4 and 2: top to bottom.
  template <class Each>
  void eachTopToBottom(Each&& each);
  void restPose();
  void enginePitch(float factor);
  // Every tentacle fires along pi where this side decides.
  void volley(int32_t mode);
  // A time-based path from the first vertex to the second, started.
  void startPath(V3 from, V3 fromTangent, V3 to, V3 toTangent, float speed, int32_t easing, bool leave);
  void startSway();
};
