#pragma once
// The drawable shape of a Renderable: vertices in skin space (x right, y up,
// logical units; one unit is one picture pixel in normal resolution), the skin
// point placed at the object's position (origin), the centre and size used for
// bounds and hit tests, and the draw for an object. The base draws nothing; the
// skins that draw derive from it (Quad, the picture skin, above all).

#include "base/V3.h"
#include "gfx/VertexBuffer.h"
#include "object/QelBase.h"

struct Matrix4;
class Renderable;

class Skin : public QelBase {
  QEL_DECLARE_CLASS(Skin)

 public:
  Skin();
  ~Skin() override;

  // Subtracts origin from the translation row of m, so that origin becomes the pivot.
  virtual void applyOrigin(Matrix4& m);
  // -width/2 <= x < width/2 and -height/2 <= y < height/2 (z ignored): the
  // rectangle is centred on the skin-space zero point, not on centre.
  virtual bool isPointInside(V3 p);
  // Draws the skin for the object with the device state that the object has set
  // (world transform, texture stages).
  virtual void draw(Renderable* r);
  // centre + (width/2, height/2, 0): the object's bounding radius reaches it.
  virtual V3 getCorner();
  // Skin point to the object's model space and back; identities here, and
  // overridden by deforming skins so that hit tests follow the deformation.
  virtual V3 skinToModel(V3 p);
  virtual V3 modelToSkin(V3 p);
  // Two further mappings of the same form; identities here.
  virtual V3 mapPointExtra1(V3 p);
  virtual V3 mapPointExtra2(V3 p);

  // origin = centre + the displacement of the code, laid out as on a numeric
  // keypad with y upward: 7 top left, 8 middle of the top edge, 9 top right, 4
  // and 6 the middles of the left and right edges, 1, 2, 3 along the bottom,
  // 5 (and 0) the centre. That point of the skin then sits at the object's
  // position. The whole origin is replaced.
  void setAlignment(int code);
  // The point of a w x h rectangle centred on the zero point that the
  // alignment code names (keypad layout as above; 0 and 5 the zero point).
  static V3 alignmentPoint(int code, float w, float h);

  V3 origin;
  V3 centre;
  VertexBuffer vertexBuffer;
  float width = 0.0f;
  float height = 0.0f;
};
