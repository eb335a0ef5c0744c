/*
 * Moves a bubble with a food item inside it, squeezes it when hit, and sets its drop from the
 * food's kind. The kind comes in by local_construct or netSerializeState, and netPostReplicate
 * then turns it into skin, drop and bubble size, so it must be known before that step. The tick
 * and the hit handler share bubbleScale and the wobble's factor, and write the same stretch.
 */
#include "enemies/FoodBubble.h"

#include <algorithm>
#include <cmath>

#include "base/GameRandom.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/UString.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(FoodBubble, Enemy, QEL_FACTORY(FoodBubble));

namespace FoodBubbleFile {

// The food's bob in units and its rate.
constexpr float kBobHeight = 2.0f;
// Radians per unit of time inside the cosine: a full bob takes 2 pi / 4, about 1.57.
constexpr float kBobRate = 4.0f;
// The bubble is this much larger than the food's larger side.
constexpr float kBubbleOverFood = 1.5f;

// Indexed by the food kind, so the order matters. A missing entry would still compile and silently
// read as the zero value.
constexpr int32_t kDropKinds[FoodBubble::FOOD_KINDS] = {
    Enemy::DROP_FOOD_0, Enemy::DROP_FOOD_1, Enemy::DROP_FOOD_2, Enemy::DROP_FOOD_3, Enemy::DROP_FOOD_4,
    Enemy::DROP_FOOD_5, Enemy::DROP_FOOD_6, Enemy::DROP_FOOD_7, Enemy::DROP_FOOD_8, Enemy::DROP_FOOD_9};

bool onServer() {
  ServerScope server;
  return server.bActive;
}

void warnType(int32_t type) { QEL_LOG(u"Warning: a food bubble's unknown food type %d is ignored.", type); }

}  // namespace FoodBubbleFile

namespace FBF = FoodBubbleFile;

FoodBubble::FoodBubble() {
  setSkin(EffectRules::findSkin(u"bubble:0"));
  // A random start keeps several bubbles from bobbing in step. The phase is not sent, so sides may
  // differ; it moves only the picture of the food.
  bobPhase = gameRandomFloat() * EffectRules::kTwoPi;
}

int32_t FoodBubble::dropKindOf(int32_t type) { return isFoodType(type) ? FBF::kDropKinds[type] : DROP_NOTHING; }

void FoodBubble::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  const float k = wobble.step(time, delta);
  if (navigator) position = navigator->position;
  // Width is multiplied and height divided by the same factor, so the area stays equal: scale 2
  // with a factor of 1.25 gives 2.5 by 1.6, still 4.
  scale = V3(bubbleScale * k, bubbleScale / k, 1.0f);
  updateXform();
  if (!FBF::onServer()) {
    // The food follows the place but not the stretch, so it keeps its shape while the bubble
    // wobbles.
    const V3 at = navigator ? navigator->position : position;
    foodSprite.position = V3(at.x, at.y + FBF::kBobHeight * std::cos(bobPhase + FBF::kBobRate * float(time)), at.z);
    foodSprite.updateXform();
  }
  tickRules(time, delta);
}

void FoodBubble::render() {
  foodSprite.render();
  Enemy::render();
}

void FoodBubble::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  int32_t type = foodType;
  packet.doVarInt(&type);
  // The kind has been taken from the packet by now, so ignoring a bad one keeps the current
  // foodType and leaves later fields aligned.
  if (packet.isWriting() || packet.hasError()) return;
  if (isFoodType(type))
    foodType = type;
  else
    FBF::warnType(type);
}

void FoodBubble::netPostReplicate() {
  Enemy::netPostReplicate();
  if (!isFoodType(foodType)) {
    FBF::warnType(foodType);
    return;
  }
  Skin* food = EffectRules::findSkin(formatString(u"food:%d", foodType));
  foodSprite.setSkin(food);
  dropChance[dropKindOf(foodType)] = 1.0f;
  dropCount[dropKindOf(foodType)] = 1;
  const Skin* bubble = EffectRules::findSkin(u"bubble:0");
  // Food of 40 by 60 in a bubble skin 100 high gives 1.5 * 60 / 100 = 0.9. If a skin is missing or
  // has no height, the scale stays as it was and nothing is divided by 0.
  if (food && bubble && bubble->height > 0.0f)
    bubbleScale = FBF::kBubbleOverFood * std::max(food->width, food->height) / bubble->height;
}

void FoodBubble::local_onImmuneHit(GameObject*, V3 hitPosition) {
  wobble.restart([&](float k) {
    scale = V3(bubbleScale * k, bubbleScale / k, 1.0f);
    updateXform();
  });
  ObstacleRules::playAt(u"bubbleGlop", hitPosition, 0.0f, 1.0f);
}

void FoodBubble::local_construct(int32_t newFoodType) {
  Enemy::local_construct();
  if (isFoodType(newFoodType))
    foodType = newFoodType;
  else
    FBF::warnType(newFoodType);
  local_setHealth(1, 0);
  ObstacleRules::addHitSphere(*this, V3{}, kSphereRadius);
  // Must follow addHitSphere, or the new sphere would keep its own damage factor. Hidden children
  // are included so that none is left out.
  for (ChildIterator it(&hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>())) sphere->local_setDamageFactor(0.0f);
}

void FoodBubble::construct(int32_t newFoodType) { RPC_FoodBubble_construct::call(this, newFoodType); }

void local_FoodBubble_construct(FoodBubble* target, int32_t newFoodType) { target->local_construct(newFoodType); }

void local_FoodBubble_onImmuneHit(FoodBubble* target, QelBase* attacker, float x, float y) {
  // An attacker that is no GameObject arrives as null; the hit handler does not use it. The call
  // carries only x and y, so z is 0.
  target->local_onImmuneHit(dynamic_cast<GameObject*>(attacker), V3(x, y, 0.0f));
}
