/*
 * Carries a grid of knots through the play field and answers where each knot is and which way it
 * faces. The set operations and netSerializeState fill the settings the grid inherits; updateKnots
 * then turns these into knots held in meshSkin. Column scales come first, then a strip along the
 * navigator's path or a flat shape, then wave and ripple, because each step builds on what the one
 * before left in the skin. tick moves the phases on before that layout, and getKnotPosition reads
 * the result. Changes are made through senders whose calls end in the local_ methods, where floats
 * are brought to finite values.
 */
#include "enemies/FormationGrid.h"
#include "rpc/FormationGridRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "engine/ResourceManager.h"
#include "gfx/MeshSkin.h"
#include "gfx/QelGraphics.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "object/ClientScope.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"
#include "world/SceneryLevel.h"
#include "world/GameWorld.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"

QEL_REGISTER_CLASS(FormationGrid, Enemy, QEL_FACTORY(FormationGrid));

namespace {

constexpr float kGridTwoPi = InterpolatedValue::TWO_PI;
// The strip's columns may lie this far before or beyond the path's ends.
constexpr float kStripBound = 999999.0f;
constexpr UColor kLineColour = 0x40FFFFFFu;
constexpr UColor kKnotColour = 0xFFFFFFFFu;

// A peer's float that is not finite becomes 0, so that it never reaches a
// knot index or a path distance.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
// The time factors are held as doubles, so they get their own overload instead of being narrowed
// to float on the way.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// The phase advanced by rate x delta and brought into [0, 2 pi).
float advancePhase(float phase, double rate, double delta) {
  // The sum is formed in double and narrowed once. With phase 6.0, rate 2 and delta 0.25 it is
  // 6.5, which wraps to about 0.217.
  const float p = float(rate * delta + double(phase));
  // std::fmod keeps the sign of its first argument, so a negative rate needs the period added:
  // -0.5 becomes about 5.783. The negated test below also turns a NaN into 0, since every
  // comparison with NaN is false.
  float wrapped = p < 0.0f ? std::fmod(p, kGridTwoPi) + kGridTwoPi : std::fmod(p, kGridTwoPi);
  // A tiny negative remainder rounds up to the period itself.
  if (!(wrapped < kGridTwoPi)) wrapped = 0.0f;
  return wrapped;
}

// An easing curve's value, or the plain fraction for a curve that does not exist.
float ease(int32_t curve, float a, float b, float u) {
  // Curve 0 passes through here as an existing curve; callers for which 0 means no interpolation
  // test for it before they call.
  if (curve < 0 || curve >= InterpolatedValue::TYPE_COUNT) curve = 1;
  return InterpolatedValue::interpolate(curve, a, b, u);
}

// Both thickness factors of column c shifted to one side: o from -1 (all on
// the first-row side) to 1 (all on the last-row side).
void shiftThickness(MeshSkin& skin, int32_t c, float o) {
  // The two multipliers add up to 2: o = 0 gives 1 and 1 and changes nothing, while o = 0.5 gives
  // f = 0.75 and so 0.5 for the first row and 1.5 for the last. Within -1 to 1 neither is
  // negative. They multiply what is already there, so several shifts of one column combine.
  const float f = (o + 1.0f) / 2.0f;
  skin.firstRowScale[c] *= 2.0f - 2.0f * f;
  skin.lastRowScale[c] *= 2.0f * f;
}

V3 knotPoint(const Vertex& k) { return V3(k.x, k.y, k.z); }

} // namespace

// The skin exists for the whole life of the grid, which is why updateKnots uses it without a test;
// whether it holds knots is a separate question that hasKnots answers.
FormationGrid::FormationGrid() : linkedObject(this), meshSkin(new MeshSkin()) {
  bCountsAsEnemy = false;
  bCountsForWave = false;
}

// The grid owns the skin through a plain pointer and frees it here; the linked object is only let
// go of.
FormationGrid::~FormationGrid() {
  delete meshSkin;
  meshSkin = nullptr;
  linkedObject.set(nullptr);
}

