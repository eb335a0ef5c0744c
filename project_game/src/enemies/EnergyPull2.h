#pragma once
// A glowing energy strand circling its owner's ship at orbitRadius: its
// picture, "energyPull2:0" on a stretch quad of 8 knot pairs, is bent along
// the orbit. It sits on the players' side: its hit sphere is listed among the
// players' spheres, and on the server it runs the crash test against the
// enemies and is removed at its first crash. The server puts every client
// back on its phase every 100th network tick.
//
// The program makes none by code; it is reachable by its class. Without an
// owner or its ship a strand is removed on the server and stands still on
// a client; an orbitRadius of 0 or less, or no number, leaves the picture
// straight.

#include "world/GameObjectShell.h"

class PlayerInfo;
class StretchQuad;

class EnergyPull2 : public GameObjectShell {
  QEL_DECLARE_CLASS(EnergyPull2)

 public:
  static constexpr float kSphereRadius = 32.0f;
  static constexpr int32_t kSegments = 8;
  static constexpr int32_t kPhaseSyncTicks = 100;

  // The owned stretch quad with the frame of "energyPull2:0".
  EnergyPull2();

  // The orbit on every side; on the server the phase sync and the crash
  // test. Not the engine's default tick.
  void tick(double time, double delta) override;
  // GameObject's state, then orbitSpeed, orbitPhase, baseAngle and
  // orbitRadius as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The sphere among the players' spheres; the quad bent and aligned.
  void netPostReplicate() override;
  // On the server the strand is marked dead.
  void local_onCrash(HitSphere* ownSphere, HitSphere* otherSphere) override;

  // The owner, the three values, the bend and one hit sphere of its own; on
  // the server the strand is not drawn.
  void local_launch(PlayerInfo* owner, float radius, float speed, float angle);
  // A client takes the server's phase (brought into [0, 2 pi)).
  void local_syncPhase(float phase);
  // The senders.
  void launch(PlayerInfo* owner, float radius, float speed, float angle);
  void syncPhase(float phase);

  // The phase brought into [0, 2 pi); 0 for no number.
  static float wrapPhase(float phase);
  // The quad bent by its width over orbitRadius (straight for a radius of 0
  // or less, or no number) and aligned on its left edge.
  void bendQuad();
  StretchQuad* getQuad() const;

  float orbitRadius = 0.0f;
  float orbitSpeed = 0.0f;
  float baseAngle = 0.0f;
  float orbitPhase = 0.0f;
};

// The body of the launch call: the source must be a player record.
void local_EnergyPull2_launch(EnergyPull2* target, QelBase* source, float radius, float speed, float angle);
