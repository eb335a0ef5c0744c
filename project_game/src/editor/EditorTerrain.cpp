/*
 * Keeps a terrain strip as parallel arrays of heights, normals and headings for two edges, and
 * answers hit tests and bounces from them. Resizing rebuilds the arrays, while later height
 * changes go through setHeights, which refreshes the normals around the changed point and
 * totalHeight but sends no event; its callers send one when they are done. Queries turn a level
 * point into the strip's frame, find its column there and compare it with the two edge heights at
 * that place. In the editor, key and mouse events paint or smooth heights over a selected index
 * range that is held separately for each edge.
 */
#include "editor/EditorTerrain.h"
#include "rpc/EditorTerrainRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/Context.h"
#include "gfx/QelGraphics.h"
#include "gfx/VertexBuffer.h"
#include "plat/Gfx.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyArray.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(EditorTerrain, A99Object, QEL_FACTORY(EditorTerrain));

namespace editor_terrain {

// DirectInput codes of the painting keys.
constexpr int kKeyA = 0x1E, kKeyS = 0x1F, kKeyD = 0x20, kKeyZ = 0x2C;
// A height argument that keeps the current height.
constexpr float kKeep = -9999.0f;
// An edge normal stands a quarter turn ahead of its slope: a flat edge has the normal (0, 1) at pi
// / 2, and taking this off gives the heading 0.
constexpr float kHalfPi = 1.5707964f;
// With start above end no index passes both range tests, and the values are neutral for the min
// and max in paint: a first stroke over points 10 to 12 gives exactly 10 and 12.
constexpr int32_t kNoSelectionStart = 999999, kNoSelectionEnd = -1;
// The editor picks a strip this close to its origin.
constexpr float kOriginPickRadius = 16.0f;

bool keyHeld(int code) {
  return qelCore && qelCore->pQelInput && qelCore->pQelInput->isKeyDownWithModifiers(code, QelInput::MODIFIERS_NONE);
}

// Zero width between equal heights gives a vector of length 0, which must not be divided by.
V3 normalizedOrZero(V3 v) {
  const float length = v.length();
  return length > 0.0f ? v * (1.0f / length) : V3();
}

// v turned about z by the angle whose cosine and sine are c and s.
V3 turned(V3 v, float c, float s) { return V3(c * v.x - s * v.y, s * v.x + c * v.y, v.z); }

// One line strip of level points with their own colours.
void drawWorldStrip(const std::vector<Vertex>& points) {
  if (!qelCore || !qelCore->pQelGraphics || !qelCore->pQelGraphics->dxDevice || points.size() < 2) return;
  VertexBuffer buffer(int(points.size()));
  std::copy(points.begin(), points.end(), buffer.pVertices);
  buffer.upload();
  // The points are already in level coordinates, so the strip's own transform must not be applied
  // a second time.
  qelCore->pQelGraphics->dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  buffer.draw(nullptr, PRIMITIVE_LINESTRIP, 0, -1);
}

}  // namespace editor_terrain

EditorTerrain::EditorTerrain() {
  editorSkin = findEditorSkin(u"editor_icons:4");
  bHasInvXform = true;
}

void EditorTerrain::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyInt(u"segments", PROPERTY_READONLY, &segments));
  container.add(new PropertyInt(u"segmentWidth", PROPERTY_READONLY, &segmentWidth));
  // All six arrays take their count from the one segments field, so they must be resized together
  // with it.
  container.add(new PropertyArray<float>(u"heights[0]", 0, &heights[0], &segments));
  container.add(new PropertyArray<float>(u"heights[1]", 0, &heights[1], &segments));
  container.add(new PropertyArray<V3>(u"normals[0]", 0, &normals[0], &segments));
  container.add(new PropertyArray<V3>(u"normals[1]", 0, &normals[1], &segments));
  container.add(new PropertyArray<float>(u"headings[0]", 0, &headings[0], &segments));
  container.add(new PropertyArray<float>(u"headings[1]", 0, &headings[1], &segments));
  container.add(new PropertyFloat(u"totalWidth", 0, &totalWidth));
  container.add(new PropertyFloat(u"totalHeight", 0, &totalHeight));
  container.add(new PropertyBool(u"bUseForCollisions", 0, &bUseForCollisions));
  container.add(new PropertyRPC<RPC_EditorTerrain_construct>(u"construct", PROPERTY_CONSTRUCTOR, this));
  container.add(new PropertyRPC<RPC_EditorTerrain_resizeTerrain>(u"resizeTerrain", 0, this));
}

