#pragma once
// A skin drawn through a deformable grid of knots instead of a single quad: a
// texture frame stretched over knotsX columns by knotsY rows. Layouts place the
// columns along a straight band, an arc, a ring, a path or a cubic Bezier
// curve; per-column scales and offsets shape the band's thickness; waves and
// ripples deform it; a frozen copy keeps a rest shape to deform afresh every
// frame. Ribbons, tentacles, beams and shock rings are built from it.
//
// Knot (i, j) is column i of row j, stored row by row (index j * knotsX + i);
// row 0 is the first row. The vertex buffer holds one triangle strip per row
// of cells: for row of cells j the pairs knot (i, j), knot (i, j + 1).
//
// Because the deformed grid no longer matches its rectangle, points map
// between the undeformed frame rectangle (gridWidth x gridHeight, centred on
// zero, y upward) and the grid, so that hit tests follow the deformation.
//
// Use: init, one texture set-up, column shaping, one layout, optionally
// freezeGrid; then updateVertices. Every change of the knots shows only after
// updateVertices. Not registered.

#include <cstdint>

#include "gfx/Quad.h"
#include "gfx/Skin.h"

class PathCurve;
class Texture;

class MeshSkin : public Skin {
 public:
  // No grid, texRect (0, 0, 1, 1), everything else 0 or null.
  MeshSkin();
  ~MeshSkin() override;
  MeshSkin(const MeshSkin&) = delete;
  MeshSkin& operator=(const MeshSkin&) = delete;

  // A grid of columns x rows knots (at least 2 each, fatal otherwise). When the
  // grid has that size already only the column scales (1) and offsets (0) are
  // reset; otherwise the arrays are made anew, their knots undefined until a
  // texture set-up and a layout have run.
  void init(int _knotsX, int _knotsY);
  // Frees the knots, the frozen copy and the column arrays.
  void releaseGrid();

  // Texture coordinates, with fx = i / (knotsX - 1), fy = j / (knotsY - 1).
  // The frame of a quad: its texture and rectangle, the grid size from its size
  // (swapped by rotate); flips swap the rectangle's ends. Colours white.
  void setFrameUV(const Quad* source, bool flipX, bool flipY, bool rotate);
  // The whole of no texture over a width x height grid; colours white.
  void resetUV(float w, float h);
  // The texture repeated: u along the columns from offsetX over lengthX /
  // gridWidth frames, v along the rows from offsetY over lengthY / gridHeight
  // frames (the other way round with rotate). A length of 0 or less takes the
  // frame's own range, shifted by the offset. Colours are kept.
  void setTiledUV(float offsetX, float offsetY, float lengthX, float lengthY, bool rotate);

  // Column shaping, applied by the next layout; t = i / (knotsX - 1).
  // Both scales of every column = value.
  void setColumnScale(float value);
  // Both scales x (1 + bulge sin(pi t)) (start + (end - start) t).
  void taperColumnScales(float start, float end, float bulge);
  // Both scales x (1 + bump), the bump a raised-cosine hump of the amplitude
  // over the window centre +- width/2 (columns on its edges untouched), faded
  // in over fadeInStart..fadeInEnd (when fadeInEnd > 0) and out over
  // fadeOutStart..fadeOutEnd (when fadeOutStart < 1).
  void scaleColumnsBump(float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                        float fadeOutStart, float fadeOutEnd);
  // The same bump added to the column offsets.
  void offsetColumnsBump(float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                         float fadeOutStart, float fadeOutEnd);

  // The column's knots evenly from the first-row point to the last-row point;
  // positions only.
  void setColumnLine(int column, V3 first, V3 last);
  // The same for position, u, v and each colour channel (truncated).
  void setColumnKnots(int column, const Vertex& first, const Vertex& last);

