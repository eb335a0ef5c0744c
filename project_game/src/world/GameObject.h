#pragma once
// The base of every replicated object of a game: ships, enemies, bullets,
// weapons, pick-ups. It adds to a drawn object the player it belongs to, its
// hit spheres, the damage masks and points value that subclasses fill in, the
// harmless flag, a heading, the state that travels to the clients, the crash
// test against the enemies' spheres, the difficulty's points multiplier and
// the sound operations every game class plays through.
//
// The server creates and changes these objects; every change reaches the
// clients through the remote calls below, each sent by its sender and run on
// every side.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class HitSphere;
class PlayerInfo;
class Sound;
class SoundStream;

class GameObject : public Renderable {
  QEL_DECLARE_CLASS(GameObject)

 public:
  GameObject();
  // The owner link goes first, then the hit spheres with their children.
  ~GameObject() override;

  // Children first and then the object when bChildrenFirst is set, else the
  // object first.
  void render() override;
  // The child list; playerOwner; position x and y, rotation z, scale x and y
  // as 16-bit floats; heading as a 16-bit float; bHarmless as one bit; the
  // child list of hitSpheres. Reading sets position z and rotation x and y to
  // 0 and scale z to 1 before the transform is recomputed, and headingDir
  // from the heading read. An owner that is not a player record puts the
  // packet into its error state.
  void netSerializeState(Packet& packet) override;
  // Renderable's update, then every live, shown hit sphere follows the object.
  void updateXform() override;
  // Every copy takes the new state and runs local_onStateChange.
  void onStateChange() override;

  // The hit's receiver: the damage actually done. A plain object takes none.
  virtual int32_t damage(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, V3 hitPosition,
                         HitSphere* sphere);
  virtual void setHarmless(bool harmless);
  virtual void local_onStateChange();
  virtual void local_onCrash(HitSphere* ownSphere, HitSphere* otherSphere);
  // One step of the object's own motion, as its tick makes it (the pick-ups'
  // drift and fall); a plain object has none.
  virtual void stepMotion(double /*delta*/) {}
  // On the server, once the whole state has gone to a joining peer: an
  // object whose copy carries coarser values than it runs on may have every
  // side take the copy's values, so that the joiner runs on in step. A plain
  // object's copy needs nothing.
  virtual void server_onStateCopySent() {}
  // Once the layers have all ticked in the frame, on every side, for an
  // object that asked in its tick (GameWorld::placeAfterLayersTick).
  virtual void afterLayersTick(double /*time*/, double /*delta*/) {}

  void local_setPlayerOwner(PlayerInfo* owner);
  // Position (x, y, 0), then the transform.
  void local_setPosition(V3 newPosition);

  // The senders: each runs its call on every side.
  void setPlayerOwner(PlayerInfo* owner);
  void makeHarmless(bool harmless);
  // The crash, carrying this object's place and the other sphere owner's.
  void onCrash(HitSphere* ownSphere, HitSphere* otherSphere);

  // The owner; fatal when there is none (callers test the link first).
  PlayerInfo* getPlayerOwner() const;
  // The points times 1, 3 or 9 for the game controller's difficulty 0, 1, 2.
  int32_t calcFinalPoints(int32_t points) const;
  static int32_t calcFinalPoints(int32_t points, int32_t difficulty);
  // Server only: each enabled, live, shown own sphere crashes into the first
  // enabled, on-screen sphere of a harmful object in the list that it meets,
  // and into that one only. The list holds references to spheres.
  void checkCrashCollisions(QelBase& enemyHitSphereList);
  // The same against the game controller's enemyHitSphereList; nothing to
  // crash into while the role's tree has no game controller.
  void checkCrashCollisions();
  // Appends a reference to every live, shown hit sphere, in child order.
  void getChildRefs(QelBase& list);

  // Nothing is heard from the server's copies nor from the muted second
  // local player. A play inside the sound's repeat interval is dropped
  // before it takes a channel, so it never cuts off a playing one.
  static void playSound(Sound* sound, float volume);
  // Panned by x over the logical screen (x 0 the centre), at a pitch drawn
  // between pitchLow and pitchHigh; the draw is made even when the play is
  // dropped.
  static void playSoundAt(Sound* sound, V3 at, float pitchLow, float pitchHigh);
  static void playStream(SoundStream* stream);
  // The pan of world x: -1 at minus half the screen width or less, 1 at half
  // or more.
  static float panAt(float x);

  bool bHarmless = false;
  bool bChildrenFirst = false;
  uint32_t immunityMask = 0;
  uint32_t resistanceMask = 0;
  uint32_t weaknessMask = 0;
  int32_t points = 0;
  // The hit spheres' container: not a child of the object, so neither ticked
  // nor drawn with it.
  QelBase hitSpheres;
  TargetLink playerOwner;
  float heading = 0.0f;
  V3 headingDir;
  int32_t visibilityFrame = -1;
};

// The body of the crash call: both spheres must be hit spheres.
void local_GameObject_onCrash(GameObject* target, QelBase* ownSphere, QelBase* otherSphere);
// The body of the crash call that carries where the deciding side had the
// object and the other sphere's owner when it found the crash: a client's
// copies stand there for the body (DecidedPlace). Both spheres must be hit
// spheres, and the places finite numbers.
void local_GameObject_onCrashAt(GameObject* target, QelBase* ownSphere, QelBase* otherSphere, float x, float y,
                                float rotationZ, float otherX, float otherY, float otherRotationZ);
