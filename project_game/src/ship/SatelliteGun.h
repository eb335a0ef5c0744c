#pragma once
// The base of the satellites that fire. The server runs the trigger: while
// the satellite is docked, its owner's ship is in play and the owner holds
// satellite fire, the gun spins up, fires its first shot once the spin-up
// time (and the refire delay since the last shot) has passed, then fires
// once per loop interval; a release stops it. Every step is a call that runs
// on every machine, so that each makes the same shots. The shots are
// counted; the one that reaches the ammunition uses the satellite up. The
// kinds set the timings and ammunition, make their shot in local_fire and
// give the hooks their sounds and animations. What the kinds share lives
// here: the body and gauge sheets, the gauge drawn over the satellite, the
// fire-loop sound, the table of timings and shots, and the shot sequence.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "gfx/Renderable.h"
#include "ship/Satellite.h"

class Skin;
class Texture;

class SatelliteGun : public Satellite {
  QEL_DECLARE_CLASS(SatelliteGun)

 public:
  // Fits the ships' docks (dock kind 1).
  SatelliteGun();
  // The fire loop fades out over 0.25 s.
  ~SatelliteGun() override;

  // On the server the trigger (below), then Satellite's tick everywhere,
  // then off the server the kind's looks (tickLooks).
  void tick(double time, double delta) override;
  // drawBeneath, Satellite's drawing, then drawAbove.
  void render() override;
  // Satellite's state, then shotsFired as a signed varint.
  void netSerializeState(Packet& packet) override;
  // QelBase's; then the gauge shows the replicated count.
  void netPostReplicate() override;

  // Sends the shot from the satellite's position along its heading.
  virtual void fire();
  // The senders of the firing cycle: each runs its call on every side.
  virtual void startFiring();
  virtual void stopSpinUp();
  virtual void startFireLoop();
  virtual void stopFireLoop();
  // One shot from the point (z 0) along the angle: counts it (and the game's
  // satellite shots); on the server the shot that reaches the ammunition
  // uses the satellite up. The kinds call it first and then make their shot.
  virtual void local_fire(V3 at, float angle);
  // The hooks of the firing cycle, on every machine; empty here.
  virtual void local_startFiring() {}
  virtual void local_stopSpinUp() {}
  virtual void local_startFireLoop() {}
  virtual void local_stopFireLoop() {}

  // The shot's call: runs local_fire on every side.
  void sendFire(V3 at, float angle);

  // Whether the trigger counts as held: docked, the owner's ship in play
  // and the owner's satellite fire down.
  bool isTriggerHeld() const;

  double spinUpTime = 0.0;
  double loopInterval = 1.0;
  double refireDelay = 0.1;
  int32_t ammunition = 1;
  double lastShotTime = 0.0;
  double loopTimer = 0.0;
  double spinTimer = 0.0;
  bool bLooping = false;
  int32_t shotsFired = 0;

  // The kinds' body and gauge sheets (none for the rocket, which is seen
  // through its rack), the gauge over the body and the fire-loop sound.
  Texture* bodySheet = nullptr;
  Texture* ammoSheet = nullptr;
  Renderable ammoGauge;
  SoundSlot loopSound;

  // The gauge shows how much has been used: the frame of shotsFired /
  // ammunition (clamped to 0..1) by phase, the last frame from the last shot on.
  void updateAmmoGauge();

  // What a kind of type 0 to 3 is: its timings and ammunition, its sheets and
  // its shot. The shot starts at the point plus (ahead, across x the
  // kind's barrel offset) turned by the heading; a recoil rate of 0 means none.
  struct KindRow {
    int32_t ammunition;
    double spinUpTime, loopInterval, refireDelay;
    const char16_t* bodySheet;
    const char16_t* ammoSheet;
    float ahead, across, speed;
    float recoil, recoilRate;
  };
  static const KindRow& kindRow(int32_t type);

 protected:
  // The kind's values from its row, and its sheets with frame 0 shown; a
  // sheet of the row without frames is the missing-resource fatal naming it.
  void setKind(int32_t type);
  // The frame of a sheet, kept within it.
  static Skin* frameOf(const Texture* sheet, int32_t index);
  // The kind's shot of the class from the point along the heading plus
  // turn, offset across by barrel x the row's across; then the recoil.
  void fireKindShot(QelBase* shot, V3 at, float angle, float barrel, float turn);
  // Off the server, after Satellite's tick; nothing here.
  virtual void tickLooks(double time, double delta);
  // Before and after the satellite's own drawing: nothing, and the gauge.
  virtual void drawBeneath() {}
  virtual void drawAbove();
  // The gauge takes the satellite's place and turn; the loop's pan follows.
  void followGauge();
  // The slot plays the sound at the satellite (volume 1, no fade-in, at
  // frequency factor 1); a fade lets the channel go while it slides out.
  void playInSlot(SoundSlot& slot, const char16_t* name);
  static void fadeOut(SoundSlot& slot, double seconds);
  // A one-off sound at the point with a random pitch offset from low to high.
  static void playAt(const char16_t* name, V3 at, float low, float high);
  // True where the running role is not the server (the looks are made there).
  static bool isOffServer();
  // The shot sequence of the player's weapons for a new shot of the class:
  // registered (next UID), launched for the owner from the point along the
  // angle at the speed, post-replicated and added to the player shot layer.
  // Nothing when the class makes no player shot.
  void launchPlayerShot(QelBase* shot, V3 at, float angle, float speed);

 private:
  // The trigger's steps, on the server.
  void runTrigger(double time, double delta);
};
