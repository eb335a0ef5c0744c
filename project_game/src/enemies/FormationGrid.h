#pragma once
// An invisible enemy that carries a deformable grid of knots through the play
// field; the enemies of a formation are glued to its knots. The knots are
// laid out every frame on every peer (never sent) by an owned mesh skin that
// is never drawn: a flat rectangle, a ring, or a strip along the path of the
// grid's own squeeze command, with thickness profiles, a travelling wave and
// a circular ripple over it. The phases of wave and ripple advance on every
// peer alike.
//
// It counts neither as an enemy nor for the wave. Linked to an object, the
// server marks it dead once that object is gone. Drawn only under the
// enemies' debug bit.
//
// Peers' values are range-checked: knot counts that are negative or exceed
// MAX_KNOTS in all are dropped, and a float that is not finite is taken as 0.

#include <cstdint>
#include <functional>

#include "object/TargetLink.h"
#include "enemies/Enemy.h"
#include "nav/FormationGridInterface.h"
#include "nav/FormationGridSettings.h"

class MeshSkin;

class FormationGrid : public Enemy, public FormationGridSettings, public FormationGridInterface {
  QEL_DECLARE_CLASS(FormationGrid)

 public:
  // The most knots a grid may hold, counted over all rows.
  static constexpr int32_t MAX_KNOTS = 4096;

  // An enemy that is neither counted nor required for the wave, with its skin.
  FormationGrid();
  ~FormationGrid() override;

  // The enemy's tick (navigator included), the phases, the knots and the pose;
  // where the role is not a client, the dead mark once the linked object is gone.
  void tick(double time, double delta) override;
  // Under the debug bit: the enemy, the knot lines and points, and the grid's
  // symbol at knot (0, 0).
  void render() override;
  // The enemy's state, then the settings (not the strip alignment), and both
  // phases once more at the end.
  void netSerializeState(Packet& packet) override;
  // The enemy's, then the knots.
  void netPostReplicate() override;

  // The knots from the settings, the phases and the navigator's command.
  // Below 2 knots on a side nothing is laid out and the knots stay as they were.
  void updateKnots();
  // Knot (x, y), indices clamped, relative to the skin's origin; with heading,
  // the direction to its neighbours along the rows (or the columns). In world
  // coordinates unless bLocal. Before any layout: the grid's own position and
  // heading 0 (plus the grid's drawn rotation in world coordinates).
  void getKnotPosition(V3* out, int32_t x, int32_t y, float* heading, bool bLocal) override;
  bool isGridDead() const override { return bDead; }
  // Whether a layout has given the grid knots.
  bool hasKnots() const;

  void local_setLinkedObject(QelBase* object);
  // The settings of the level's item with that UID (from the game controller's
  // level), each through its set operation, then the knots. Nothing without a
  // level or such an item.
  void local_applyEditorSettings(int32_t editorObjectUID);
  // Settings from a formation-grid item, through the set operations.
  void applySettings(const FormationGridSettings& item);
  void local_setGridSize(int32_t newKnotsX, int32_t newKnotsY, float width, float height);
  void local_setHeadingOptions(bool columnMajor, bool invert);
  void local_setRadialGrid(float inner, float outer);
  // In the order of the call's wire form.
  void local_setWaveEffect(double timeFactor, float phase, float amplitude, float cycles1, float cycles2,
                           float tlX, float tlY, float trX, float trY, float blX, float blY, float brX, float brY);
  void local_setRippleEffect(double timeFactor, V3 center, float phase, float amplitude, float waveLength,
                             float decayDistance, bool positiveOnly);
  void local_setThicknessOffCenter(float factor);
  void local_setThicknessBulge(float leftValue, float rightValue, float sineAmplitude);
  void local_setDeformBezierAlignment(float value);

  // The senders: each runs its call on every side.
  void setLinkedObject(QelBase* object);
  void applyEditorSettings(int32_t editorObjectUID);
  void setGridSize(int32_t newKnotsX, int32_t newKnotsY, float width, float height);
  void setHeadingOptions(bool columnMajor, bool invert);
  void setRadialGrid(float inner, float outer);
  void setWaveEffect(float phase, float amplitude, float cycles1, float cycles2, double timeFactor,
                     Intensity tl, Intensity tr, Intensity bl, Intensity br);
  void setRippleEffect(V3 center, float phase, float amplitude, float waveLength, float decayDistance,
                       bool positiveOnly, double timeFactor);
  void setThicknessOffCenter(float factor);
  void setThicknessBulge(float leftValue, float rightValue, float sineAmplitude);
  void setDeformBezierAlignment(float value);
  void requestUpdateKnots();

  // Whether a grid of that many knots may be held (not yet whether it is laid out).
  static bool isAcceptedSize(int32_t columns, int32_t rows);

  // The layout steps that the grid and the level's grid item share, on a
  // skin of settings.knotsX x settings.knotsY knots (at least 2 each):
  // the knots and texture rectangle, the column scales with the bulge and
  // the off-centre shift.
  static void shapeColumns(MeshSkin& skin, const FormationGridSettings& settings);
  // The flat layout: the ring or the rectangle.
  static void layoutFlat(MeshSkin& skin, const FormationGridSettings& settings);
  // The wave and the ripple at the phases given, where enabled.
  static void deform(MeshSkin& skin, const FormationGridSettings& settings, float wavePhase, float ripplePhase);
  // The knot lines (from each knot to its right and lower neighbour, the
  // colour running from lineFrom to lineTo) and the knots as points, at the
  // world positions given, under an identity world transform.
  static void drawKnots(int32_t columns, int32_t rows, const std::function<V3(int32_t, int32_t)>& world,
                        UColor lineFrom, UColor lineTo, UColor knotColour);

  TargetLink linkedObject;
  bool bHasLinkedObject = false;
  MeshSkin* meshSkin = nullptr;

 private:
  // The strip along the squeeze command's path; false when the command has
  // no path to lay it along.
  bool layoutAlongCommand();
};
