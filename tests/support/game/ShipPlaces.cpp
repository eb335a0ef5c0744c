/*
 * Lends the server's places and looks to the client's objects while a ShipPlaces exists, and
 * writes the saved values back when it is destroyed. The constructor pairs the objects of both
 * sides by UID, then goes over the pairs in three passes, saving each value before it replaces it;
 * the destructor works through the saved lists. Those lists hold raw pointers, so the client's
 * objects must outlive the ShipPlaces. Transforms are updated under the client's role.
 */
#include "support/game/ShipPlaces.h"

#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "ship/ShieldRing.h"
#include "ship/Satellite.h"
#include "support/PerType.h"
#include "support/net/RunAsRole.h"
#include "enemies/MorblingEnemy.h"
#include "pickups/Collectible.h"
#include "world/GameObject.h"
#include "ship/PlayerObject.h"
#include "ship/Dock.h"

namespace {

// The fields are written before updateXform, so that the transform is computed from the new place.
void place(NetRole& role, PlayerObject& ship, V3 position, V3 rotation, V3 netPosition, float heading) {
  ship.position = position;
  ship.rotation = rotation;
  ship.netPosition = netPosition;
  ship.heading = heading;
  runAsRole(role, [&] { ship.updateXform(); });
}

void place(NetRole& role, Renderable& object, V3 position, V3 rotation) {
  object.position = position;
  object.rotation = rotation;
  runAsRole(role, [&] { object.updateXform(); });
}

// What the places look for in an object: bits of its type.
enum : uint8_t { RENDERABLE = 1, SHIP = 2, DOCK = 4, SATELLITE = 8, PULSE = 16, SPIN = 32 };

// The result is kept per type, so only facts that hold for every object of a type may become bits;
// whether one satellite is docked is asked in followsShip instead. Bits combine: an object that is
// both a Renderable and a Dock gives 1 | 4 = 5.
uint8_t shapeOf(QelBase* o) {
  static PerType<uint8_t> shapes;
  return shapes.of(*o, [&] {
    return uint8_t((dynamic_cast<Renderable*>(o) ? RENDERABLE : 0) | (dynamic_cast<PlayerObject*>(o) ? SHIP : 0) |
                   (dynamic_cast<Dock*>(o) ? DOCK : 0) | (dynamic_cast<Satellite*>(o) ? SATELLITE : 0) |
                   (dynamic_cast<MorblingEnemy*>(o) ? PULSE : 0) | (dynamic_cast<Collectible*>(o) ? SPIN : 0));
  });
}

// A dock, or a satellite on one: it stands where its machine's ship is.
bool followsShip(QelBase* o, uint8_t shape) {
  // The SATELLITE bit is what makes the static_cast valid, so it has to be tested first.
  return (shape & DOCK) || ((shape & SATELLITE) && static_cast<Satellite*>(o)->getDock());
}

}  // namespace