  // Layouts: every knot's position from the column arrays, then the skin's
  // size, centre and origin.
  // A straight band from x = 0 to w, h thick (negative: the grid's size); the
  // origin in its middle.
  void layoutGrid(float w, float h);
  // The band bent into an arc of the angle (to the left for a positive angle)
  // whose centre line, as long as the grid is wide, starts at (0, 0) along +x;
  // the origin at its start. Below 0.001 in size the band stays straight.
  void layoutArc(float angle);
  // A closed ring between the radii, the first row outside; offsets in radians.
  void layoutRing(float innerRadius, float outerRadius);
  // Along the path from parameter start to end, each column's parameter
  // clamped to minimum..maximum; the band starts at (0, 0), the origin there.
  void layoutAlongPath(const PathCurve& path, float start, float end, float minimum, float maximum);
  // Along the whole path (the game's path).
  void layoutAlongWholePath(const PathCurve& path);
  // Along the whole of the level editor's path.
  void layoutAlongEditorPath(const PathCurve& editorPath);
  // Along the cubic Bezier curve from (0, 0) with the start handle to the end
  // point with its end handle.
  void layoutAlongBezier(V3 startHandle, V3 endPoint, V3 endHandle);
  // centre: the mean of the column centres; width and height: twice the
  // furthest first- or last-row knot from it.
  void updateBoundsFromColumns();

  // Deformers. Every knot moves by (cos a wx, sin a wy) x amplitude with
  // a = phase + frequencyX fx + frequencyY fy and (wx, wy) the bilinear mix of
  // the corner weights: first row first column, first row last column, last
  // row first column, last row last column. The size grows by 2 amplitude.
  void addWave(float phase, float amplitude, float frequencyX, float frequencyY, float w0x, float w0y, float w1x,
               float w1y, float w2x, float w2y, float w3x, float w3y);
  // Every knot moves away from the centre (a point of the frame rectangle) by
  // (cos(dist / wavelength + phase) + shift) x amplitude, fading out to the
  // radius; dist is measured from the knot's rest point in the frame, not its
  // place. shift is 1 when shifted. The size grows by 2 amplitude (1 + shift).
  void addRipple(float phase, float amplitude, V3 rippleCentre, float wavelength, float radius, bool shifted);

  // Saves the knots, width and height (the copy made on the first call).
  void freezeGrid();
  // Restores them; fatal before any freezeGrid.
  void unfreezeGrid();

  // The knots into the vertex buffer as the row strips, uploaded with one lock.
  void updateVertices();
  // Tinted by the object's colour: one strip draw per row of cells.
  void draw(Renderable* r) override;
  // Inside the frame rectangle (the object maps the point with modelToSkin first).
  bool isPointInside(V3 p) override;
  // A point of the frame rectangle onto the grid; points outside extrapolate
  // from the edge cells.
  V3 skinToModel(V3 p) override;
  // A point on the grid back into the frame rectangle; a point off the grid
  // gives (gridWidth/2 + 1, gridHeight/2 + 1), outside the rectangle.
  V3 modelToSkin(V3 p) override;
  // origin = skinToModel of the keypad point of the frame rectangle (as
  // Skin::setAlignment lays them out; 0 and 5 the centre).
  void setAlignment(int code);
  // origin = the column centres' polyline at t (0..1) along the columns.
  void setOriginAlongColumns(float t);

  // The knot of column i, row j.
  Vertex& knot(int i, int j) { return knots[j * knotsX + i]; }

  Vertex* knots = nullptr;
  Texture* pTexture = nullptr;
  TexRect texRect;
  float gridWidth = 0.0f;
  float gridHeight = 0.0f;
  float frozenWidth = 0.0f;
  float frozenHeight = 0.0f;
  Vertex* frozenGrid = nullptr;
  float* firstRowScale = nullptr;
  float* lastRowScale = nullptr;
  float* columnOffset = nullptr;
  V3* columnCentres = nullptr;
  int32_t knotsX = 0;
  int32_t knotsY = 0;
  int32_t cellRows = 0;
  int32_t cellColumns = 0;

 private:
  // fx of column i and fy of row j.
  float columnFraction(int i) const;
  float rowFraction(int j) const;
  // The raised-cosine bump of column t, 0 outside the window.
  static float columnBump(float t, float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                          float fadeOutStart, float fadeOutEnd);
  // Places column i across the direction angle at centre c, as the path and
  // curve layouts do.
  void placeAcross(int i, V3 c, float angle);
  // The path layouts: column i at the path's parameter param(i).
  template <class Param>
  void layoutAlong(const PathCurve& path, Param param);
};
