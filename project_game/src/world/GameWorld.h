#pragma once
// The game as its objects see it, the game controller's part that they reach:
// the sixteen layer containers in which every in-game object lives, the
// in-game screens, the play-field rectangles, the hit-sphere lists, the
// switches, the difficulty, the wave and the chapter with their statistics
// and progress tallies, the level document and its camera rail, and what the
// objects ask of the rules (drops, progress, the corona gate, the player
// count, the screen shake, messages). The game controller (GameController)
// is the one game world of a session; its objects find it with
// currentGameController().
//
// Other names met for these members: visibleRect (viewRect), shipArea
// (moveRect), enemyHitSphereList (enemySpheres, crashTargets), level
// (planetLevel), enemyBulletLayer (enemyShotLayer, bulletLayer), enemyLayer
// (waveLayer), enemyLayerBack (coronaLayer), pendingObjects (world container,
// pendingLayer), allowCoronaCarrier (allowKeyCorona), requiredEnemyCount
// (waveEnemyCount, numWaveEnemies); levelFollowerContainer is
// sceneryLayerBack2. Layers by ordinal: 4 underlayLayer, 7 enemyLayerBack,
// 9 playerBulletLayer, 10 beamLayer, 13 shipLayer, 14 effectLayer.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"
#include "world/MissionProgress.h"
#include "world/SceneryLevel.h"
#include "world/Stats.h"

class BackgroundScreen;
class ContextBlender;
class GameObject;
class HudScreen;
class Wave;

class GameWorld : public Context {
 public:
  static constexpr int32_t LAST_WAVE = 120;
  static constexpr int32_t LAST_PLANET = 12;
  static constexpr int32_t MAX_DIFFICULTY = 2;
  static constexpr int32_t MAX_MUSIC = 8;
  static constexpr int32_t UNLOCKABLE_COUNT = 31;
  static constexpr int32_t LAYER_COUNT = 16;
  // The switch that shows the progress indicator on every wave.
  static constexpr int32_t UNLOCKABLE_PROGRESS_INDICATOR = 11;
  // The switch that brings the corona carriers a quarter sooner.
  static constexpr int32_t UNLOCKABLE_CORONA_INTERVAL = 28;
  // The end-of-campaign bonus per remaining life and per remaining missile.
  static constexpr int32_t LIFE_BONUS = 25000;
  static constexpr int32_t MISSILE_BONUS = 10000;

  // The states of the game's state machine.
  enum GameState : int32_t {
    GAMESTATE_NONE,
    GAMESTATE_START,
    GAMESTATE_PLANET_SETUP,
    GAMESTATE_PLANET_ARRIVAL,
    GAMESTATE_PLANET_INTRO,
    GAMESTATE_WAVE_SETUP,
    GAMESTATE_WAVE_CREATE,
    GAMESTATE_WAVE_PLAY,
    GAMESTATE_WAVE_DONE,
    GAMESTATE_SAVE_PROGRESS,
    GAMESTATE_PLANET_DONE,
    GAMESTATE_PLANET_LEAVE,
    GAMESTATE_PLANET_TRAVEL,
    GAMESTATE_GAME_OVER,
    GAMESTATE_GAME_OVER_SHOW,
    GAMESTATE_MISSION_WON,
    GAMESTATE_MISSION_WON_STORY,
    GAMESTATE_FADE_OUT,
    GAMESTATE_END
  };

