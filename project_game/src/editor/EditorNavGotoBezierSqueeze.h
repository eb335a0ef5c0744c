#pragma once
// The path item's route for a formation: the mover carries an off-centre and
// a squeeze value, each eased from a start to a stop along the route, which a
// formation grid that follows it reads.

#include <cstdint>

#include "editor/EditorNavGotoBezier.h"

class EditorNavGotoBezierSqueeze : public EditorNavGotoBezier {
  QEL_DECLARE_CLASS(EditorNavGotoBezierSqueeze)

 public:
  // The editor skin "editor_icons:13".
  EditorNavGotoBezierSqueeze();

  // EditorNavGotoBezier's, then "offCenterStart", "offCenterStop",
  // "offCenterInterpolation", "squeezeStart", "squeezeStop" and
  // "squeezeInterpolation".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavGotoBezierSqueeze with the six values.
  NavGotoBezier* createInGameMover() override;

  float offCenterStart = 0.0f;
  float offCenterStop = 0.0f;
  int32_t offCenterInterpolation = 0;
  float squeezeStart = 1.0f;
  float squeezeStop = 1.0f;
  int32_t squeezeInterpolation = 0;
};