// The product is taken in 64 bits because a peer chooses both numbers: 65536 x 65536 would wrap to
// 0 in 32 bits and pass. 64 x 64 is just accepted and 64 x 65 is not. Zero is accepted too, but
// updateKnots lays out nothing for it.
bool FormationGrid::isAcceptedSize(int32_t columns, int32_t rows) {
  return columns >= 0 && rows >= 0 && int64_t(columns) * int64_t(rows) <= MAX_KNOTS;
}

bool FormationGrid::hasKnots() const { return meshSkin && meshSkin->knots; }

// ---- Tick ------------------------------------------------------------------------------

void FormationGrid::tick(double time, double delta) {
  // The enemy's tick runs the navigator and takes over its place.
  Enemy::tick(time, delta);
  // A phase moves only while its effect is enabled and otherwise stays where it was. It moves
  // before updateKnots, so that this frame's knots already show it.
  if (postEffectWaveLocal_bEnable)
    postEffectWaveLocal_phase = advancePhase(postEffectWaveLocal_phase, postEffectWaveLocal_timeFactor, delta);
  if (postEffectRippleLocal_bEnable)
    postEffectRippleLocal_phase = advancePhase(postEffectRippleLocal_phase, postEffectRippleLocal_timeFactor, delta);
  // This follows Enemy::tick because layoutAlongCommand reads the progress of the navigator's
  // command, which would otherwise be a frame behind.
  updateKnots();
  if (navigator) {
    position = navigator->position;
    // The drawn rotation by the navigator's orientation mode: with the default
    // the heading, with mode 0 none, so a grid that slides stays upright.
    rotation = V3(0.0f, 0.0f, navigator->rotation);
    updateXform();
  }
  // An empty link alone cannot tell a grid that was never linked from one whose object is gone;
  // bHasLinkedObject makes that difference. A client leaves the decision to the other side.
  ClientScope client;
  if (!client.bActive && bHasLinkedObject && !linkedObject.get()) bDead = true;
}

// ---- Layout ----------------------------------------------------------------------------

void FormationGrid::updateKnots() {
  // The strip divides by knotsX - 1, so a single column must not get past this point. After this
  // return the skin may hold another size than the settings name, and readers have to go by the
  // skin.
  if (knotsX < 2 || knotsY < 2 || !isAcceptedSize(knotsX, knotsY)) return;
  MeshSkin& skin = *meshSkin;
  // The scales are rebuilt from 1 on each call, since layoutAlongCommand multiplies its own
  // factors onto them; without this they would compound from frame to frame.
  shapeColumns(skin, *this);
  // When layoutAlongCommand returns false it has not touched the skin, so the flat layout starts
  // from the shaped columns alone. While a strip is laid, bRadialGrid has no effect.
  if (!layoutAlongCommand()) layoutFlat(skin, *this);
  // The offsets go onto a fresh layout each time, so they do not build up over the frames.
  deform(skin, *this, postEffectWaveLocal_phase, postEffectRippleLocal_phase);
}

void FormationGrid::shapeColumns(MeshSkin& skin, const FormationGridSettings& s) {
  skin.init(s.knotsX, s.knotsY);
  skin.resetUV(s.gridWidth, s.gridHeight);
  skin.setColumnScale(1.0f);
  // The bulge is applied before the shift, which multiplies on top: a column scaled 0.8 on both
  // sides with an off-centre factor of 0.5 ends at 0.4 and 1.2.
  if (s.thicknessBulge_bEnable)
    skin.taperColumnScales(s.thicknessBulge_leftValue, s.thicknessBulge_rightValue, s.thicknessBulge_sineAmplitude);
  if (s.thicknessOffCenter_bEnable)
    for (int32_t c = 0; c < s.knotsX; ++c) shiftThickness(skin, c, s.thicknessOffCenter_factor);
}

void FormationGrid::layoutFlat(MeshSkin& skin, const FormationGridSettings& s) {
  // For a ring the grid's width and height no longer place the knots, though shapeColumns still
  // takes the texture rectangle from them.
  if (s.bRadialGrid) skin.layoutRing(s.radialGridRadiusInner, s.radialGridRadiusOuter);
  else skin.layoutGrid(s.gridWidth, s.gridHeight);
}

