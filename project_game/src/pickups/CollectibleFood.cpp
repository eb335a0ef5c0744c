/*
 * Launches, spins and pays out food. foodType selects a row of kKinds, and netPostReplicate copies
 * that row's amount and points into the object, where local_collect finds them. The type also
 * selects the picture and the eating sound.
 */
#include "pickups/CollectibleFood.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "base/FunctionName.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/UString.h"
#include "audio/Sound.h"
#include "fx/EffectRules.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CollectibleFoodRPCTable.h"
#include "world/Stats.h"
#include "world/PlayerInfo.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(CollectibleFood, CollectibleGravityBounce, QEL_FACTORY(CollectibleFood));

// The row number is the kind sent over the network and the number in the picture's name, so
// reordering rows changes pictures and sounds too. Kind 1 is 10 food and 1000 points.
const CollectibleFood::Kind CollectibleFood::kKinds[KIND_COUNT] = {
    {1, 100}, {10, 1000}, {3, 1000}, {1, 200}, {1, 400}, {1, 800}, {2, 1600}, {3, 3200}, {4, 6400}, {5, 12800},
};

CollectibleFood::CollectibleFood()
    : spinSpeed(gameRandomFloat() * 4.0f * EffectRules::kPi - EffectRules::kTwoPi),
      spinAngle(gameRandomFloat() * EffectRules::kTwoPi) {}

void CollectibleFood::spawn(int32_t type, V3 point) { RPC_CollectibleFood_spawn::call(this, type, point); }

void CollectibleFood::local_spawn(int32_t type, V3 point) {
  // An unknown kind of the program's own gets past this line, which is why the statistic below
  // checks the kind again before it indexes the table.
  if (!isKnown(type) && refusesPeerKind(type, u"a food")) return;
  velocity = randomLaunch();
  foodType = type;
  position = point;
  updateXform();
  // Counted here, once: the post-replicate step runs again on a late joiner.
  if (Stats* stats = sessionStats(); stats && isKnown(type)) stats->foodSpawned += kKinds[type].foodAmount;
}

void CollectibleFood::netPostReplicate() {
  CollectibleGravityBounce::netPostReplicate();
  // Returning here keeps a refused kind from indexing kKinds.
  if (!showsKind(isKnown(foodType), foodType, u"a food", QEL_FUNCTION)) return;
  foodAmount = kKinds[foodType].foodAmount;
  points = kKinds[foodType].points;
  setSkin(EffectRules::findSkin(formatString(u"food:%d", foodType)));
}

void CollectibleFood::tick(double time, double delta) {
  CollectibleGravityBounce::tick(time, delta);
  spinAngle = float(double(spinSpeed) * delta + double(spinAngle));
  rotation.z = spinAngle;
  updateXform();
}

void CollectibleFood::netSerializeState(Packet& packet) {
  CollectibleGravityBounce::netSerializeState(packet);
  serializeKind(packet, foodType, 0, KIND_COUNT - 1);
}

void CollectibleFood::local_collect(HitSphere* sphere) {
  Collectible::local_collect(sphere);
  if (PlayerInfo* p = collectorOf(sphere)) {
    // addFood is handed the new total, not the increase: a player with 12 food who eats kind 1
    // passes 22.
    p->addFood(p->food + foodAmount);
    if (foodType == BIGGEST_KIND) p->giveBonus(PlayerInfo::BONUS_SUPER_SIZE, 0);
  }
  ServerScope server;
  if (!server.bActive && sphere) {
    Sound* sound = nullptr;
    // Kinds 1 and 9 share the huge sound, 0 and 2 to 5 pick from the small group, and 6 to 8 from
    // the large one.
    if (foodType == 1 || foodType == BIGGEST_KIND) {
      sound = dynamic_cast<Sound*>(soundResource(u"eatHuge"));
    } else if (auto* group = dynamic_cast<SoundGroup*>(soundResource(foodType < 6 ? u"eatSmalls" : u"eatLarges"))) {
      sound = group->pick();
    }
    // Sounds at the eater's sphere rather than at the food.
    if (sound) playSoundAt(sound, sphere->center, 0.0f, 0.1f);
  }
  if (Stats* stats = sessionStats()) stats->foodCollected += foodAmount;
}

QelBase* CollectibleFood::createSpawned(int32_t type, V3 point) {
  auto* food = new CollectibleFood();
  // Registered before the spawn call, so the call is made on an object the role already knows.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(food);
  food->spawn(type, point);
  return food;
}
