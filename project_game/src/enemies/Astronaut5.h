#pragma once
// The astronaut: an enemy of five damage stages drawn by five parts of its
// own instead of a skin (a body, two side pieces bent along an arc and two
// pieces that swing). It bobs and squashes once a second along its
// navigator, sways its parts, is knocked back and set trembling by hits,
// loses glass and then metal as its stages advance, fires single green bolts
// in bursts of three, and bursts into panels, smoke and feathers with a
// screen shake when it dies.
//
// No state of its own is replicated: the phase comes from the session's
// synchronised generator in the construction that every side runs; the sway,
// the tremble and the effects are each machine's own.

#include <cstdint>

#include "enemies/EnemyDamageStage.h"
#include "enemies/KnockOffset.h"
#include "gfx/Renderable.h"

class Texture;

class Astronaut5 : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Astronaut5)

 public:
  static constexpr int32_t kStages = 5;
  static constexpr int32_t kPoints = 20000;
  static constexpr float kKnock = 6.0f;
  static constexpr float kBob = 4.0f;
  static constexpr float kBoltSpeed = 256.0f;
  static constexpr UColor kBoltColour = 0xFF00FF00u;
  // The skin of the bent side pieces.
  static constexpr int32_t kBendSkin = 8;

  // The stage counts, the attack bursts, the drops and the parts: each bent
  // piece on a StretchQuad of "astronaut5:8" that it owns (8 knots, 4 at
  // detail 0, anchored at the middle of its left edge), the first mirrored.
  Astronaut5();
  ~Astronaut5() override;

  // The navigator's step, the phase, the bob and the squash; off the server
  // the sway of the parts and the tremble's decay; the knock-back's glide;
  // then the enemy's rules.
  void tick(double time, double delta) override;
  // The bent pieces, the swinging pieces, the body, then the enemy's children.
  void render() override;
  // The parts are drawn in the astronaut's frame.
  void updateXform() override;
  // Enemy's construct step; health (planet + 8) x 250; the phase from the
  // synchronised generator; two hit spheres.
  void local_construct() override;
  // The stage's reaction; unless killed the knock-back; off the server the
  // tremble and, unless killed, a pluck.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; off the server panels with smoke, feathers at detail 1 or
  // more, the explosion's sound and a shake of this machine's screen.
  void local_onKilled(GameObject* killer) override;
  // One green bolt in a direction from the synchronised generator.
  void local_attack(V3 at, int32_t attackType) override;
  // The body's and the swinging pieces' skins of the stage.
  void updateDamageStageSkin() override;
  // Off the server: the new stage's debris (detail 1 or more) and sound.
  void onDamageStageChanged() override;

  // Sends the construct call, which runs on every side.
  void construct();

  // The sway's angle at the phase, the tick's time and the tremble: the slow
  // swing from -pi/4 to 5 pi/16 and the tremble, 0 below 0.001 in size.
  static float swingAngle(float phase, double time, float flutter);

  Renderable body;
  Renderable bendParts[2];
  Renderable swingParts[2];
  KnockOffset knockOffset{3, 4.0f};
  float flutter = 0.0f;
  float phase = 0.0f;

 private:
  // The pose on the navigator at the current phase: its position, the
  // knock-back and the bob, its heading and the squash.
  void placeOnNavigator();
  // The skin of the sheet at the index; fatal when the sheet lacks it.
  Skin* sheetSkin(int32_t index) const;

  Texture* sheet = nullptr;
};