// The phases are parameters and not read from the settings, so that a caller can show the effects
// at phases of its own. The ripple comes second and is added to knots the wave has already moved.
void FormationGrid::deform(MeshSkin& skin, const FormationGridSettings& s, float wavePhase, float ripplePhase) {
  if (s.postEffectWaveLocal_bEnable) {
    const Intensity &tl = s.postEffectWaveLocal_intensityTL, &tr = s.postEffectWaveLocal_intensityTR;
    const Intensity &bl = s.postEffectWaveLocal_intensityBL, &br = s.postEffectWaveLocal_intensityBR;
    skin.addWave(wavePhase, s.postEffectWaveLocal_amplitude, s.postEffectWaveLocal_cycles1,
                 s.postEffectWaveLocal_cycles2, tl.x, tl.y, tr.x, tr.y, bl.x, bl.y, br.x, br.y);
  }
  // A wave length of 0 has no ripple to show: every distance would divide by it.
  if (s.postEffectRippleLocal_bEnable && s.postEffectRippleLocal_waveLength != 0.0f) {
    // A decay distance of 0 would fade everything away and divide 0 by 0 at
    // the centre: it means no fading, like a negative one.
    const float decay = s.postEffectRippleLocal_decayDistance == 0.0f ? -1.0f : s.postEffectRippleLocal_decayDistance;
    skin.addRipple(ripplePhase, s.postEffectRippleLocal_amplitude, s.postEffectRippleLocal_center,
                   s.postEffectRippleLocal_waveLength, decay, s.postEffectRippleLocal_bPositiveOnly);
  }
}

bool FormationGrid::layoutAlongCommand() {
  if (!navigator) return false;
  NavCommand* command = navigator->currentCommand;
  // With no current command the navigator's first child stands in, so a grid whose squeeze command
  // has not begun is already laid along its path. The cast gives null when there is no child or it
  // is not a command.
  if (!command) command = dynamic_cast<NavCommand*>(static_cast<QelBase*>(navigator->pFirstChild));
  // Any other command, or none, ends in null here and leaves the caller to use the flat layout. A
  // path without segments does the same.
  const auto* squeeze = dynamic_cast<const NavGotoBezierSqueeze*>(command);
  if (!squeeze || squeeze->path.getSegmentCount() == 0) return false;
  const BezierPath& path = squeeze->path;
  const float length = path.length;
  const float eased = ease(squeeze->curveEasing, 0.0f, 1.0f, squeeze->progress);
  // The distance along the path of the first column, set back so that the alignment point sits at
  // the eased position. From 0 to 1 at eased 0.5 on a path of 400, with width 100 and alignment
  // 0.5, it is 200 - 50 = 150, and the strip covers 150 to 250.
  const float start =
      (squeeze->startCurveA + (squeeze->stopCurveA - squeeze->startCurveA) * eased) * length -
      deformBezierAlignment * gridWidth;
  MeshSkin& skin = *meshSkin;
  for (int32_t c = 0; c < knotsX; ++c) {
    // The first column falls on start and the last on start + gridWidth: five columns over a width
    // of 100 from 150 lie at 150, 175, 200, 225 and 250.
    const float along = float(c) / float(knotsX - 1) * gridWidth + start;
    // The column's place as a fraction of the path. It goes below 0 or above 1 for columns beyond
    // the path's ends, and a path of length 0 gives 0 instead of a division by it.
    const float p = length > 0.0f ? along / length : 0.0f;
    if (squeeze->offCenterInterpolation != 0)
      shiftThickness(skin, c, ease(squeeze->offCenterInterpolation, squeeze->offCenterStart, squeeze->offCenterStop, p));
    // Both sides get the same factor, so the strip narrows without moving off its centre: 0.5
    // halves each side. The off-centre shift above changes the balance between them instead.
    if (squeeze->squeezeInterpolation != 0) {
      const float q = ease(squeeze->squeezeInterpolation, squeeze->squeezeStart, squeeze->squeezeStop, p);
      skin.firstRowScale[c] *= q;
      skin.lastRowScale[c] *= q;
    }
  }
  // Start and width must match those of the loop above, so that each column is laid where its
  // factors were worked out.
  skin.layoutAlongPath(path, start, start + gridWidth, -kStripBound, kStripBound);
  // getKnotPosition subtracts this origin, so the grid's own position falls on the alignment
  // point: with 0.5 the middle of the strip, with 0 its first column.
  skin.setOriginAlongColumns(deformBezierAlignment);
  return true;
}

