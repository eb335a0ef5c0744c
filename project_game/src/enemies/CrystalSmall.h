#pragma once
// A crystal that the cave boss thrusts into the play field: after its delay
// it slides out along its heading by its own length (easing out), stays,
// slides back (easing in) and is removed. It is no enemy for the statistics
// and is worth 1 point.
//
// States: 0 waiting, 1 sliding out, 2 out, 3 sliding back, 4 gone. The
// slide is worked out on every side from the replicated state machine; the
// server decides the changes and the removal.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Crystal.h"

class CrystalSmall : public Crystal {
  QEL_DECLARE_CLASS(CrystalSmall)

 public:
  enum : int32_t { STATE_WAIT, STATE_GROW, STATE_OUT, STATE_RETRACT, STATE_GONE };

  // length from the width of "crystal:0".
  CrystalSmall();

  // The slide of the state (after the server's state step, before a
  // client's); on the server the end of a slide; the body; the enemy's
  // rules.
  void tick(double time, double delta) override;
  // The damage-stage state, the state machine, the base's x and y, heading,
  // scale and colour as raw words and the three times as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The stage and the skin, then the scale and the turn.
  void netPostReplicate() override;
  // Out: the stay, then the retract; gone: the server removes it.
  void local_onStateChange() override;

  // Crystal's construct step, the set-up and the wait of the delay.
  void local_construct(V3 newBasePosition, float newHeading, float newScale, UColor colour, double delay,
                       double newGrowTime, double newStayTime, double newRetractTime);
  // Sends the construct call (x, y, heading, scale and the times as 16-bit
  // floats, z 0), which runs on every side with the values sent.
  void construct(V3 newBasePosition, float newHeading, float newScale, UColor colour, double delay,
                 double newGrowTime, double newStayTime, double newRetractTime);

  // The point one length behind the base, against the heading.
  V3 hiddenPosition() const;
  // The slide's progress: time in state over the duration, clamped to
  // [0, 1]; 1 at once for a duration that is not above 0 or not finite.
  static float slideProgress(double timeInState, double duration);

  // The slide's pose for the state; the server ends a slide.
  void placeSlide(bool server);

  float length = 0.0f;
  // Set on the server once its first tick has stepped the state machine.
  bool bStepped = false;
  V3 basePosition;
  // The uniform scale (the drawn object's own scale is a vector).
  float crystalScale = 1.0f;
  double growTime = 0.0;
  double stayTime = 0.0;
  double retractTime = 0.0;
};
