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
  // and alive (groups, generators and grids are not targets; with
  // bGroupBodies a group that has hit spheres of its own, a boss, is).
  static std::vector<Enemy*> enemiesInPlay(const GameWorld& gc, bool bGroupBodies = false);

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
  // A beam's column, or its warning's, is kept this far away across; with
  // bDodgeBodies the column under an enemy's energy charge kChargeDodge.
  static constexpr float kBeamDodge = 60.0f;
  static constexpr float kChargeDodge = 80.0f;

  // Whether the pilot reckons each enemy shot's course from where it was a
  // frame before, as a player follows a ball thrown at the ship, and moves
  // out of one that passes within kCourseMiss of the ship in the next
  // kCourseTime seconds, wherever it comes from.
  bool bReckonCourses = false;
  static constexpr float kCourseTime = 1.0f;
  static constexpr float kCourseMiss = 60.0f;
  // Whether the pilot reckons each enemy's course (a boss's too) the same
  // way and, when anything that may hit the ship comes nearer than the gap
  // it wants (an enemy's body kPlanEnough, a shot kShotEnough) at the place
  // it would keep or on the way there in the next kPlanLook seconds, moves
  // to the place of the ship area, on a lattice of kPlanStep, that keeps
  // the most room, the nearest such place to its own; weighed again every
  // kPlanKeep seconds. The ship then goes to its place along the straight
  // line at kPlanSpeed, as the plan reckons; its lengths scale with a
  // zoomed-out field, as the screen shows it.
  bool bDodgeBodies = false;
  static constexpr float kPlanLook = 1.2f;
  static constexpr int kPlanSamples = 12;
  static constexpr float kPlanSpeed = 400.0f;
  static constexpr float kPlanEnough = 25.0f;
  static constexpr float kShotEnough = 12.0f;
  // Room beyond that gap is worth having up to this much.
  static constexpr float kPlanRoom = 80.0f;
  // A shot's gap counts this much more for each second until it comes, as
  // its straight course leaves time to see it coming; an enemy's body, which
  // may turn or set off, is wanted this much further away for each second.
  static constexpr float kPlanSlack = 80.0f;
  static constexpr float kBodyDoubt = 20.0f;
  // Only while it moved faster than kRestSpeed within kRestless seconds.
  static constexpr float kRestSpeed = 20.0f;
  static constexpr double kRestless = 4.0;
  static constexpr float kPlanStep = 40.0f;
  // Room given up for each unit of distance from the place the ship would
  // keep, and room that the place chosen before is worth more.
  static constexpr float kPlanDrift = 0.05f;
  static constexpr float kPlanStay = 5.0f;
  static constexpr float kPlanKeep = 0.1f;
  // The places in line with one of the kPlanLines enemies worth a shot
  // nearest across are weighed too, worth kPlanAim more.
  static constexpr size_t kPlanLines = 6;
  static constexpr float kPlanAim = 20.0f;
  // Below this, in room, the places without enough of it rank.
  static constexpr float kPlanUnsafe = 1000.0f;
  // The reach of a shot without a hit sphere.
  static constexpr float kShotReach = 8.0f;
  // With bDodgeBodies: whether the pilot reckons with the size a shot is
  // drawn at where that is its reach (an energy ball's glow, a bolt), not
  // kShotReach, and gives such a shot no slack for the time until it comes.
  bool bSeesShotSizes = false;
  // With bDodgeBodies: whether the ship goes for the nearest pick-up in its
  // area when the way there is clear.
  bool bTakePickUps = false;
  static constexpr double kPickUpPatience = 4.0;
  // Whether the fire key is tapped rather than held, and let go while the
  // heat gauge is below kHeatLow until it is back at kHeatResume.
  bool bTapFire = false;
  static constexpr float kHeatLow = 0.2f;
  static constexpr float kHeatResume = 0.6f;
  // Whether a missile goes at a boss in play every kMissileEvery seconds.
  bool bMissilesAtBosses = false;
  static constexpr double kMissileEvery = 2.0;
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
  // The frame each of them last moved in.
  std::unordered_map<int32_t, int> lastMoved;
  // The frame from which each pick-up was first gone for, by UID.
  std::unordered_map<int32_t, int> pickUpSince;
  // A thing that may hit the ship: its place, velocity and reach.
  struct Mover {
    float x, y, vx, vy, reach;  // reach: with the gap wanted
    float slack;                // the gap's change for each second ahead
  };
  // A beam's band: where it starts, its direction, length and half width.
  struct Band {
    float x, y, dx, dy, length, halfWidth;
  };
  // The place chosen last and the frames it is kept.
  float planX = 0.0f, planY = 0.0f;
  int planFrames = 0;
  bool bPlanning = false;
  bool bLeft = false, bRight = false, bUp = false, bDown = false, bFiring = false, bMissileHeld = false;
  bool bCooling = false;
  int lastMissileFrame = -1000000;
};
