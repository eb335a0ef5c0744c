#pragma once
// A wobbling bubble that carries one food item, drawn inside it and bobbing.
// Shots do not hurt it: its sphere scales every hit to nothing, and each hit
// only makes it wobble and glop. Its drop table holds exactly its food item,
// so a bubble killed by other means releases one food of its kind. Nothing in
// the game makes one; it comes from its factory, a spawn by class index say.

#include <cstdint>

#include "enemies/Enemy.h"
#include "enemies/WobbleStretch.h"
#include "gfx/Renderable.h"

class FoodBubble : public Enemy {
  QEL_DECLARE_CLASS(FoodBubble)

 public:
  static constexpr int32_t FOOD_KINDS = 10;
  static constexpr float kSphereRadius = 50.0f;

  // The skin "bubble:0"; a bobbing phase from the game generator.
  FoodBubble();

  // The navigator and the wobble, the stretch and the pose; off the server
  // the food bobbing at the bubble's place; then Enemy's rules.
  void tick(double time, double delta) override;
  // The food, then the bubble over it.
  void render() override;
  // Enemy's state, then foodType (signed varint); a kind outside 0..9 from a
  // peer is ignored with a warning.
  void netSerializeState(Packet& packet) override;
  // Enemy's crash targets; the food's skin, a drop of exactly one food of the
  // kind, and the bubble's size from the food's.
  void netPostReplicate() override;
  // The wobble from full strength again; off the server a glop at the hit.
  void local_onImmuneHit(GameObject* attacker, V3 hitPosition) override;

  // Enemy's construct step, the kind (one outside 0..9 is ignored with a
  // warning), one hit point and the sphere that takes no damage.
  virtual void local_construct(int32_t newFoodType);
  // The sender: runs on every side.
  void construct(int32_t newFoodType);

  // Whether the kind is one of the ten foods.
  static bool isFoodType(int32_t type) { return type >= 0 && type < FOOD_KINDS; }
  // The drop kind of food N (DROP_FOOD_N).
  static int32_t dropKindOf(int32_t type);

  int32_t foodType = 0;
  WobbleStretch wobble;
  Renderable foodSprite;
  float bubbleScale = 1.0f;
  float bobPhase = 0.0f;
};

// The bodies of the calls.
void local_FoodBubble_construct(FoodBubble* target, int32_t newFoodType);
void local_FoodBubble_onImmuneHit(FoodBubble* target, QelBase* attacker, float x, float y);

#include "rpc/FoodBubbleRPCTable.h"