  // A rectangle of the play field: left, top, right, bottom.
  struct Rect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // The point moved into the rectangle (z kept); an empty side range
    // keeps its left or bottom.
    V3 clamp(V3 p) const;
    // Where a ray from the origin at the angle leaves the rectangle around
    // it (z 0).
    V3 edgePointAtAngle(float angle) const;
    // Where a ray from the origin (inside, z kept) at the angle leaves the
    // rectangle (top > bottom), the edge chosen by comparing the angle,
    // brought into -pi .. pi, with the angles to the four corners.
    V3 edgePointFrom(const V3& origin, float angle) const;
  };

  // A live game world knows itself as one, for currentGameController().
  GameWorld();
  ~GameWorld() override;

  // The nominal play field, (-(w/2)k, (h/2)k, (w/2)k, -(h/2)k) for the
  // logical screen w x h and k = cameraDistance; no debug zoom, no camera move.
  virtual Rect getPlayfieldRect() const = 0;
  // The throttled gate through which an enemy may carry a corona: never
  // after a cheat; from nextCoronaTime on, one in 100 calls wins and
  // schedules the next time (30 + 60r, 30 + 30r or 30 + 15r seconds by
  // difficulty, three quarters with unlockable 28 in games of types 0 and 1).
  // The first win of a session only schedules.
  virtual bool allowCoronaCarrier() = 0;
  // The connected players that still have lives (the enemies' damage divisor).
  virtual int32_t countPlayers() const = 0;
  // The wave object of the wave being played, or none.
  virtual Wave* getCurrentWave() const = 0;
  // On the server: the drop into dropLayer (the add-child call on every
  // side). A drop that comes while the layers tick (an enemy's death in the
  // shots' or the ships' tick) comes after dropLayer's own tick of the frame,
  // while its client copies get the call before their ticks and move in
  // them: so the server's copy makes that frame's move at once.
  virtual void addToDropLayer(QelBase* drop) = 0;
  // On the server: the object goes at the start of the next tick, before
  // anything moves, instead of at once. A removal found in an object's own
  // tick comes after the step of what ticked before it, which may have read
  // the object (riders on a grid); the clients have the removal before their
  // own tick, so it waits for the next tick to leave every side alike.
  void removeAtNextTick(QelBase* object);
  // Releases what removeAtNextTick holds (the game controller's tick does,
  // first on the server).
  void releaseRemovals();
  // Every side: the object's afterLayersTick runs once the layers have all
  // ticked in this frame. An object placed from others (a fence between its
  // ends) asks for it in its tick: what moves the others later in the frame
  // (a shot's knock-back on the server) comes before a client's tick, so the
  // placement waits until every move of the frame is made on every side.
  void placeAfterLayersTick(GameObject* object);
  // Runs and forgets what placeAfterLayersTick holds (the game controller's
  // tick does, after its layers).
  void runAfterLayersTicks(double time, double step);
  // Set on every side while the screens and their layers tick (after the
  // state machine's countdown).
  bool bTickingLayers = false;
  // The layer containers in table order (the drawing order).
  virtual std::array<QelBase*, LAYER_COUNT> layers() const = 0;
  // The place in the table of the layer that holds the object at any depth,
  // or -1.
  int32_t layerIndexOf(const QelBase* object) const;
  // On the server while the layers tick, for an object that `from` (an
  // object under a layer, in its own tick) has just added to a layer: the
  // object's client copies, made by calls that arrive before a client's
  // tick, make this frame's tick in their layer's walk. When the server's
  // walk of that layer is already over (it comes before from's layer in the
  // table), its copy makes that tick at once. A layer still to come, or
  // from's own (whose walk reaches what is added behind it), ticks it in
  // the frame anyway.
  void tickAddedInLayerTick(QelBase* object, const QelBase* from);
  // On the server while the layers tick: object (a shot launched after its
  // layer's walk of the frame) takes that frame's step now, at time. The
  // calls of the step (its hits) go out to the clients as the walk's would,
  // also from inside a call's body that every side runs, where calls made
  // run locally: a hit kept to the server would leave the clients' copies
  // of its target (a ship's death, the weapon it rebuilds) behind.
  void tickLaunchedNow(QelBase* object, double time);

  // The senders that objects make, each run on every side it is for: a
  // screen shake, a message on one machine, damage to every enemy, and an
  // object handed to the world.
  virtual void shakeScreen(float amplitude, float duration) = 0;
  virtual void setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey, const UString& text,
                                  float duration) = 0;
  virtual void damageAllEnemies(QelBase* source, int32_t damage, int32_t flags, V3 position) = 0;
  // Hands an object made during play to the world: it waits, harmless, in
  // pendingObjects until the server's next tick moves it into enemyLayer.
  virtual void addObject(QelBase* object) = 0;
  // The bodies of a shake and of a message (on messenger 1, 2, 3 or 9: a
  // language key's text, or the text for key 0), on this side alone.
  virtual void local_shakeScreen(float amplitude, float duration) = 0;
  virtual void local_setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration) = 0;

  BackgroundScreen* contextBackground = nullptr;
  Context* contextForeground = nullptr;
  ContextBlender* contextPlayfield = nullptr;
  HudScreen* contextHud = nullptr;
  TargetLink currentWave;
  QelBase* sceneryLayerBack0 = nullptr;
  QelBase* sceneryLayerBack1 = nullptr;
  QelBase* sceneryLayerBack2 = nullptr;
  QelBase* underlayLayer = nullptr;
  QelBase* dropLayer = nullptr;
  QelBase* enemyBulletLayer = nullptr;
  QelBase* enemyLayerBack = nullptr;
  QelBase* enemyLayer = nullptr;
  QelBase* playerBulletLayer = nullptr;
  QelBase* beamLayer = nullptr;
  QelBase* spareLayer = nullptr;
  QelBase* satelliteLayer = nullptr;
  QelBase* shipLayer = nullptr;
  QelBase* effectLayer = nullptr;
  QelBase* sceneryLayerFront0 = nullptr;
  QelBase* sceneryLayerFront1 = nullptr;
  QelBase enemyHitSphereList;
  QelBase playerHitSphereList;
  Rect visibleRect;
  Rect shipArea;
  Rect shipAreaOuter;
  Rect visibleRectWide;
  bool unlockables[UNLOCKABLE_COUNT] = {};
  bool missionUnlockables[UNLOCKABLE_COUNT] = {};
  int32_t requiredEnemyCount = 0;
  int32_t optionalEnemyCount = 0;
  double timeWithoutEnemies = 0.0;
  Stats waveStats;
  Stats planetStats;
  Stats missionStats;
  MissionProgress chapterStartProgress;
  MissionProgress progress;
  int32_t wave = 0;
  int32_t planet = 0;
  int32_t waveInPlanet = 0;
  int32_t difficulty = 0;
  float waveProgress = 0.0f;
  float planetProgress = 0.0f;
  bool bResumed = false;
  // Owned.
  Owned<SceneryLevel> level;
  float railDistance = 0.0f;
  float debugZoom = 1.0f;
  // Owned; registered but outside the object tree.
  TargetLink pendingObjects;
  // No operation sets it; replicated (always none) and released.
  TargetLink reservedObject;
  int32_t music = 0;
  int32_t cheatCount = 0;
  InterpolatedValue backgroundDirection;
  float cameraDistance = 1.0f;
  double nextCoronaTime = 0.0;
  int32_t sceneryPlanet = 0;
  int32_t railNode = 0;
  float railPosition = 0.0f;
  float railSpeed = 0.0f;
  float railTargetSpeed = 0.0f;
  float railAcceleration = 0.0f;
  bool bRailBraking = false;
  // What removeAtNextTick holds, cleared as each object goes.
  std::vector<std::unique_ptr<TargetLink>> nextTickRemovals;
  std::vector<std::unique_ptr<TargetLink>> afterLayersTicks;
};

// The game controller of the current role's tree (a live game world that is
// a child of the role's session root), or none. Found without a walk of the
// tree: the live worlds are few.
GameWorld* currentGameController();
