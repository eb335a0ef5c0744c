#pragma once
// A scripted pilot for one client of a session harness. Before each frame it
// looks at what that client's world shows, its own ship and the enemies in
// play there, and writes the frame's keys into the client's script: the
// arrows keep the ship back in the play field (low while the ship fires up)
// and bring it in line with the nearest enemy worth a shot (none inside a
// bubble that is up, no bubble), or out of the way of an enemy
// shot that comes toward it (reckoning with the ship's glide after a key is
// let go), and the fire key
// is held while bFire is set. Keys go into the script only when they
// change, as a player's would.
//
//   WavePilot pilot(h);
//   pilot.flyUntil([&] { return gc->wave == 1; }, 20 * 60 * 60);

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class Enemy;
class GameWorld;
class GameSessionHarness;

class WavePilot {
 public:
  explicit WavePilot(GameSessionHarness& h, int client = 0);

  // The keys of the frame that comes next.
  void steer();
  // Frames, each steered first, until the predicate holds (checked before
  // each frame), at most maxFrames or until the worlds differ; whether it held.
  bool flyUntil(const std::function<bool()>& predicate, int maxFrames);

  // The enemies in play under a controller's enemy layers: hittable, harmful
  // and alive (groups, generators and grids are not targets).
  static std::vector<Enemy*> enemiesInPlay(const GameWorld& gc);

  // Whether the fire key is held; let go while false.
  bool bFire = true;
  // Whether the pilot lines up only with enemies that keep the wave going
  // while there are any, passing over the optional ones (barriers that
  // guard a turret, say).
  bool bAimAtCounting = false;

  // Distance within which the ship counts as at its target.
  static constexpr float kAim = 6.0f;
  // The distance from the play field's back edge that the ship keeps.
  static constexpr float kFloor = 60.0f;
  // An enemy shot this near across, and up to this far ahead of the ship, is
  // dodged first.
  static constexpr float kDodge = 30.0f;
  static constexpr float kDodgeHeight = 160.0f;
  // A beam's column, or its warning's, is kept this far away across.
  static constexpr float kBeamDodge = 60.0f;

  // Whether the pilot reckons each enemy shot's course from where it was a
  // frame before, as a player follows a ball thrown at the ship, and moves
  // out of one that passes within kCourseMiss of the ship in the next
  // kCourseTime seconds, wherever it comes from.
  bool bReckonCourses = false;
  static constexpr float kCourseTime = 1.0f;
  static constexpr float kCourseMiss = 60.0f;
  // Whether the pilot reckons each enemy's course the same way and moves out
  // of one whose body passes within kBodyMiss of the ship in the next
  // kBodyTime seconds (or stands that near).
  bool bDodgeBodies = false;
  static constexpr float kBodyTime = 0.5f;
  static constexpr float kBodyMiss = 70.0f;
  // Then the ways out are weighed over kBodyLook seconds, toward places
  // kBodyReach and twice as far, at about the ship's top speed.
  static constexpr float kBodyLook = 1.0f;
  static constexpr float kBodyReach = 100.0f;
  static constexpr float kShipSpeed = 300.0f;
  // The way out chosen is kept this long before it is weighed again.
  static constexpr float kBodyKeep = 0.25f;
  // With it, a force field's full disc is left with this much to spare.
  static constexpr float kRingMargin = 30.0f;

 private:
  void hold(int key, bool bPress);

  GameSessionHarness& h;
  int client;
  // Where each enemy shot was at the last steer, by object UID.
  std::unordered_map<int32_t, std::pair<float, float>> shotPlaces;
  // Where each enemy in play was at the last steer, by object UID.
  std::unordered_map<int32_t, std::pair<float, float>> bodyPlaces;
  int dodgeAlong = 0, dodgeAcross = 0, dodgeFrames = 0;
  bool bLeft = false, bRight = false, bUp = false, bDown = false, bFiring = false;
};