void FormationGrid::getKnotPosition(V3* out, int32_t x, int32_t y, float* heading, bool bLocal) {
  // The world heading adds the navigator's rotation; a local one, or a grid without a navigator,
  // adds nothing.
  const float ownHeading = bLocal || !navigator ? 0.0f : navigator->rotation;
  if (!hasKnots()) {
    *out = bLocal ? V3() : position;
    if (heading) *heading = ownHeading;
    return;
  }
  // The skin's own size: the knots it holds, whatever the settings say now.
  MeshSkin& skin = *meshSkin;
  const int32_t lastX = skin.knotsX - 1, lastY = skin.knotsY - 1;
  // Clamping lets callers ask past the edge: in a grid of 8 columns x = 8 gives column 7. render
  // relies on this when drawKnots asks for the neighbours of the last row and column.
  x = std::clamp(x, 0, lastX);
  y = std::clamp(y, 0, lastY);
  V3 p = knotPoint(skin.knot(x, y)) - skin.origin;
  if (heading) {
    V3 d;
    if (bColumnMajorHeadings) {
      // Points from the next row towards the previous one, so towards row 0. At an edge one of the
      // two is the knot itself, and the difference to its single neighbour remains.
      d = knotPoint(skin.knot(x, std::max(y - 1, 0))) - knotPoint(skin.knot(x, std::min(y + 1, lastY)));
    } else {
      // Points towards higher columns, again with the knot itself standing in for a neighbour
      // missing at the edge.
      d = knotPoint(skin.knot(std::min(x + 1, lastX), y)) - knotPoint(skin.knot(std::max(x - 1, 0), y));
    }
    // Turns the direction by half a turn: (3, 0) has heading 0, and (-3, 0) has pi. The sum with
    // ownHeading is not wrapped and may lie outside -pi to pi.
    if (bInvertHeadings) d = V3() - d;
    *heading = std::atan2(d.y, d.x) + ownHeading;
  }
  // Only the point goes through the transform; the heading was already turned by ownHeading.
  if (!bLocal) p = local2world(p);
  *out = p;
}

// ---- Display ---------------------------------------------------------------------------

void FormationGrid::render() {
  if (!qelCore || !(qelCore->debugLevel & DEBUG_BIT)) return;
  Enemy::render();
  if (!hasKnots()) return;
  const int32_t columns = meshSkin->knotsX, rows = meshSkin->knotsY;
  // Going through getKnotPosition shows the knots exactly as callers receive them, with wave,
  // ripple and origin applied.
  auto world = [this](int32_t x, int32_t y) {
    V3 p;
    getKnotPosition(&p, x, y, nullptr, false);
    return p;
  };
  drawKnots(columns, rows, world, kLineColour, kLineColour, kKnotColour);
  if (!qelCore->pResourceManager) return;
  if (auto* symbolSkin = dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, u"editor_symbols:1"))) {
    Renderable symbol;
    symbol.pSkin = symbolSkin;
    symbol.position = world(0, 0);
    // The symbol is a temporary built for this frame, so its transform has to be made from the
    // position before it is drawn.
    symbol.updateXform();
    symbol.render();
  }
}

