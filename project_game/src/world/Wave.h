#pragma once
// The base of every wave class: one attack of enemies. It holds what the game
// controller's state machine needs of any wave (the three announcement lines,
// zoom, starfield direction and speed, music, the Clean sweep and boss-wave
// flags, the variant) and the four steps that the state machine drives in
// order: set-up, creation, the end test and clearing. Each step that changes a
// wave runs through a remote call, so that the server and every client run it
// on their copy. A wave is replicated but has no position, skin or spheres.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"

class Wave : public QelBase {
  QEL_DECLARE_CLASS(Wave)

 public:
  static constexpr float DEFAULT_BACKGROUND_DIRECTION = 1.5707964f;
  // The music a boss wave takes when its class chose none ("musicBossFight").
  static constexpr int32_t MUSIC_BOSS_FIGHT = 4;
  // How long each announcement line is shown, in seconds.
  static constexpr float MESSAGE_DURATION = 3.0f;

  Wave();
  ~Wave() override;

  // The child list; bEnemyEscaped and bBossWave as bits; zoom and
  // backgroundDirection as raw 32-bit floats; music and variant as varints.
  // A music read outside 0 .. GameWorld::MAX_MUSIC, or a variant that the
  // class does not play, is ignored with a warning.
  void netSerializeState(Packet& packet) override;
  // Every copy takes the new state and runs local_onStateChange.
  void onStateChange() override;

  // True when the game controller's required and optional enemy counts are
  // both 0 (also without a controller).
  virtual bool isFinished();
  // A variant from a peer that the class does not play is ignored with a warning.
  virtual void local_setVariant(int32_t newVariant);
  virtual void local_onStateChange();
  // The announcement: starfield speed and boss music, then up to three lines.
  virtual void local_setup();
  // Builds the wave's enemies; every wave class overrides it. On a plain wave
  // it is fatal in the program's own code; a peer's call is dropped and logged.
  virtual void local_createWave();
  // The body of the creation call: local_createWave the first time only. A
  // second build of the same wave object would make its enemies twice, and on
  // one peer only when a peer asked for it, so it is dropped with a warning.
  void local_createWaveOnce();
  // Releases what is left in the enemy layers.
  virtual void local_clearWave();
  // Clients only: a warning strip at the position cut to whole numbers, under
  // the play field.
  void local_addWarningStrip(V3 position, float size, bool bSafeZone);

  // The senders: each runs its call where its sides say.
  void setVariant(int32_t newVariant);
  void setup();
  void createWave();
  void clearWave();
  void addWarningStrip(V3 position, float size, bool bSafeZone);

  // How many variants the wave's class plays (at least 1).
  int32_t variantCount() const;
  // A new object of the wave class bound to that C++ class name, made through
  // the class registry; fatal when no such wave class is built.
  static Wave* createOfClass(const char* className);
  // The index of a language key by its name, for the wave classes' titles;
  // fatal for a name that is no key.
  static int32_t textKey(const char16_t* name);

  // The play field's half-width W and half-height H for a builder, anew at
  // each call: half of GameWorld::getPlayfieldRect's width and height,
  // which come from the logical screen and the zoom, never from this peer's
  // window, so that every peer places the wave alike. 0 without a controller.
  static float W();
  static float H();
  // A builder's fraction of W or H: the half-size widened to double, times the
  // fraction, back to float.
  static float scaled(float half, double fraction) { return float(double(half) * fraction); }

  int32_t headingTextId = 0;
  int32_t titleTextId = 0;
  int32_t subtitleTextId = 0;
  bool bCleanSweepBonus = false;
  bool bEnemyEscaped = false;
  bool bBossWave = false;
  float zoom = 1.0f;
  float starfieldSpeed = 0.0f;
  float backgroundDirection = DEFAULT_BACKGROUND_DIRECTION;
  int32_t music = 0;
  int32_t variant = 0;
  // Set when the builder has run on this object.
  bool bCreated = false;
};

#include "rpc/WaveRPCTable.h"