// ---- Points and normals ---------------------------------------------------------------

int32_t EditorTerrain::heldPoints() const {
  // The shortest array sets the limit, because the arrays can be filled apart from segments: 256
  // segments with only 200 normals on one edge count as 200 points. Loops and clamps built on this
  // count stay inside every array.
  size_t n = size_t(std::max(segments, 0));
  for (int s = 0; s < 2; ++s) n = std::min({n, heights[s].size(), normals[s].size(), headings[s].size()});
  return int32_t(n);
}

V3 EditorTerrain::getPoint(int edge, int32_t i) const {
  // The index is not clamped here, so the caller must pass a held point. With 256 points of width
  // 32, totalWidth is 8160 and the points run from x = -4080 to x = 4080.
  return V3(float(segmentWidth) * float(i) - totalWidth / 2.0f, heights[edge][size_t(i)], 0.0f);
}

V3 EditorTerrain::getNormal(int edge, int32_t i) const {
  const int32_t n = heldPoints();
  if (n == 0) return V3();
  return normals[edge][size_t(std::clamp(i, 0, n - 1))];
}

void EditorTerrain::computeNormal(int32_t i) {
  using namespace editor_terrain;
  const int32_t n = heldPoints();
  if (n == 0) return;
  i = std::clamp(i, 0, n - 1);
  // At an end the point stands in for its missing neighbour, while the divisor stays two widths,
  // so only half of the last segment's slope counts there.
  const int32_t a = std::min(i + 1, n - 1), b = std::max(i - 1, 0);
  const float across = 2.0f * float(segmentWidth);
  const float d0 = heights[0][a] - heights[0][b];
  // (-d, across) is the edge direction (across, d) turned a quarter to the left. With width 32 and
  // neighbours at 400 and 464, d and across are both 64: the normal is about (-0.71, 0.71) and the
  // heading pi / 4.
  normals[0][i] = normalizedOrZero(V3(-d0, across, 0.0f));
  headings[0][i] = std::atan2(d0, across);
  const float d1 = heights[1][a] - heights[1][b];
  normals[1][i] = normalizedOrZero(V3(-d1, across, 0.0f));
  // For a positive width this is the same slope angle as on the upper edge, taken from the normal:
  // a rise of 64 over 64 gives 3 pi / 4 - pi / 2 = pi / 4.
  headings[1][i] = std::atan2(normals[1][i].y, normals[1][i].x) - kHalfPi;
}

void EditorTerrain::setHeights(int32_t i, float upper, float lower) {
  using namespace editor_terrain;
  const int32_t n = heldPoints();
  if (n == 0) return;
  i = std::clamp(i, 0, n - 1);
  if (upper == kKeep) upper = heights[0][i];
  if (lower == kKeep) lower = heights[1][i];
  // This must follow the replacement of kKeep, since it compares real heights. The upper edge
  // wins: lowering it to 100 over a lower edge at 150 pulls that one down to 100, while a lower
  // edge painted too high stops at the upper.
  lower = std::min(lower, upper);
  heights[0][i] = upper;
  heights[1][i] = lower;
  // Each normal depends on both neighbours, so three points change. computeNormal clamps its
  // index, which makes i - 1 and i + 1 harmless at the ends.
  for (int32_t k = i - 1; k <= i + 1; ++k) computeNormal(k);
  float highest = -999999.0f, lowest = 999999.0f;
  for (int32_t k = 0; k < n; ++k) {
    highest = std::max(highest, heights[0][k]);
    lowest = std::min(lowest, heights[1][k]);
  }
  // The height is measured from 0 or from the lowest point, whichever is lower: 700 over 0 gives
  // 700, 700 over -50 gives 750, and 700 over 100 still gives 700.
  totalHeight = std::max(highest, highest - lowest);
}