// The ships first, then what follows them, then the looks of the client's own:
// the objects of each step in the order of the client's table.
ShipPlaces::ShipPlaces(NetRole& server, NetRole& client_) : client(client_) {
  struct Pair {
    QelBase* object;
    QelBase* original;
    uint8_t shape;
  };
  std::vector<Pair> pairs;
  for (const auto& [uid, object] : client.objectMap) {
    const uint8_t shape = shapeOf(object);
    // Both sides of a pair must be Renderable, because the later passes cast both with
    // static_cast. An object that the server does not know is left as it is.
    if (!(shape & RENDERABLE)) continue;
    QelBase* original = server.lookupObject(uid);
    if (!original || !(shapeOf(original) & RENDERABLE)) continue;
    pairs.push_back({object, original, shape});
  }
  for (const Pair& p : pairs) {
    // The original's type is tested as well, since it is cast to PlayerObject without a further
    // check.
    if (!(p.shape & SHIP) || !(shapeOf(p.original) & SHIP)) continue;
    auto* ship = static_cast<PlayerObject*>(p.object);
    const auto* original = static_cast<const PlayerObject*>(p.original);
    kept.push_back({ship, ship->position, ship->rotation, ship->netPosition, ship->heading});
    place(client, *ship, original->position, original->rotation, original->netPosition, original->heading);
    // Attachments are handled here, after their ship has been moved.
    keepAttachmentPlaces(server, *ship);
  }
  for (const Pair& p : pairs) {
    if (!followsShip(p.object, p.shape)) continue;
    auto* follower = static_cast<Renderable*>(p.object);
    const auto* original = static_cast<const Renderable*>(p.original);
    followers.push_back({follower, follower->position, follower->rotation, V3()});
    const auto* originalSatellite = dynamic_cast<const Satellite*>(p.original);
    if ((p.shape & SATELLITE) && originalSatellite) {
      auto* satellite = static_cast<Satellite*>(p.object);
      // The old target goes into the entry just pushed, before the next line overwrites it.
      followers.back().followTarget = satellite->dockFollow.to;
      satellite->dockFollow.to = originalSatellite->dockFollow.to;
    }
    place(client, *follower, original->position, original->rotation);
    if (p.shape & DOCK) {
      auto* dock = static_cast<Dock*>(p.object);
      dockHighlights.emplace_back(dock, dock->highlight);
      dock->highlight = static_cast<const Dock*>(p.original)->highlight;
    }
  }
  for (const Pair& p : pairs) {
    const bool bPulse = p.shape & PULSE, bSpin = p.shape & SPIN;
    if (!bPulse && !bSpin) continue;
    auto* own = static_cast<Renderable*>(p.object);
    const auto* original = static_cast<const Renderable*>(p.original);
    // Scale and rotation are both saved whichever bit is set, so the destructor can restore them
    // without asking for the kind again.
    ownLooks.push_back({own, own->scale, own->rotation});
    if (bPulse) own->scale = original->scale;
    if (bSpin) own->rotation = original->rotation;
  }
}

// Ships go back before their followers, the order in which the constructor moved them. Each place
// call updates the transform again, so no object keeps one computed from the server's values.
ShipPlaces::~ShipPlaces() {
  for (const Place& p : kept) place(client, *p.ship, p.position, p.rotation, p.netPosition, p.heading);
  for (const Follower& f : followers) {
    if (auto* satellite = dynamic_cast<Satellite*>(f.object)) satellite->dockFollow.to = f.followTarget;
    place(client, *f.object, f.position, f.rotation);
  }
  for (const auto& [dock, highlight] : dockHighlights) dock->highlight = highlight;
  for (const OwnLook& look : ownLooks) {
    look.object->scale = look.scale;
    look.object->rotation = look.rotation;
  }
  for (const auto& [attachment, look] : keptAttachments) {
    attachment->position = look.position;
    attachment->color = look.color;
    // The cast repeats the test made when the look was saved; the 0.0 stored for other attachments
    // is never written anywhere.
    if (auto* ring = dynamic_cast<ShieldRing*>(attachment)) ring->timeLeft = look.timeLeft;
    runAsRole(client, [&] { attachment->updateXform(); });
  }
}

// Finds each attachment's server copy by its objectUID. One without a copy there is neither
// changed nor saved, so the destructor does not touch it; a ship without a holder has nothing to
// do.
void ShipPlaces::keepAttachmentPlaces(NetRole& server, PlayerObject& ship) {
  QelBase* holder = ship.attachments.get();
  if (!holder) return;
  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* attachment = dynamic_cast<GameObject*>(it.get<QelBase>());
    const auto* original = attachment ? dynamic_cast<const GameObject*>(server.lookupObject(attachment->objectUID)) : nullptr;
    if (!original) continue;
    auto* ring = dynamic_cast<ShieldRing*>(attachment);
    const auto* originalRing = dynamic_cast<const ShieldRing*>(original);
    keptAttachments.emplace_back(attachment, Look{attachment->position, attachment->color, ring ? ring->timeLeft : 0.0});
    attachment->position = original->position;
    attachment->color = original->color;
    if (ring && originalRing) ring->timeLeft = originalRing->timeLeft;
    runAsRole(client, [&] { attachment->updateXform(); });
  }
}

// The shared_ptr<void> still destroys a ShipPlaces, because make_shared fixed the deleter for that
// type. Dropping the last copy of the handle therefore puts the client's values back.
std::shared_ptr<void> ShipPlaces::aside(NetRole& server, NetRole& client) {
  return std::make_shared<ShipPlaces>(server, client);
}