void FormationGrid::drawKnots(int32_t columns, int32_t rows, const std::function<V3(int32_t, int32_t)>& world,
                             UColor lineFrom, UColor lineTo, UColor knotColour) {
  auto vertex = [](const V3& p, UColor c) { return Vertex{p.x, p.y, p.z, c, 0.0f, 0.0f}; };
  // Each knot gives two lines of two vertices: a grid of 8 x 4 fills 128 line vertices and 32
  // points. The fill loop writes exactly that many.
  VertexBuffer lines(columns * rows * 4);
  VertexBuffer points(columns * rows);
  Vertex* l = lines.pVertices;
  Vertex* k = points.pVertices;
  // The loop also asks for column columns and row rows, one past the end, so the function passed
  // in must accept these. When it clamps, as the grid's does, the lines at the edge have no
  // length.
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < columns; ++x) {
      const V3 here = world(x, y);
      *l++ = vertex(here, lineFrom);
      *l++ = vertex(world(x + 1, y), lineTo);
      *l++ = vertex(here, lineFrom);
      *l++ = vertex(world(x, y + 1), lineTo);
      *k++ = vertex(here, knotColour);
    }
  }
  lines.upload();
  points.upload();
  // The vertices are already in world coordinates; a transform left from an earlier draw would
  // move them a second time.
  if (qelCore && qelCore->pQelGraphics && qelCore->pQelGraphics->dxDevice)
    qelCore->pQelGraphics->dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  lines.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
  points.draw(nullptr, PRIMITIVE_POINTLIST, 0, -1);
}

// ---- Replication -----------------------------------------------------------------------

void FormationGrid::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // Read into a copy, so that a refused state leaves the grid as it was.
  FormationGridSettings s = *this;
  auto half = [&packet](float& v) { packet.doFloat16(&v); };
  // A rate travels as a float and is held as the double of that float.
  auto rate = [&packet](double& v) {
    float f = float(v);
    packet.doFloat16(&f);
    v = double(f);
  };
  // Reading and writing run through this one sequence, so the order and form of the fields are the
  // wire format. The size is judged only after all fields are through.
  packet.doVarInt(&s.knotsX);
  packet.doVarInt(&s.knotsY);
  half(s.gridWidth);
  half(s.gridHeight);
  packet.doBoolean(&s.bColumnMajorHeadings);
  packet.doBoolean(&s.bInvertHeadings);
  packet.doBoolean(&s.bRadialGrid);
  half(s.radialGridRadiusInner);
  half(s.radialGridRadiusOuter);
  packet.doBoolean(&s.postEffectWaveLocal_bEnable);
  rate(s.postEffectWaveLocal_timeFactor);
  half(s.postEffectWaveLocal_phase);
  half(s.postEffectWaveLocal_amplitude);
  half(s.postEffectWaveLocal_cycles1);
  half(s.postEffectWaveLocal_cycles2);
  // The corner order, top row before bottom and left before right as the names put it, belongs to
  // the wire format too.
  for (Intensity* i : {&s.postEffectWaveLocal_intensityTL, &s.postEffectWaveLocal_intensityTR,
                       &s.postEffectWaveLocal_intensityBL, &s.postEffectWaveLocal_intensityBR}) {
    half(i->x);
    half(i->y);
  }
  packet.doBoolean(&s.postEffectRippleLocal_bEnable);
  rate(s.postEffectRippleLocal_timeFactor);
  half(s.postEffectRippleLocal_center.x);
  half(s.postEffectRippleLocal_center.y);
  // The centre's z does not travel, so a reader gets 0 even where local_setRippleEffect stored
  // another value.
  s.postEffectRippleLocal_center.z = 0.0f;
  half(s.postEffectRippleLocal_phase);
  half(s.postEffectRippleLocal_amplitude);
  half(s.postEffectRippleLocal_waveLength);
  half(s.postEffectRippleLocal_decayDistance);
  packet.doBoolean(&s.postEffectRippleLocal_bPositiveOnly);
  packet.doBoolean(&s.thicknessOffCenter_bEnable);
  half(s.thicknessOffCenter_factor);
  packet.doBoolean(&s.thicknessBulge_bEnable);
  half(s.thicknessBulge_leftValue);
  half(s.thicknessBulge_rightValue);
  half(s.thicknessBulge_sineAmplitude);
  // The phases are on the wire twice and a reader keeps these later values. Both pairs must be
  // consumed, or whatever follows in the packet would be read from the wrong place.
  half(s.postEffectWaveLocal_phase);
  half(s.postEffectRippleLocal_phase);
  // A writer is done, as the copy has served its purpose. After a read error the copy is dropped
  // and the settings stay, though the enemy's part has been read by then.
  if (packet.isWriting() || packet.hasError()) return;
  if (!isAcceptedSize(s.knotsX, s.knotsY)) {
    QEL_LOG(u"WARNING: formation grid %d was sent %d x %d knots; the state is refused.", objectUID, s.knotsX,
            s.knotsY);
    packet.failRead(u"a formation grid size out of range");
    return;
  }
  // The floats are cleaned by name, so a float added to the sequence above needs an entry here as
  // well. The two time factors follow separately because they are doubles.
  for (float* v : {&s.gridWidth, &s.gridHeight, &s.radialGridRadiusInner, &s.radialGridRadiusOuter,
                   &s.postEffectWaveLocal_phase, &s.postEffectWaveLocal_amplitude, &s.postEffectWaveLocal_cycles1,
                   &s.postEffectWaveLocal_cycles2, &s.postEffectWaveLocal_intensityTL.x,
                   &s.postEffectWaveLocal_intensityTL.y, &s.postEffectWaveLocal_intensityTR.x,
                   &s.postEffectWaveLocal_intensityTR.y, &s.postEffectWaveLocal_intensityBL.x,
                   &s.postEffectWaveLocal_intensityBL.y, &s.postEffectWaveLocal_intensityBR.x,
                   &s.postEffectWaveLocal_intensityBR.y, &s.postEffectRippleLocal_center.x,
                   &s.postEffectRippleLocal_center.y, &s.postEffectRippleLocal_phase,
                   &s.postEffectRippleLocal_amplitude, &s.postEffectRippleLocal_waveLength,
                   &s.postEffectRippleLocal_decayDistance, &s.thicknessOffCenter_factor, &s.thicknessBulge_leftValue,
                   &s.thicknessBulge_rightValue, &s.thicknessBulge_sineAmplitude})
    *v = finiteOrZero(*v);
  s.postEffectWaveLocal_timeFactor = finiteOrZero(s.postEffectWaveLocal_timeFactor);
  s.postEffectRippleLocal_timeFactor = finiteOrZero(s.postEffectRippleLocal_timeFactor);
  // Assigns the settings part alone; link, skin and pose are not touched. deformBezierAlignment is
  // not in the packet and keeps this side's value, because the copy started from this grid.
  static_cast<FormationGridSettings&>(*this) = s;
}

