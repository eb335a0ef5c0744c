/*
 * Blends two linked paths into one, with a fraction that depends on the spawn sequence.
 * buildBezierPath asks startFraction for the fraction, walks both vertex lists in step and adds
 * one blended vertex per pair to the path it is given. The random modes share randomSeed and
 * randomState, so startFraction must run before any further draw for the same path. render uses
 * the same route to preview one path per step in the editor.
 */
#include "editor/EditorBezierOffsetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/BezierVertex.h"
#include "gfx/VertexBuffer.h"
#include "nav/BezierPath.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorBezierOffsetter, EditorBezierPath, QEL_FACTORY(EditorBezierOffsetter));

namespace editor_bezier_offsetter_file {

constexpr UColor kPreviewColour = 0x4080ff00u;
constexpr int kPreviewSamplesPerSegment = 32;

// Indexed by offsetterMode, so the order must follow the MODE_ constants, and the count of 5
// passed in addPropertiesTo must match.
const char16_t* const kModeNames[] = {u"hold", u"wrap", u"pingPong", u"randomPerBatch", u"randomPerVertex"};

BezierVertex* vertexOf(BasicLink* link) {
  return link ? dynamic_cast<BezierVertex*>(static_cast<QelBase*>(link)) : nullptr;
}

}  // namespace editor_bezier_offsetter_file

EditorBezierOffsetter::EditorBezierOffsetter() {
  pBezier1.pOwner = this;
  pBezier2.pOwner = this;
}

EditorBezierOffsetter::~EditorBezierOffsetter() {
  for (TargetLink* link : {&pBezier1, &pBezier2}) {
    // The owner is cleared first, so that unlinking does not run with an owner that is being
    // destroyed.
    link->pOwner = nullptr;
    link->set(nullptr);
  }
}

void EditorBezierOffsetter::addPropertiesTo(PropertyContainer& container) {
  EditorBezierPath::addPropertiesTo(container);
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier1", PROPERTY_LINK, &pBezier1));
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier2", PROPERTY_LINK, &pBezier2));
  container.add(new PropertyEnum(u"offsetterMode", 0, &offsetterMode, 5, editor_bezier_offsetter_file::kModeNames));
  container.add(new PropertyFloat(u"offsetterStep", 0, &offsetterStep));
  container.add(new PropertyInt(u"offsetterBatching", 0, &offsetterBatching));
}

EditorBezierPath* EditorBezierOffsetter::getPath1() const { return dynamic_cast<EditorBezierPath*>(pBezier1.get()); }
EditorBezierPath* EditorBezierOffsetter::getPath2() const { return dynamic_cast<EditorBezierPath*>(pBezier2.get()); }

float EditorBezierOffsetter::step() const { return std::isfinite(offsetterStep) ? offsetterStep : 0.0f; }

float EditorBezierOffsetter::nextRandomFraction() {
  // The unsigned product wraps on overflow, which the generator relies on. The high 16 bits over
  // 65536 give a fraction from 0 to just below 1.
  randomState = randomState * 214013u + 2531011u;
  return float(randomState >> 16) / 65536.0f;
}

bool EditorBezierOffsetter::runsFromSeed() {
  if (!ReplicationRole::current) return false;
  if (randomSeed < 0) {
    // The seed comes from the session's generator, which only code running
    // on every side may draw from; elsewhere (the editor's drawing) the
    // fraction stays the plain sequence's.
    const NetRole* role = THEROLE;
    if (!role->bExecutesOnServer || !role->bExecutesOnClient) return false;
    randomSeed = int32_t(THEROLE->netRandom.getI(0xffff));
  }
  return true;
}

float EditorBezierOffsetter::startFraction(int32_t sequence) {
  // With a batching of 3, sequences 6 to 8 all give batch 2. The lower bound of 1 prevents a
  // division by zero.
  const int32_t batch = sequence / std::max(offsetterBatching, 1);
  const float s = step();
  if (offsetterMode == MODE_RANDOM_PER_BATCH || offsetterMode == MODE_RANDOM_PER_VERTEX) {
    if (!runsFromSeed()) return float(sequence) * s;
    // Restarting from the seed and drawing batch + 1 times makes the fraction depend only on seed
    // and batch, not on the order in which paths are asked for.
    randomState = uint32_t(randomSeed);
    float u = 0.0f;
    for (int32_t k = 0; k <= std::max(batch, 0); ++k) u = nextRandomFraction();
    return u;
  }
  // Four batches at step 0.4 give 0.4, 0.8, 1, 1 when holding, 0.4, 0.8, 0.2, 0.6 when wrapping,
  // and 0.4, 0.8, 0.8, 0.4 in ping-pong, where 1.2 is reflected to 0.8 and the direction turns.
  float u = 0.0f, direction = 1.0f;
  for (int32_t k = 0; k < batch; ++k) {
    u += direction * s;
    if (offsetterMode == MODE_HOLD) {
      if (u > 1.0f) u = 1.0f;
    } else if (offsetterMode == MODE_WRAP) {
      if (u > 1.0f) u -= 1.0f;
    } else if (offsetterMode == MODE_PINGPONG) {
      if (u < 0.0f) {
        u = -u;
        direction = 1.0f;
      } else if (u > 1.0f) {
        u = 2.0f - u;
        direction = -1.0f;
      }
    }
  }
  return u;
}

