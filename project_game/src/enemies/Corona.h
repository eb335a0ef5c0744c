#pragma once
// The glow that marks an enemy as a key carrier: started with a width, it
// fades in over half a second, shines for 15 seconds, fades out over the next
// second and removes itself. Its carrier keeps it on the carrier's position.
//
// States: 0 made, nothing shown; 1 fading in (for 15 s); 2 fading out (for
// 1 s); 3 gone (marked dead where the rules are decided).

#include "object/InterpolatedValue.h"
#include "world/GameObject.h"
#include "world/PictureItem.h"

class Skin;

class Corona : public GameObject {
  QEL_DECLARE_CLASS(Corona)

 public:
  static constexpr double SHINE_TIME = 15.0;
  static constexpr double FADE_OUT_TIME = 1.0;

  // On the skin "godcorona2:0".
  Corona();

  // The state machine and the fade; outside the server the picture's scale
  // and the picture.
  void tick(double time, double delta) override;
  // The picture at the corona's position; nothing else.
  void render() override;
  // The object's state; state and stateGoto as signed varints, timeInState
  // as a 16-bit float, the fade's state, sizeFactor as a 16-bit float. A
  // state outside 0 to 3 puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // Entering each state (see above).
  void local_onStateChange() override;

  // The glow's width at full strength becomes size; then state 1.
  virtual void local_start(float size);
  // Sends the start; it runs on every side.
  void start(float size);

  float sizeFactor = 0.0f;
  InterpolatedValue fade;
  PictureItem picture;

 private:
  Skin* glowSkin;
};
