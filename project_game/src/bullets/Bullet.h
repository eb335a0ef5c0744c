#pragma once
// The base of every projectile: what a hit deals, and the impact that hands it
// to the owner of the sphere hit, ends the bullet and keeps the shot
// statistics. Motion, lifetime and drawing belong to the bullet classes.
//
// Hits are decided on the server: a class's tick walks its target list with
// the shared walk below and calls hitTarget for the first sphere accepted.
// hitTarget's call runs on every machine, and each machine's copy then runs
// its impact from its own position, once: the impact call made inside an
// executing call is not sent again.

#include <cstdint>

#include "base/V3.h"
#include "object/ChildIterator.h"
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/ImpactPush.h"


class HitSphere;

class Bullet : public GameObject, public ImpactPush {
  QEL_DECLARE_CLASS(Bullet)

 public:
  float getImpactPush() const override { return impactPush; }
  // The owning player (a player record, or none); a counted shot of a player
  // adds one shot fired to the wave's statistics.
  virtual void local_construct(QelBase* parent);
  // The sphere owner's damage receiver; unless this is a pure client the
  // bullet ends when bDestroyOnImpact; a player's bullet counts a shot
  // impacted and adds the damage done to its player's damageDealt.
  virtual void local_impact(HitSphere* sphere, V3 at);
  // The impact at this machine's own position of the bullet. A client's copy
  // of a straight flier takes the call before its step of the frame, which
  // the server's copy made before it tested: it impacts one step further on
  // (nextStepLength), where the server's copy hit. A shot that waited out its
  // launch frame and is hit in its first step leads alike, by a step of the
  // game's time step.
  void local_hitTarget(HitSphere* sphere);
  // The length of the straight step a next tick of delta seconds makes: the
  // last one's for a shot of steady speed that has stepped, straightSpeed x
  // delta before its first step.
  virtual float nextStepLength(double delta) const;
  // The speed of a steady straight flier's steps; 0 for a shot that does not
  // say (its unstepped copy then impacts where it is).
  virtual float straightSpeed() const;

  // The senders: each runs its call on every side.
  void hitTarget(HitSphere* sphere);
  // The position's z is not sent: it is 0 everywhere.
  void impact(HitSphere* sphere, V3 at);

  // The sphere of a target list's entry when it may be hit: it exists, is
  // enabled and on screen, and its owner is not harmless; otherwise none.
  static HitSphere* liveTarget(QelBase* entry);
  // The first entry of the list whose live sphere the test accepts, in list
  // order, or none.
  template <class Accepts>
  static HitSphere* firstTarget(QelBase& list, Accepts&& accepts) {
    for (ChildIterator entry(&list); !entry.bAtEnd; entry.step()) {
      HitSphere* sphere = liveTarget(entry.get<QelBase>());
      if (sphere && accepts(*sphere)) return sphere;
    }
    return nullptr;
  }
  // The shared hit walk: hitTarget for the first sphere accepted; whether
  // there was one.
  template <class Accepts>
  bool hitFirstTarget(QelBase& list, Accepts&& accepts) {
    HitSphere* sphere = firstTarget(list, accepts);
    if (sphere) hitTarget(sphere);
    return sphere != nullptr;
  }

  // A phase wrapped into [0, 1): the remainder of division by 1, a negative
  // one moved up by 1.
  static float wrapPhase(float phase);
  // The animation frame of a phase over n frames: trunc(n x phase), at most
  // last.
  static int32_t frameOfPhase(int32_t n, float phase, int32_t last);

  // Hits are decided only by a server's copy; without a role nothing is.
  static bool decidesHits();
  // Nothing but a client's copy: a role runs and it is not the server.
  static bool isPureClient();

  float impactPush = 1.0f;
  bool bCappedDamage = false;
  uint32_t damageFlags = 0;
  int32_t damage = 1;
  bool bDestroyOnImpact = true;
  bool bCountsAsShot = true;
  // Counted as always visible: the visibility end never comes.
  bool bSkipVisibility = false;
  // The engine frame of a player's shot's launch (-1 none): see
  // waitsForNextFrame.
  int32_t launchFrame = -1;

  // A player's shot launched in this frame does not move yet. The server
  // fires it from the ship after its shot layer ticked, while a client runs
  // the fire call before its own tick: every copy then makes its first step
  // in the next frame.
  bool waitsForNextFrame() const;
  void noteLaunchFrame();
  // The engine frame, the length and the time step of the last straight
  // step (-1: none yet).
  int32_t stepFrame = -1;
  float stepLength = 0.0f;
  double stepDelta = 0.0;

 protected:
  // The launch of a bullet that flies straight: the construct step with the
  // parent (none for enemy projectiles), the position (x, y, 0), the heading
  // with its direction and the drawn angle.
  void launchStraight(float x, float y, float angle, QelBase* parent = nullptr);
  // One step along headingDir: speed x dt in double precision, rounded to a
  // float.
  void flyStraight(float speed, double dt);
  // The visibility refreshed at most once per engine frame (unless
  // bSkipVisibility); an invisible bullet is marked dead. Whether it was.
  bool endIfInvisible();
  // The rules step of an enemy projectile's tick on the server: the hit walk
  // of the players' spheres, then the visibility end. Whether the bullet
  // ended there.
  template <class Accepts>
  bool runEnemyRules(Accepts&& accepts) {
    if (!decidesHits()) return false;
    if (GameWorld* controller = currentGameController()) hitFirstTarget(playerSpheres(*controller), accepts);
    return endIfInvisible();
  }
  static QelBase& playerSpheres(GameWorld& controller);
  // The hit step of a player shot that flies straight: on the machine that
  // decides hits, the walk of the enemies' spheres that come strictly within
  // reach of the shot's centre.
  void hitEnemiesWithin(float reach);
};

// The bodies of the calls that carry a sphere: a reference that is no hit
// sphere is refused.
void local_Bullet_hitTarget(Bullet* bullet, QelBase* sphere);
void local_Bullet_impact(Bullet* bullet, QelBase* sphere, V3 at);