void EditorBezierOffsetter::buildBezierPath(int32_t& sequence, BezierPath* path, bool bUseLocalCoordinates) {
  using editor_bezier_offsetter_file::vertexOf;
  EditorBezierPath *first = getPath1(), *second = getPath2();
  if (!path || !first || !second) return;
  float u = startFraction(sequence);
  // Must follow startFraction, which may have just drawn the seed and leaves randomState ready for
  // the second vertex.
  const bool bPerVertex = offsetterMode == MODE_RANDOM_PER_VERTEX && ReplicationRole::current && randomSeed >= 0;
  V3 firstPoint, firstDirection;
  bool bFirst = true;
  // The second path is read only as far as both reach.
  BasicLink* b = second->vertices.pFirstChild;
  for (BasicLink* a = first->vertices.pFirstChild; a && b; a = a->pNext, b = b->pNext) {
    const BezierVertex *va = vertexOf(a), *vb = vertexOf(b);
    if (!va || !vb) continue;
    const float t = std::clamp(u, 0.0f, 1.0f);
    V3 point = va->vertex + (vb->vertex - va->vertex) * t;
    V3 direction = va->tangent + (vb->tangent - va->tangent) * t;
    if (!bUseLocalCoordinates) {
      const V3 worldVertex = local2world(point), worldHandle = local2world(point + direction);
      point = toPlayCoordinates(worldVertex);
      // The difference of two transformed points drops the translation, so the tangent is only
      // turned and scaled.
      direction = worldHandle - worldVertex;
    }
    if (bFirst) {
      firstPoint = point;
      firstDirection = direction;
      bFirst = false;
    }
    path->addSegment(point, direction);
    if (bPerVertex) u = nextRandomFraction();
  }
  // Repeats the first blended values instead of blending again, since a new random fraction would
  // leave the loop open.
  if (bLooping && !bFirst) {
    path->addSegment(firstPoint, firstDirection);
    path->bLooping = true;
  }
}

bool EditorBezierOffsetter::onEvent(const Event& event) { return A99Object::onEvent(event); }

bool EditorBezierOffsetter::handleEvent(const Event& event) {
  // Fills pBezier1 while it is empty, and after that offers pBezier2.
  if (linkPathUnderMouse(event, pBezier1.get() ? pBezier2 : pBezier1)) return true;
  return EditorObject::handleEvent(event);
}

void EditorBezierOffsetter::render() {
  using namespace editor_bezier_offsetter_file;
  EditorBezierPath::render();
  const EditorBezierPath *first = getPath1(), *second = getPath2();
  if (!isEditorActive() || !first || !second) return;
  const int32_t count = first->getVertexCount();
  if (count != second->getVertexCount() || count <= 1) return;
  const float s = step();
  // A step of 0 (or one too small to draw) gives at most the bounded count.
  const double paths = s > 0.0f ? std::floor(1.0 / double(s) + 1.0) : 1.0;
  // Clamped while still a double, because a tiny step gives a quotient too large for int32_t. A
  // step of 0.25 gives 5 paths.
  const int32_t n = int32_t(std::clamp(paths, 1.0, double(kMostPreviewPaths)));
  std::vector<V3> samples;
  for (int32_t sequence = 0; sequence < n; ++sequence) {
    BezierPath preview;
    preview.style = style;
    // A copy, because buildBezierPath takes the sequence by reference and could otherwise change
    // the loop counter.
    int32_t at = sequence;
    buildBezierPath(at, &preview, true);
    const int32_t points = kPreviewSamplesPerSegment * preview.getSegmentCount();
    // Also keeps the division by points - 1 below from dividing by zero.
    if (points < 2) continue;
    samples.resize(size_t(points));
    for (int32_t i = 0; i < points; ++i) {
      V3 p;
      preview.evaluateStyle(&p, nullptr, float(i) / float(points - 1) * preview.length);
      samples[size_t(i)] = local2world(p);
    }
    drawLineStrip(samples.data(), points, kPreviewColour);
  }
}
