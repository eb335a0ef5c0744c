#pragma once
// The free-flying corn cob: it flies straight, bounces off the play field's
// edges and is only pushed and set spinning by typed shots. In the top fifth
// of the play field it heats up (shaking harder, turning red), in the bottom
// fifth it cools; fully hot it pops, the kill going to the player whose shot
// touched it last, and bursts into popcorn.
//
// Pushes, bounces and pops are the server's: they reach the clients at the
// start of the server's next tick, before either side moves the cob, so that
// every side moves it from the same place with the same values.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "object/TargetLink.h"

class PlayerInfo;

class CornEnemy : public Enemy {
  QEL_DECLARE_CLASS(CornEnemy)

 public:
  static constexpr int32_t kHealth = 1000;
  static constexpr int32_t kPoints = 10000;
  // Every type bit but bit 8: only untyped hits and the pop hurt it.
  static constexpr uint32_t kImmuneTypes = 0xFFFFFEFFu;
  static constexpr uint32_t kPopType = 0x100u;
  static constexpr int32_t kPopDamage = 2000;
  static constexpr float kPush = 150.0f;
  static constexpr float kMinSpeed = 75.0f;
  static constexpr float kMaxSpeed = 256.0f;
  // The least vertical speed of a launch in the bottom fifth.
  static constexpr float kMinRise = 10.0f;

  // The skin "corn:0", the points and the immunity.
  CornEnemy();
  ~CornEnemy() override;

  // On the server first the launch and the pop that wait; then on every side
  // the flight and spin, heat, shake and colour; on the server the bounces;
  // then Enemy's rules.
  void tick(double time, double delta) override;
  // A joiner reads the place, motion and spin in half precision: a launch
  // with them, sent at once (waiting corns too), has every side run on from
  // what it read. A velocity that the launch's least rise would change keeps
  // its own until its next launch.
  void server_onStateCopySent() override;
  // Enemy's state; lastHitter (a reference to a player record, else the
  // packet's error state); basePosition and velocity x and y, spin, heatRate
  // and heat (16-bit floats).
  void netSerializeState(Packet& packet) override;
  // The last hitter's player; on the server the spin and push of the shot,
  // the speed limits and the launch; off the server a feather's thud.
  void local_onImmuneHit(GameObject* attacker, V3 hitPosition) override;
  // Enemy's, then the popcorn burst.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the health, heading and velocity, the place, a
  // drawn rotation, the scale and heat rate, a drawn spin and the spheres.
  virtual void local_construct(V3 at, float speed, float angle, float newScale, float newHeatRate);
  // The clients' copy of the server's motion, with the least rise in the
  // bottom fifth.
  void local_launch(V3 at, V3 newVelocity, float angle, float newSpin);
  // Its own hit of 2000, of the one type it is not immune to, from the last
  // hitter's ship (or nobody).
  void local_pop();

  // The senders: construct and pop run on every side; launch keeps the
  // velocity and spin until the start of the server's next tick, where the
  // server takes them as the clients will read them and sends them.
  void construct(V3 at, float speed, float angle, float newScale, float newHeatRate);
  void launch(V3 at, V3 newVelocity, float angle, float newSpin);
  void pop();

  // The least rise of a launch: below 10 in the bottom fifth of the play
  // field the vertical speed becomes 10 up when it was positive, else down.
  static V3 withLeastRise(V3 at, V3 v);
  // The last hitter's player, or none.
  PlayerInfo* lastHittingPlayer() const;

  V3 basePosition;
  V3 velocity;
  float spin = 0.0f;
  float heatRate = 0.0f;
  float heat = 0.0f;
  float shakePhase = 0.0f;
  TargetLink lastHitter;

 private:
  // On the server: the launch call with the place, the velocity, the turn
  // and the spin as the clients read them, which the server then takes.
  void sendLaunchAsRead(V3 newVelocity, float newSpin);
  // The motion decided since the cob's last tick on the server, which it
  // takes and sends at the start of its next one.
  bool bLaunchPending = false;
  V3 pendingVelocity;
  float pendingSpin = 0.0f;
};

// The bodies of the construct and launch calls: a value that is no finite
// number refuses a peer's call.
void local_CornEnemy_construct(CornEnemy* target, V3 at, float speed, float angle, float newScale,
                               float newHeatRate);
void local_CornEnemy_launch(CornEnemy* target, V3 at, V3 newVelocity, float angle, float newSpin);

#include "rpc/CornEnemyRPCTable.h"
