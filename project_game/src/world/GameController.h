#pragma once
// The rules of one game session, a screen under the session root: the chapter
// (planet) and wave being played, the difficulty, the statistics and progress
// tallies, the in-game screens and the sixteen layer containers in which every
// in-game object lives (its game world), the camera rail, the music, and the
// game state machine, which construction starts in GameState 1.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/UString.h"
#include "base/V3.h"
#include "world/GameWorld.h"
#include "world/ReplicatedPtr.h"

class PlayerInfo;
class PointerPacket;
class SceneryLevel;
class Wave;

class GameController : public GameWorld {
  QEL_DECLARE_CLASS(GameController)

 public:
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
  // its range, a reference to an object of the wrong class, or a screen or
  // layer other than the one the controller has puts the packet into its
  // error state and leaves the fields as they were.
  void netSerializeState(Packet& packet) override;
  // Places the background and play cameras for cameraDistance; outside the
  // server also music, background styles and scenery of sceneryPlanet.
  void netPostReplicate() override;
  // Every side takes the new state, then runs local_onStateChange.
  void onStateChange() override;
  // From a peer: no wave number outside 0 .. LAST_WAVE, and no state change
  // into the wave set-up while the wave is none of the campaign's (0 .. 119).
  bool acceptsCall(const RPC& call, UString& why) const override;
  // A peer deletes neither the controller nor a screen or layer it keeps.
  bool allowsPeerDeletion(const QelBase& part) const override;
  // The frame's rules, on every side: the play-field rectangles, the enemy
  // clock, the wave's tick in state 7, the debug zoom key; on the server the
  // pending objects, the cheat keys, game over and the wave's flight time;
  // then the children, the camera rail, the hit-sphere lists, the wave's end
  // (server), the level document and the background direction.
  void tickContents(double time, double step) override;
  Rect getPlayfieldRect() const override;
  bool allowCoronaCarrier() override;
  int32_t countPlayers() const override;
  Wave* getCurrentWave() const override;
  void addToDropLayer(QelBase* drop) override;
  std::array<QelBase*, LAYER_COUNT> layers() const override;

  // The screens; with the engine's debug bit 0x100 the overlay of the rail,
  // the hit spheres, the statistics and the play-field rectangles. The second
  // local client of a two-player game draws its HUD only.
  void render() override;

  // The controller's part of a saved game, written or read by the packet's
  // direction (kind 0 the wave save with the chapter's and the mission's
  // statistics, kind 1 the planet save without). A wave beyond the campaign,
  // a chapter or a wave in the chapter that does not follow from the wave, a
  // difficulty beyond 2, a negative cheat count, or a progress tally or
  // statistics counter below 0 puts the packet into its error state.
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
  ReplicatedPtr<Wave> createWaveObject(int32_t waveNumber);
  void local_setMessage(int32_t messenger, int32_t languageKey, const UString& text, float duration) override;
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
  void local_shakeScreen(float amplitude, float duration) override;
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
  void shakeScreen(float amplitude, float duration) override;
  void setMessageWithText(uint32_t hostID, int32_t messenger, int32_t languageKey, const UString& text,
                          float duration) override;
  void damageAllEnemies(QelBase* source, int32_t damage, int32_t flags, V3 position) override;
  void addObject(QelBase* object) override;
  void sendChapterStartProgress(MissionProgress value);
  void sendProgress(MissionProgress value);
  // On the server: a power-up (linked to the player, or to nobody) or a gift
  // of that weapon type at the drop point, announced and put into dropLayer;
  // the drop point's random value from the session's generator or the game's.
  void spawnAtom(PlayerInfo* player, bool bUseSessionRandom);
  void spawnGift(int32_t weaponType, bool bUseSessionRandom);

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



  // Off the server, the artefact of that kind with its coronas on the front
  // effects screen (a local object).
  void showArtifact(int32_t kind);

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
  ReplicatedPtr<Wave> makeWave();
  // The starfield's speed; the hyperspace layer fades in when bHyperspace.
  void setStarfieldSpeed(float speed, bool bHyperspace);
  // Writes the wave (kind 0) or planet (kind 1) save of the solo player.
  void writeSavegame(int32_t kind);
  bool hasLevel() const { return level != nullptr; }
  // The rail step of the frame tick: hold and braking decisions on the
  // server, then the speed and the advance along the segment on every side,
  // and the level's camera on the rail point.
  void stepCameraRail(double step);
  // The server takes its rail decisions (node changes, braking, seeks) only in
  // the frames of a net tick: its clients take them from the packet of that
  // tick before their own frame, so both sides then step the rail alike.
  // Without a network role every frame is such a frame.
  static bool isRailDecisionFrame();
  // A seek that the server's state machine asked for between net ticks waits
  // for the next one, where the clients' state change makes theirs.
  void runPendingSeeks();
  std::vector<std::pair<int32_t, float>> pendingSeeks;
  // A drop made by a hook: post-replicated and put into dropLayer.
  void announceDrop(QelBase* drop);
  // Reads a level document; fatal for a missing, empty or damaged file.
  std::unique_ptr<SceneryLevel> readLevelDocument(const UString& file);
  // Queues a zoom move of the screen's blend camera to depth z.
  void appendCameraMove(Context* screen, float z, double duration);
  void renderDebugOverlay();
  // The debug level's bit of the overlay.
  static constexpr int32_t kDebugOverlayBit = 0x100;
  friend struct GameControllerTestAccess;

  // The layer members in table order.
  static const std::array<QelBase* GameController::*, LAYER_COUNT> kLayers;
};