void EditorTerrain::local_resizeTerrain(int32_t n, int32_t w) {
  using namespace editor_terrain;
  // A negative count would become a huge size_t in the arrays below.
  n = std::max(n, 0);
  // A peer's or a script's count beyond what a level file can hold would
  // allocate without bound; such a strip is cut to the largest readable one.
  if (n > PropertyArrayBase::MAX_ELEMENTS) {
    QEL_LOG(u"Warning: a terrain strip of %d points is cut to %d.", n, PropertyArrayBase::MAX_ELEMENTS);
    n = PropertyArrayBase::MAX_ELEMENTS;
  }
  segments = n;
  segmentWidth = w;
  // The product is formed in 64 bits so that a large count and width do not overflow. One point
  // gives width 0 and no points give -w, which is why the queries ask for a width above 0.
  totalWidth = float(int64_t(n - 1) * int64_t(w));
  // Builds a filled array of the new length, copies over as many old entries as fit and swaps it
  // in. The copy goes by the array's own old size, so arrays of unequal length are handled too.
  const auto resized = [n](auto& array, auto fill) {
    std::remove_reference_t<decltype(array)> fresh(size_t(n), fill);
    std::copy_n(array.begin(), std::min(array.size(), fresh.size()), fresh.begin());
    array.swap(fresh);
  };
  resized(heights[0], 256.0f);
  resized(heights[1], 0.0f);
  resized(normals[0], V3(0.0f, 1.0f, 0.0f));
  resized(normals[1], V3(0.0f, -1.0f, 0.0f));
  resized(headings[0], kHalfPi);
  resized(headings[1], -kHalfPi);
  // Kept and new points alike get the one normal rule of every height change.
  for (int32_t i = 0; i < n; ++i) computeNormal(i);
  sendEditEvent(EVENT_VALUE_CHANGED);
}

void EditorTerrain::local_construct() {
  if (!constructsInLevel()) return;
  local_resizeTerrain(256, 32);
  // One full cosine period over the strip: 700 at both ends and about 100 in the middle. The
  // resize comes first, as setHeights does nothing without points.
  for (int32_t i = 0; i < 256; ++i)
    setHeights(i, 300.0f * std::cos(float(i) / 255.0f * 6.2831855f) + 400.0f, editor_terrain::kKeep);
  sendEditEvent(EVENT_VALUE_CHANGED);
}

// ---- Collisions -----------------------------------------------------------------------

void EditorTerrain::columnAt(float x, int32_t n, int32_t& i, float& t) const {
  const float half = totalWidth / 2.0f;
  // Callers must have checked n >= 2 and a positive totalWidth. With 256 points of width 32, x =
  // 100 gives 4180 / 8160 * 255 = 130.6, so column 130 from x = 80 to 112, and t = 20 / 32 =
  // 0.625. The right end gives column 254 with t = 1, because heightAt also reads point i + 1.
  const float column = std::trunc((x + half) / totalWidth * float(n - 1));
  // Compared as floats: a point far outside never makes an int of a huge value.
  i = column <= 0.0f ? 0 : column >= float(n - 2) ? n - 2 : int32_t(column);
  const float left = float(segmentWidth) * float(i) - half, right = float(segmentWidth) * float(i + 1) - half;
  t = right != left ? std::clamp((x - left) / (right - left), 0.0f, 1.0f) : 0.0f;
}

bool EditorTerrain::hitTest(V3 worldPoint) {
  const int32_t n = heldPoints();
  if (n < 2 || !(totalWidth > 0.0f)) return false;
  const V3 l = world2local(worldPoint);
  // Written as a negated range so that a NaN coordinate is rejected as well.
  if (!(l.x >= -totalWidth / 2.0f && l.x <= totalWidth / 2.0f)) return false;
  int32_t i = 0;
  float t = 0.0f;
  columnAt(l.x, n, i, t);
  if (heightAt(1, i, t) < l.y && l.y < heightAt(0, i, t)) return true;
  // Reached only for a point within the strip's width that is not between the edges; it keeps a
  // strip selectable by its origin when the ground lies elsewhere.
  return isEditorActive() && l.length() < editor_terrain::kOriginPickRadius;
}

