#pragma once
// A huge arm that lurks in a level's scenery: once the camera has travelled
// past its item's appear span it shoots out along its path with a roar and a
// shake, stays out, flinches back each time it is hit, pauses and reaches
// out again. Its look is a MeshSkin strip bent along the path; how much of
// it is out is `extension`. It fires nothing: it endangers the players only
// through its hit spheres. The level item that placed it (a TentacleItem of
// the level's miscellaneous list) keeps every movement value.
//
// States: 1 waiting, 2 shooting out, 3 out, 4 flinching, 5 pausing,
// 6 recovering. The server decides every change and sends the extension's
// targets; every side moves the extension alike. Sounds, shakes and the
// death's effects belong to the sides that are not the server.
//
// An item UID that the level lacks leaves the tentacle without an item,
// path, skin or spheres: dead on the server, inert on a client, a warning
// either way.

#include <cstdint>
#include <vector>

#include "enemies/Enemy.h"
#include "nav/BezierPath.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"

class MeshSkin;
class TentacleItem;

class Tentacle : public Enemy {
  QEL_DECLARE_CLASS(Tentacle)

 public:
  static constexpr int32_t STATE_WAITING = 1;
  static constexpr int32_t STATE_SHOOTING = 2;
  static constexpr int32_t STATE_OUT = 3;
  static constexpr int32_t STATE_FLINCHING = 4;
  static constexpr int32_t STATE_PAUSING = 5;
  static constexpr int32_t STATE_RECOVERING = 6;
  static constexpr int32_t kHealth = 50000;
  static constexpr int32_t kPoints = 50000;
  // Damage since the last flinch above this pulls it back ten times as far.
  static constexpr int32_t kHeavyDamage = 4000;
  static constexpr float kExtensionRate = 6.0f;
  // The hit spheres: at most this many, each step along the path at least
  // this long.
  static constexpr int32_t kMaxSpheres = 64;
  static constexpr float kMinSphereStep = 1.0f;
  // The death's bursts lie this far apart along the arm.
  static constexpr float kBurstSpacing = 75.0f;

  // The points; the skin owned, none yet.
  Tentacle();
  ~Tentacle() override;

  // The state's step, then the skin laid again (states other than 1 and 3),
  // the position following the arm, on the server in states 3 and 6 the
  // silent removal out of view or past the disappear span, then the enemy's
  // rules.
  void tick(double time, double delta) override;
  // Enemy's state; state, stateGoto, timeInState; the item; the path; the
  // extension's state and its value.
  void netSerializeState(Packet& packet) override;
  // The spheres among the crash targets; a new skin built and laid along the
  // whole path, then from extension - L to extension.
  void netPostReplicate() override;
  // The entries of states 2 to 6.
  void local_onStateChange() override;
  // On the server, unless killed, a hit in state 2, 3, 5 or 6 starts a
  // flinch at the start of the next tick.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; off the server smoke and bubbles along the arm, the pain
  // and roar at half pitch and a shake.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the item from the level's miscellaneous list,
  // its path in local coordinates, the health, the spheres and state 1.
  void local_construct(int32_t editorObjectUID);
  // The extension at `from` at once, then on its way to `to`; values that
  // are no number are taken as 0, both clamped to the path's length.
  void local_setExtension(float from, float to);
  // The senders: each runs its call on every side.
  void construct(int32_t editorObjectUID);
  void setExtension(float from, float to);

  TentacleItem* getItem() const;
  MeshSkin* getMeshSkin() const;
  // The hit spheres' offsets (x) and radii along a strip of reference width
  // w, path length L and scaling s, from the +w/2 end; none (with the
  // reason) unless s, w and L are positive and finite, each step along the
  // path is at least 1 unit and 64 spheres cover the strip.
  struct SpherePlace {
    float offset;
    float radius;
  };
  static std::vector<SpherePlace> placeSpheres(float w, float length, float scale, const char16_t** refused);
  // The extension after a flinch on an arm at `current`.
  static float flinchTarget(float current, int32_t damageSinceFlinch, float painRetraction, float minimumExtension);

  TargetLink editorTentacle;
  BezierPath path;
  InterpolatedValue extension{kExtensionRate, 3};
  int32_t painHealth = 0;

 private:
  // The skin along the path from extension - L to extension.
  void layoutSkin();
  // The position that puts the strip's base where the arm starts.
  void placeOnArm();
  void addSpheres();
  // States 2, 3, 5 and 6.
  bool isFlinchable() const;

  // On the server: a hit's flinch, which its next tick starts.
  bool bFlinchPending = false;
};
