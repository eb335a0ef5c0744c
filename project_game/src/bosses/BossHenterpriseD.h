#pragma once
// The burning Henterprise that takes the place of a killed fight: the
// retreat after the first two, the destruction after the last. It has no
// health and is no kill, but keeps the wave going while it exists.
//
// States: 1 (0.1 s after the begin) the retreat's sparks and messages and,
// for both, the music's fade; 2 (0.5 s later) hull explosions, every 0.1 to
// 0.5 s while the retreat flies off (its kill command removes it at the
// end), or for the destruction faster and faster over ten seconds; 3 (the
// destruction only, 13 s later) six great explosions over the screen and
// the end.

#include "bosses/BossHenterprise.h"

class BossHenterpriseD : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseD)

 public:
  enum State : int32_t { STATE_NONE, STATE_BURN, STATE_EXPLODE, STATE_DESTROYED };
  // The retreat's texts on messengers 2 and 3.
  static constexpr int32_t kRetreatText1 = 1471;
  static constexpr int32_t kRetreatText2 = 1472;

  // No kill for the player; one damage stage and no points.
  BossHenterpriseD();

  // The body's tick; where it is drawn, the hull explosions of state 2.
  void tick(double time, double delta) override;
  // The body's state, the state machine, then bFinal.
  void netSerializeState(Packet& packet) override;
  // Entering each state (see above), on every side.
  void local_onStateChange() override;
  // The body's construct (plate and sphere), the flag and the dead boss's
  // tilt; state 1 after 0.1 s.
  void local_begin(float angle, bool final);

  // The sender: runs local_begin on every side.
  void begin(float angle, bool final);

  // One hull explosion, locally: smoke and sparks into the layer, of size
  // factor s along the angle, lasting by the time factor; debris into the
  // effect layer from detail 1.
  static void spawnExplosion(QelBase* layer, V3 at, float s, float angle, double timeFactor);

  double nextShotTime = 0.0;
  bool bFinal = false;

 private:
  // Half the spread of the bursts' arc: narrower on the side edges.
  float burstArc() const;
};