bool EditorTerrain::collidePoint(V3 point, V3& velocity) {
  const int32_t n = heldPoints();
  if (n < 2 || !(totalWidth > 0.0f)) return false;
  const V3 l = world2local(point);
  if (!(l.x >= -totalWidth / 2.0f && l.x <= totalWidth / 2.0f)) return false;
  int32_t i = 0;
  float t = 0.0f;
  columnAt(l.x, n, i, t);
  const float top = heightAt(0, i, t), bottom = heightAt(1, i, t);
  if (!(bottom <= l.y && l.y <= top)) return false;
  // The nearer edge; the lower edge's normal is turned out of the strip.
  const int s = l.y <= (top + bottom) / 2.0f ? 1 : 0;
  const V3 out = s == 1 ? normals[1][i] * -1.0f : normals[0][i];
  const float c = std::cos(rotation.z), sn = std::sin(rotation.z);
  // The normals live in the strip's frame, so the velocity is turned back by the strip's rotation,
  // reflected there and turned forward again.
  const V3 v = editor_terrain::turned(velocity, c, -sn);
  const float d = dot(v, out);
  // A velocity that already leads out is left alone; reflecting it would send the object back into
  // the ground. On a flat top (3, -4) has d = -4 and becomes (3, 4).
  if (d > 0.0f) return false;
  velocity = editor_terrain::turned(v - out * (2.0f * d), c, sn);
  return true;
}

// ---- Editor ---------------------------------------------------------------------------

void EditorTerrain::netPostReplicate() {
  EditorObject::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->terrainList;
}

void EditorTerrain::render() {
  EditorObject::render();
  ContextEditor* editor = activeEditor();
  if (!editor) return;
  const int32_t n = heldPoints();
  std::vector<Vertex> outline;
  outline.reserve(size_t(2 * n));
  for (int32_t i = 0; i < n; ++i) {
    const V3 p = local2world(getPoint(0, i));
    outline.push_back(Vertex{p.x, p.y, p.z, 0xffffffffu, 0.0f, 0.0f});
  }
  // The lower edge runs backwards so that a single line strip goes round the right end instead of
  // crossing the ground.
  for (int32_t i = n - 1; i >= 0; --i) {
    const V3 p = local2world(getPoint(1, i));
    outline.push_back(Vertex{p.x, p.y, p.z, 0xff808080u, 0.0f, 0.0f});
  }
  editor_terrain::drawWorldStrip(outline);
  if (editor->selection.get() != this) return;
  for (int s = 0; s < 2; ++s)
    for (int32_t i = 0; i < n; ++i) {
      const bool bSelected = selectionStart[s] <= i && i <= selectionEnd[s];
      drawSymbol(u"editor_symbols:2", local2world(getPoint(s, i)), bSelected ? 0xffff0000u : 0xffffffffu);
    }
}

int32_t EditorTerrain::indexOfLocalX(float x) const {
  const int32_t n = heldPoints();
  if (n < 2 || !(totalWidth > 0.0f)) return 0;
  // The result is cut down to the point on the left: x = 100 on 256 points of width 32 gives 130.
  // Unlike columnAt this can return the last point, since no right neighbour is read.
  const float fraction = (std::clamp(x, -totalWidth / 2.0f, totalWidth / 2.0f) + totalWidth / 2.0f) / totalWidth;
  return std::clamp(int32_t(fraction * float(n - 1)), 0, n - 1);
}