void FormationGrid::netPostReplicate() {
  Enemy::netPostReplicate();
  // Lays the knots out as soon as the state is there, so that getKnotPosition has knots to give
  // before the grid's first tick.
  updateKnots();
}

// ---- Settings --------------------------------------------------------------------------

void FormationGrid::local_setLinkedObject(QelBase* object) {
  linkedObject.set(object);
  // Set for a null object too: the grid then counts as linked to something gone, and its next tick
  // marks it dead where the role is not a client.
  bHasLinkedObject = true;
}

void FormationGrid::local_applyEditorSettings(int32_t editorObjectUID) {
  const GameWorld* GC = currentGameController();
  const SceneryLevel* level = GC ? GC->level.get() : nullptr;
  if (!level) return;
  // The cast goes across from the level's item to its settings part, so any item that carries
  // these settings will do; one without them, or no item, gives null and changes nothing.
  const auto* item = dynamic_cast<const FormationGridSettings*>(level->findItemByUID(editorObjectUID));
  if (item) applySettings(*item);
}

// Effects and the ring are passed on only where the item enables them, so one already running on
// the grid is not switched off by an item without it. The knots are requested last, to be laid out
// from the complete settings.
void FormationGrid::applySettings(const FormationGridSettings& item) {
  setGridSize(item.knotsX, item.knotsY, item.gridWidth, item.gridHeight);
  setHeadingOptions(item.bColumnMajorHeadings, item.bInvertHeadings);
  if (item.bRadialGrid) setRadialGrid(item.radialGridRadiusInner, item.radialGridRadiusOuter);
  if (item.postEffectWaveLocal_bEnable)
    setWaveEffect(item.postEffectWaveLocal_phase, item.postEffectWaveLocal_amplitude, item.postEffectWaveLocal_cycles1,
                  item.postEffectWaveLocal_cycles2, item.postEffectWaveLocal_timeFactor,
                  item.postEffectWaveLocal_intensityTL, item.postEffectWaveLocal_intensityTR,
                  item.postEffectWaveLocal_intensityBL, item.postEffectWaveLocal_intensityBR);
  if (item.postEffectRippleLocal_bEnable)
    setRippleEffect(item.postEffectRippleLocal_center, item.postEffectRippleLocal_phase,
                    item.postEffectRippleLocal_amplitude, item.postEffectRippleLocal_waveLength,
                    item.postEffectRippleLocal_decayDistance, item.postEffectRippleLocal_bPositiveOnly,
                    item.postEffectRippleLocal_timeFactor);
  if (item.thicknessOffCenter_bEnable) setThicknessOffCenter(item.thicknessOffCenter_factor);
  if (item.thicknessBulge_bEnable)
    setThicknessBulge(item.thicknessBulge_leftValue, item.thicknessBulge_rightValue,
                      item.thicknessBulge_sineAmplitude);
  setDeformBezierAlignment(item.deformBezierAlignment);
  requestUpdateKnots();
}

