#pragma once
// The glowing ring around a ship that has just entered play: while it is one
// of the ship's attachments the ship is shielded. Every side builds its own
// copy; the clients' copies pulse and wobble around the ship and, in the last
// kFadeTime seconds, grow and fade out; the server's copy is never drawn and
// alone ends the ring when its time has run out.

#include <memory>

#include "world/GameObjectShell.h"

class MeshSkin;
class Quad;

class ShieldRing : public GameObjectShell {
  QEL_DECLARE_CLASS(ShieldRing)

 public:
  // The mesh's grid: around the ring, and across it.
  static constexpr int kKnotsAround = 64;
  static constexpr int kKnotsAcross = 2;
  // The last seconds, in which the ring grows and fades (pi / 8 as a float).
  static constexpr double kFadeTime = double(0.3926991f);

  // Draws behind the ship and shields it; its skin is a mesh of "ringA:0"
  // (fatal when missing) with the texture three times around the ring.
  ShieldRing();

  // Every side: the time runs down (never below 0); the server's copy ends
  // the ring at 0; the clients' copies animate around the owner's ship.
  void tick(double time, double delta) override;
  // GameObject's, then timeLeft as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // The colour becomes the owner's exhaust colour.
  void netPostReplicate() override;

  // The sender: the ring belongs to the owner and lasts the duration, on
  // every side.
  void start(PlayerInfo* owner, double duration);
  // The owner (a player record: the call checks its class), the time; the
  // copy of a side that is no client is never drawn.
  virtual void local_start(QelBase* owner, double duration);

  // The pulse and wobble at timeLeft, the mesh's vertices, the place at the
  // owner's ship.
  void animate(double time);

  // The ring's own skin (the Renderable's skin, owned).
  MeshSkin* mesh = nullptr;
  double timeLeft = 0.0;
};