bool EditorTerrain::paint() {
  using namespace editor_terrain;
  const bool bUpper = keyHeld(kKeyA), bLower = keyHeld(kKeyZ), bSelect = keyHeld(kKeyD);
  if (!bUpper && !bLower && !bSelect) return false;
  Context* screen = nullptr;
  // The mouse position comes from the nearest Context above this object in the parent chain.
  for (QelBase* o = getParent(); o && !screen; o = o->getParent()) screen = dynamic_cast<Context*>(o);
  if (!screen || heldPoints() == 0) return true;
  const V3 now = screen->getMousePosition();
  // A stroke covers the whole way of the mouse since its last position, so a fast movement leaves
  // no unpainted points between.
  const V3 before = world2local(now - screen->getMouseMotion()), after = world2local(now);
  int32_t lo = indexOfLocalX(before.x), hi = indexOfLocalX(after.x);
  float yLo = before.y, yHi = after.y;
  if (lo > hi) {
    std::swap(lo, hi);
    // The heights swap along with the indices, or a stroke to the left would be painted with its
    // slope reversed.
    std::swap(yLo, yHi);
  }
  const bool bEdge[2] = {bUpper || bSelect, bLower || bSelect};
  for (int s = 0; s < 2; ++s)
    if (bEdge[s]) {
      // Strokes only widen the range, so points between two separate strokes become selected too.
      selectionStart[s] = std::min(selectionStart[s], lo);
      selectionEnd[s] = std::max(selectionEnd[s], hi);
    }
  // Within one column the interpolation below would divide by zero, so the starting height is
  // used.
  if (lo == hi) {
    if (bUpper) setHeights(lo, before.y, kKeep);
    if (bLower) setHeights(lo, kKeep, before.y);
  } else {
    for (int32_t i = lo; i <= hi; ++i) {
      // From height 100 at point 10 to 200 at point 14, point 11 gets 100 + 100 * 1 / 4 = 125.
      const float y = yLo + (yHi - yLo) * float(i - lo) / float(hi - lo);
      if (bUpper) setHeights(i, y, kKeep);
      if (bLower) setHeights(i, kKeep, y);
    }
  }
  sendEditEvent(EVENT_VALUE_CHANGED);
  return true;
}

void EditorTerrain::smoothSelection() {
  using namespace editor_terrain;
  const int32_t n = heldPoints();
  // The two end points have only one neighbour and are not smoothed.
  for (int32_t i = 1; i + 1 < n; ++i)
    for (int s = 0; s < 2; ++s) {
      if (i < selectionStart[s] || i > selectionEnd[s]) continue;
      // Works in place from left to right, so the left neighbour may already be smoothed: upper
      // heights 0, 0, 80, 0, 0 with points 1 to 3 selected become 0, 40, 20, 10, 0.
      const float mean = (heights[s][i - 1] + heights[s][i + 1]) / 2.0f;
      if (s == 0)
        setHeights(i, mean, kKeep);
      else
        setHeights(i, kKeep, mean);
    }
  for (int s = 0; s < 2; ++s) {
    // The range grows by a point on both sides, so repeated presses spread the smoothing outwards.
    // It may pass the strip's ends, as it is only compared with indices and not used as one.
    selectionStart[s] -= 1;
    selectionEnd[s] += 1;
  }
  sendEditEvent(EVENT_VALUE_CHANGED);
}

bool EditorTerrain::handleEvent(const Event& event) {
  using namespace editor_terrain;
  if (isEditorActive()) {
    if (event.type == EVENT_FOCUS_GAINED) {
      for (int s = 0; s < 2; ++s) {
        selectionStart[s] = kNoSelectionStart;
        selectionEnd[s] = kNoSelectionEnd;
      }
    } else if (event.type == EVENT_CURSOR_MOVED) {
      // The painting keys are polled when the cursor moves, so holding one without moving the
      // mouse changes nothing. The result is not used: the event still reaches EditorObject below.
      paint();
    } else if (event.type == EVENT_KEY) {
      if (keyPressedWith(kKeyD, QelInput::MODIFIERS_SHIFT))
        for (int s = 0; s < 2; ++s) {
          selectionStart[s] = kNoSelectionStart;
          selectionEnd[s] = kNoSelectionEnd;
        }
      const bool bAll = keyPressedWith(kKeyS, QelInput::MODIFIERS_CTRL);
      if (bAll || keyPressedWith(kKeyS, QelInput::MODIFIERS_NONE)) {
        // The full range must be set before smoothSelection reads it, and it stays selected
        // afterwards.
        if (bAll)
          for (int s = 0; s < 2; ++s) {
            selectionStart[s] = 0;
            selectionEnd[s] = segments - 1;
          }
        smoothSelection();
      }
    }
  }
  return EditorObject::handleEvent(event);
}
