#pragma once
// What the shootable obstacles share: the damage-stage obstacles and the
// barriers take the same construction parameters, move the same way, sound
// the same on hits, vanish the same and draw their body bent along an arc in
// the same way. The two families have different bases, so the steps live
// here and each family calls them.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

class Enemy;
class GameObject;
class Packet;
class QelBase;
class TargetLink;
class Skin;
class StretchQuad;
class Texture;

class ObstacleRules {
 public:
  // trunc(float(baseHealth + 100 x planet) x healthFactor), with the game
  // controller's current planet (0 without one).
  static int32_t maxHealthFor(int32_t baseHealth, float healthFactor);
  // The first steps of the construction: Enemy's construct step, the link
  // (true when it has a target) and the x and y scale.
  static bool constructLinked(Enemy& obstacle, TargetLink& link, QelBase* linked, float newScale);
  // The replicated tail of an obstacle's state: the linked object (an object
  // reference that sets the link on reading), bLinked (one bit), arcAngle
  // and angleOffset (16-bit floats).
  static void serializeLink(Packet& packet, TargetLink& link, bool& bLinked, float& arcAngle, float& angleOffset);
  // On the server: whether a linked obstacle that is still alive lost the
  // object it belongs to.
  static bool lostLink(const Enemy& obstacle, bool bLinked, const TargetLink& link);
  // The navigator's step, then position and rotation (0, 0, h + pi/2 +
  // angleOffset - arcAngle / 2); returns h + pi/2 + angleOffset, the
  // direction on which the arc is centred. Without a navigator the pose
  // stays and the enemy's rotation is returned.
  static float followNavigator(Enemy& obstacle, float arcAngle, float angleOffset, double time, double delta);
  // A new hit sphere of the owner: registered, attached at the offset with
  // the radius, post-replicated and added to the owner's sphere container.
  static void addHitSphere(GameObject& owner, V3 offset, float radius);
  // Off the server: a sound of "impactIrons" at the hit point with a pitch
  // offset between pitchOffset and pitchOffset + 0.1.
  static void playImpact(V3 at, float pitchOffset);
  // The current wave's bEnemyEscaped; off the server white smoke around the
  // obstacle and the sound "vanish".
  static void showVanish(const Enemy& obstacle);
  // Off the server, where armour cracks a stage further: "sparkB:0" sparks
  // at detail 1 or more, mixed metal debris and "impactMetal1".
  static void showMetalCrack(const Enemy& enemy);
  // Off the server at detail 1 or more: the "sparkB:1" sparks of a kill,
  // scaled by the obstacle's x scale.
  static void addKillSparks(const Enemy& obstacle);
  // Off the server: the sound of the name at the point, with a pitch offset
  // between the bounds; nothing where the data has no such sound.
  static void playAt(const char16_t* soundName, V3 at, float pitchLow, float pitchHigh);
  // Off the server: a sound picked from the group of the name at the point,
  // with a pitch offset between the bounds; nothing where the data has no
  // such group or it is empty.
  static void playGroupAt(const char16_t* groupName, V3 at, float pitchLow, float pitchHigh);
  // Off the server: the sound of the name unpanned at full volume; nothing
  // where the data has no such sound.
  static void playUnpanned(const char16_t* soundName);
  // The body of an obstacle: skin s as it is when the arc is exactly 0,
  // else s bent by arcAngle through the StretchQuad that the obstacle owns
  // as its skin (made on the first call: 8 knots at detail 1 or more, else
  // 4; centred), which takes s's texture and rectangle on every call.
  static void showBody(Enemy& obstacle, StretchQuad*& bent, Skin* s, float arcAngle);
  // The skin of the sheet at the index; a sheet without it is the fatal
  // missing-resource error naming the sheet's skin.
  static Skin* requireSkin(Texture* sheet, const UString& sheetName, int32_t index);
  // The sheet or the skin of the name ("barrier5:0"); fatal when there is none.
  static Texture* requireSheet(const UString& sheetName);
  static Skin* requireSkin(const UString& skinName);
};