void FormationGrid::local_setGridSize(int32_t newKnotsX, int32_t newKnotsY, float width, float height) {
  if (!isAcceptedSize(newKnotsX, newKnotsY)) {
    QEL_LOG(u"WARNING: formation grid %d was asked for %d x %d knots; the size is dropped.", objectUID, newKnotsX,
            newKnotsY);
    return;
  }
  // A refused size has dropped the width and height with it. The skin keeps its old knots until
  // updateKnots runs.
  knotsX = newKnotsX;
  knotsY = newKnotsY;
  gridWidth = finiteOrZero(width);
  gridHeight = finiteOrZero(height);
}

void FormationGrid::local_setHeadingOptions(bool columnMajor, bool invert) {
  bColumnMajorHeadings = columnMajor;
  bInvertHeadings = invert;
}

void FormationGrid::local_setRadialGrid(float inner, float outer) {
  radialGridRadiusInner = finiteOrZero(inner);
  radialGridRadiusOuter = finiteOrZero(outer);
  // The set operations only switch the ring and the effects on; a replicated state can also switch
  // them off.
  bRadialGrid = true;
}

void FormationGrid::local_setWaveEffect(double timeFactor, float phase, float amplitude, float cycles1,
                                        float cycles2, float tlX, float tlY, float trX, float trY, float blX,
                                        float blY, float brX, float brY) {
  postEffectWaveLocal_timeFactor = finiteOrZero(timeFactor);
  // Stored as given, even outside 0 to 2 pi: the next tick wraps it, so 7.0 becomes about 0.717
  // plus that tick's step.
  postEffectWaveLocal_phase = finiteOrZero(phase);
  postEffectWaveLocal_amplitude = finiteOrZero(amplitude);
  postEffectWaveLocal_cycles1 = finiteOrZero(cycles1);
  postEffectWaveLocal_cycles2 = finiteOrZero(cycles2);
  postEffectWaveLocal_intensityTL = {finiteOrZero(tlX), finiteOrZero(tlY)};
  postEffectWaveLocal_intensityTR = {finiteOrZero(trX), finiteOrZero(trY)};
  postEffectWaveLocal_intensityBL = {finiteOrZero(blX), finiteOrZero(blY)};
  postEffectWaveLocal_intensityBR = {finiteOrZero(brX), finiteOrZero(brY)};
  postEffectWaveLocal_bEnable = true;
}

