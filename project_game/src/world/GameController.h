#pragma once
// The rules of one game session, a screen under the session root: the chapter
// (planet) and wave being played, the difficulty, the statistics and progress
// tallies, the in-game screens and the sixteen layer containers in which every
// in-game object lives, the camera rail, the music, and the game state machine,
// which construction starts in GameState 1.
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

#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"
#include "world/MissionProgress.h"
#include "world/Stats.h"

class BackgroundScreen;
class ContextBlender;
class HudScreen;
class SceneryLevel;
class PlayerInfo;
class PointerPacket;
class Wave;

class GameController : public Context {
  QEL_DECLARE_CLASS(GameController)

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
  };
  using ProgressBytes = std::array<uint8_t, sizeof(MissionProgress)>;

  GameController();
  // Releases the wave, pendingObjects and reservedObject, deletes the level
  // document, restarts the sound output and forgets the current music, so
  // that no sound of the game outlives it.
  ~GameController() override;

  // The child list; state, stateGoto, timeInState; the screens, pendingObjects,
  // the layers, reservedObject and currentWave as references; cameraDistance;
  // backgroundDirection; the switches; bResumed; wave, planet, waveInPlanet,
  // difficulty; the progress values; music, cheatCount; the wave's two
  // indicator counters; sceneryPlanet and the rail. A received value out of
  // its range or a reference to an object of the wrong class puts the packet
  // into its error state and leaves the fields as they were.
  void netSerializeState(Packet& packet) override;
  // Places the background and play cameras for cameraDistance; outside the
  // server also music, background styles and scenery of sceneryPlanet.
  void netPostReplicate() override;
  // Every side takes the new state, then runs local_onStateChange.
  void onStateChange() override;
  // The frame's rules, on every side: the play-field rectangles, the enemy
  // clock, the wave's tick in state 7, the debug zoom key; on the server the
  // pending objects, the cheat keys, game over and the wave's flight time;
  // then the children, the camera rail, the hit-sphere lists, the wave's end
  // (server), the level document and the background direction.
  void tickContents(double time, double step) override;
  // The nominal play field, (-(w/2)k, (h/2)k, (w/2)k, -(h/2)k) for the
  // logical screen w x h and k = cameraDistance; no debug zoom, no camera move.
  Rect getPlayfieldRect() const;
  // The throttled gate through which an enemy may carry a corona: never
  // after a cheat; from nextCoronaTime on, one in 100 calls wins and
  // schedules the next time (30 + 60r, 30 + 30r or 30 + 15r seconds by
  // difficulty, three quarters with unlockable 28 in games of types 0 and 1).
  // The first win of a session only schedules.
  bool allowCoronaCarrier();
  // The connected players that still have lives (the enemies' damage divisor).
  int32_t countPlayers() const;
  // The screens; with the engine's debug bit 0x100 the overlay of the rail,
  // the hit spheres, the statistics and the play-field rectangles. The second
  // local client of a two-player game draws its HUD only.
  void render() override;

  // The controller's part of a saved game, written or read by the packet's
  // direction (kind 0 the wave save with the chapter's and the mission's
  // statistics, kind 1 the planet save without). A wave beyond the campaign,
  // a chapter or a wave in the chapter that does not follow from the wave, a
  // difficulty beyond 2 or a negative cheat count puts the packet into its
  // error state.
  virtual void serializeSavegame(int32_t kind, PointerPacket& packet);
  // Takes the profile's difficulty and switches, sets the start wave, creates
  // the screens, pendingObjects and the layers, and enters GameState 1.
  virtual void local_construct();
  // What entering the state means (the game states below), then the
  // change to the next state after its delay.
  virtual void local_onStateChange();

  // The wave clamped to 0 .. 120 with its chapter, place in the chapter and
  // progress values.
  void local_setWave(int32_t newWave);
  // A new wave object for that wave number: the class and variant of the wave
  // creation table, registered with the current role, its variant set and its
  // post-replication hooks run. The caller owns it. A number outside 0 .. 119
  // is fatal ("Unknown wave.").
  Wave* createWaveObject(int32_t waveNumber);
  void local_setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration);
  void local_setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey, const UString& text,
                                float duration);
  void local_damageAllEnemies(QelBase* source, int32_t a, int32_t b, V3 position);
  void local_setMusic(int32_t newMusic);
  void local_stopMusic(float fadeTime);
  void local_noOperation();
  // Releases reservedObject, if set, and clears it.
  void local_releaseListedObjects();
  void local_loadPlanetScenery();
  // Resets the triggers of the level document, when there is one.
  void local_clearLevelFlags();
  void local_shakeScreen(float amplitude, float duration);
  void local_setZoom(float zoom, float timeFactor);
  void local_setBackgroundDirection(float direction, float rate);
  void local_reachRailNode(int32_t node, float a, float b, float c, bool bFlag);
  void local_seekRail(int32_t waveInChapter, float time);
  void local_addObject(QelBase* object);
  void local_setChapterStartProgress(const ProgressBytes& bytes);
  void local_setProgress(const ProgressBytes& bytes);

  // The senders: each runs its call on every side it is for.
  void construct();
  void setWave(int32_t newWave);
  void setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration);
  void setMusic(int32_t newMusic);
  void stopMusic(float fadeTime);
  void setZoom(float zoom, float timeFactor);
  void setBackgroundDirection(float direction, float rate);
  void seekRail(int32_t waveInChapter, float time);
  void releaseListedObjects();
  void reachRailNode(int32_t node, float position, float distance, float speed, bool bBraking);
  void shakeScreen(float amplitude, float duration);
  void setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey, const UString& text,
                          float duration);
  void damageAllEnemies(QelBase* source, int32_t damage, int32_t flags, V3 position);
  void sendChapterStartProgress(const MissionProgress& value);
  void sendProgress(const MissionProgress& value);
  // The live mission tally's int at that index grows by the amount: the
  // weapons by type from PROGRESS_WEAPONS, the satellites by type from
  // PROGRESS_SATELLITES. An index outside the record is ignored.
  static constexpr int32_t PROGRESS_WEAPONS = 13;
  static constexpr int32_t PROGRESS_SATELLITES = 26;
  void addToProgress(int32_t index, int32_t amount);
  // On the server: a power-up (linked to the player, or to nobody) or a gift
  // of that weapon type at the drop point, announced and put into dropLayer;
  // the drop point's random value from the session's generator or the game's.
  void spawnAtom(PlayerInfo* player, bool bUseSessionRandom);
  void spawnGift(int32_t weaponType, bool bUseSessionRandom);
  // On the server: the drop into dropLayer (the add-child call on every
  // side). A drop that comes while the layers tick (an enemy's death in the
  // shots' or the ships' tick) comes after dropLayer's own tick of the frame,
  // while its client copies get the call before their ticks and move in
  // them: so the server's copy makes that frame's move at once.
  void addToDropLayer(QelBase* drop);
  // Set on every side while the screens and their layers tick (after the
  // state machine's countdown).
  bool bTickingLayers = false;

  // The end of the mission: statistics into the profile (without cheats),
  // the high score and the saved-game flags, in a solo game's server code.
  void finalizeGame(bool bWon);
  // In a solo game the player's ship says the text (or the key's text).
  void makePlayerSay(int32_t languageKey, const UString& text, double duration);
  // A tip on messenger 9, in a solo game with the tips switched on.
  void showMessage(int32_t languageKey, const UString& text, double duration);

  // At a save point of a solo game's server: the wave's medals, the
  // chapter's when it is complete, the mission's when it is; each earned
  // medal counts in the profile at the difficulty and in the progress tally,
  // and their number is the solo player's medal bonus.
  void awardMedals(bool bChapterComplete, bool bMissionComplete);
  // Where a drop enters: just outside the nominal play field, within 22.5
  // degrees of the way the background travels, from the session's random
  // generator or the game's.
  V3 getDropPoint(bool bUseSessionRandom) const;

  // In GameState 7, once the wave's enemies had health, on a boss wave or
  // with the progress indicator switched on.
  bool isProgressIndicatorShown() const;

  // The layer containers in table order (the drawing order).
  std::array<QelBase*, LAYER_COUNT> layers() const;

  BackgroundScreen* contextBackground = nullptr;
  Context* contextForeground = nullptr;
  ContextBlender* contextPlayfield = nullptr;
  HudScreen* contextHud = nullptr;
  // The wave object of the wave being played, or none.
  Wave* getCurrentWave() const;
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
  SceneryLevel* level = nullptr;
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

 private:
  // The steps of tickContents.
  void updatePlayfieldRects();
  void tickDebugZoom();
  void movePendingObjects();
  void tickCheatKeys();
  void checkGameOver();
  void pruneHitSphereLists();
  bool isWaveComplete(Wave& w) const;
  // The entries of the states that do more than one thing.
  void enterPlanetSetup();
  void enterPlanetArrival();
  void enterPlanetIntro();
  void enterWaveSetup();
  void enterWaveDone();
  void enterSaveProgress();
  void enterPlanetDone();
  void enterPlanetLeave();
  void setupPlanetBackground();
  // The wave of this wave number, from the hook or the campaign's table.
  Wave* makeWave();
  // The starfield's speed; the hyperspace layer fades in when bHyperspace.
  void setStarfieldSpeed(float speed, bool bHyperspace);
  // Writes the wave (kind 0) or planet (kind 1) save of the solo player.
  void writeSavegame(int32_t kind);
  bool hasLevel() const { return level != nullptr; }
  // The rail step of the frame tick: hold and braking decisions on the
  // server, then the speed and the advance along the segment on every side,
  // and the level's camera on the rail point.
  void stepCameraRail(double step);
  // A drop made by a hook: post-replicated and put into dropLayer.
  void announceDrop(QelBase* drop);
  // Reads a level document; none for a missing, empty or foreign file.
  SceneryLevel* readLevelDocument(const UString& file);
  // Queues a zoom move of the screen's blend camera to depth z.
  void appendCameraMove(Context* screen, float z, double duration);
  void renderDebugOverlay();
  // The debug level's bit of the overlay.
  static constexpr int32_t kDebugOverlayBit = 0x100;
  friend struct GameControllerTestAccess;

  // The layer members in table order.
  static const std::array<QelBase* GameController::*, LAYER_COUNT> kLayers;
};
