/*
 * Throws large ice rocks from points of a linked path. A spawn checks the path, settles the seed,
 * lets stateFor and fractionOf turn seed and sequence into a distance along the path, and converts
 * that point for the new rock. The session's generator supplies the seed, angle and speed, in that
 * order; the point itself is computed without it.
 */
#include "editor/EditorIceRocks.h"

#include "base/Logger.h"
#include "editor/EditorBezierPath.h"
#include "enemies/IceRock.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorIceRocks, EditorEnemy, QEL_FACTORY(EditorIceRocks));

namespace editor_ice_rocks {

// DirectInput code.
constexpr uint32_t kStateFactor = 214013u;
constexpr uint32_t kStateIncrement = 2531011u;
constexpr int32_t kLargeRock = 2;

}  // namespace editor_ice_rocks

namespace EIR = editor_ice_rocks;

EditorIceRocks::EditorIceRocks() {
  pSpawnBezier.pOwner = this;
  showEnemySkin(u"iceRocks:0");
}

EditorIceRocks::~EditorIceRocks() {
  // The owner is cleared first, so the unlinking has none to refer to while the item is being
  // destroyed.
  pSpawnBezier.pOwner = nullptr;
  pSpawnBezier.set(nullptr);
}

void EditorIceRocks::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyLink<EditorBezierPath>(u"pSpawnBezier", PROPERTY_LINK, &pSpawnBezier));
}

// Unsigned arithmetic wraps by definition, as the generator needs. Seed 0 and sequence 0 take two
// steps: 2531011, then 505908858.
uint32_t EditorIceRocks::stateFor(int32_t seed, int32_t sequence) {
  uint32_t state = uint32_t(seed);
  const int32_t steps = sequence >= 0 ? sequence + 2 : 1;
  for (int32_t i = 0; i < steps; ++i) state = state * EIR::kStateFactor + EIR::kStateIncrement;
  return state;
}

float EditorIceRocks::fractionOf(uint32_t state) { return float((state >> 16) & 0xffffu) / 65536.0f; }

Enemy* EditorIceRocks::spawnInGameEnemyPartial(int32_t& sequence) {
  auto* path = dynamic_cast<EditorBezierPath*>(pSpawnBezier.get());
  if (!path || path->getSegmentCount() == 0) {
    QEL_LOG(u"Warning: ice rocks %d have no path with segments to throw from; nothing is spawned.",
            editorObjectUID);
    return nullptr;
  }
  NetRole* role = THEROLE;
  // Drawn once, then kept. Without a role the seed and angle are 0 and the speed is kMinSpeed.
  if (randomSeed < 0) randomSeed = role ? int32_t(role->netRandom.getI(kSeedRange)) : 0;
  const uint32_t state = stateFor(randomSeed, sequence);
  randomState = int32_t(state);
  const float distance = fractionOf(state) * path->totalLength;
  V3 p;
  path->evaluate(&p, nullptr, false, false, distance);
  // The evaluated point is local to the path, hence both conversions.
  p = path->toPlayCoordinates(path->local2world(p));
  const float angle = role ? role->netRandom.getF(kMaxAngle) : 0.0f;
  const float speed = kMinSpeed + (role ? role->netRandom.getF(kSpeedRange) : 0.0f);
  IceRock* rock = makeInGame(new IceRock(), [&](IceRock& r) { r.construct(EIR::kLargeRock, p, speed, angle); });
  // The list of spawned objects has no entry for a negative sequence.
  if (sequence >= 0) runtime_addSpawnedObject(sequence, rock);
  return rock;
}

bool EditorIceRocks::handleEvent(const Event& event) {
  if (linkPathUnderMouse(event, pSpawnBezier)) return true;
  return EditorEnemy::handleEvent(event);
}

void EditorIceRocks::render() {
  EditorEnemy::render();
  auto* path = dynamic_cast<Renderable*>(pSpawnBezier.get());
  if (path && isEditorActive()) drawOutline(position, path->position, 0xFF80FF00, 0);
}