void FormationGrid::local_setRippleEffect(double timeFactor, V3 center, float phase, float amplitude,
                                          float waveLength, float decayDistance, bool positiveOnly) {
  postEffectRippleLocal_timeFactor = finiteOrZero(timeFactor);
  postEffectRippleLocal_center = V3(finiteOrZero(center.x), finiteOrZero(center.y), finiteOrZero(center.z));
  postEffectRippleLocal_phase = finiteOrZero(phase);
  postEffectRippleLocal_amplitude = finiteOrZero(amplitude);
  // A wave length that is not finite becomes 0, for which deform leaves the ripple out. A decay
  // distance that becomes 0 means no fading there.
  postEffectRippleLocal_waveLength = finiteOrZero(waveLength);
  postEffectRippleLocal_decayDistance = finiteOrZero(decayDistance);
  postEffectRippleLocal_bPositiveOnly = positiveOnly;
  postEffectRippleLocal_bEnable = true;
}

void FormationGrid::local_setThicknessOffCenter(float factor) {
  thicknessOffCenter_factor = finiteOrZero(factor);
  thicknessOffCenter_bEnable = true;
}

void FormationGrid::local_setThicknessBulge(float leftValue, float rightValue, float sineAmplitude) {
  thicknessBulge_leftValue = finiteOrZero(leftValue);
  thicknessBulge_rightValue = finiteOrZero(rightValue);
  thicknessBulge_sineAmplitude = finiteOrZero(sineAmplitude);
  thicknessBulge_bEnable = true;
}

// 0 puts the first column on the path position and 1 the last, as layoutAlongCommand subtracts
// value x gridWidth.
void FormationGrid::local_setDeformBezierAlignment(float value) { deformBezierAlignment = finiteOrZero(value); }

// ---- Senders ---------------------------------------------------------------------------

void FormationGrid::setLinkedObject(QelBase* object) { RPC_FormationGrid_setLinkedObject::call(this, object); }

void FormationGrid::applyEditorSettings(int32_t editorObjectUID) {
  RPC_FormationGrid_applyEditorSettings::call(this, editorObjectUID);
}

void FormationGrid::setGridSize(int32_t newKnotsX, int32_t newKnotsY, float width, float height) {
  RPC_FormationGrid_setGridSize::call(this, newKnotsX, newKnotsY, width, height);
}

void FormationGrid::setHeadingOptions(bool columnMajor, bool invert) {
  RPC_FormationGrid_setHeadingOptions::call(this, columnMajor, invert);
}

void FormationGrid::setRadialGrid(float inner, float outer) { RPC_FormationGrid_setRadialGrid::call(this, inner, outer); }

void FormationGrid::setWaveEffect(float phase, float amplitude, float cycles1, float cycles2, double timeFactor,
                                  Intensity tl, Intensity tr, Intensity bl, Intensity br) {
  // The call takes the time factor first while this method takes it fifth. Floats and doubles
  // convert silently, so a swapped argument would still compile.
  RPC_FormationGrid_setWaveEffect::call(this, timeFactor, phase, amplitude, cycles1, cycles2, tl.x, tl.y, tr.x, tr.y,
                                        bl.x, bl.y, br.x, br.y);
}

void FormationGrid::setRippleEffect(V3 center, float phase, float amplitude, float waveLength, float decayDistance,
                                    bool positiveOnly, double timeFactor) {
  // Here too the time factor moves, from last place to first.
  RPC_FormationGrid_setRippleEffect::call(this, timeFactor, center, phase, amplitude, waveLength, decayDistance,
                                          positiveOnly);
}

void FormationGrid::setThicknessOffCenter(float factor) { RPC_FormationGrid_setThicknessOffCenter::call(this, factor); }

void FormationGrid::setThicknessBulge(float leftValue, float rightValue, float sineAmplitude) {
  RPC_FormationGrid_setThicknessBulge::call(this, leftValue, rightValue, sineAmplitude);
}

void FormationGrid::setDeformBezierAlignment(float value) {
  RPC_FormationGrid_setDeformBezierAlignment::call(this, value);
}

void FormationGrid::requestUpdateKnots() { RPC_FormationGrid_updateKnots::call(this); }
