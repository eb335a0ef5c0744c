#pragma once
// A shared Bezier path with a moving marker: a phase from 0 to 1 along the
// path that advances by speed x delta each frame, wrapping on a looping path
// and stopping at the ends otherwise. Objects that follow it ask for the point
// at the phase plus an offset of their own, so that a string of them moves
// along the path like beads. The path is replicated: every peer evaluates the
// same curve.
//
// Peers' values are range-checked: a style outside 0 to 2 is dropped and a
// float that is not finite is taken as 0.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"
#include "nav/AnimatedPathInterface.h"
#include "nav/BezierPath.h"

class AnimatedPath : public QelBase, public AnimatedPathInterface {
  QEL_DECLARE_CLASS(AnimatedPath)

 public:
  AnimatedPath();
  ~AnimatedPath() override;

  // The base's tick, then the phase.
  void tick(double time, double delta) override;
  // Under the enemies' debug bit: style 1 and 2 a grey-to-white strip with a
  // marker on the chords, style 0 and 2 the path's own display with a marker
  // on the curve.
  void render() override;
  // The base's state, the path's, the style, heading offset, speed, phase and
  // the looping flag.
  void netSerializeState(Packet& packet) override;
  // The style takes effect on the path only here.
  void netPostReplicate() override;

  // The point (and heading, with the heading offset) at phase + offset,
  // wrapped on a looping path, else clamped to the ends. A path without a
  // segment gives the origin and the heading offset.
  void evaluate(V3* out, float* heading, float offset) const override;
  float getPathLength() const override { return path.getTotalLength(); }

  // Stores style, speed and heading offset (not the path's own style).
  virtual void local_setMotion(int32_t style, float newSpeed, float newHeadingOffset);
  void local_addSegment(V3 point, V3 tangent);
  void local_setLooping(bool looping);
  // A last segment back to the first vertex, and the path loops; nothing on a
  // path without a segment.
  void local_closeLoop();

  // The senders: each runs its call on every side.
  void setMotion(int32_t style, float newSpeed, float newHeadingOffset);
  void addSegment(V3 point, V3 tangent);
  void setLooping(bool looping);
  void closeLoop();

  BezierPath path;
  int32_t pathStyle = BezierPath::STYLE_CURVED;
  float headingOffset = 0.0f;
  float speed = 0.0f;
  float phase = 0.0f;
  bool bLooping = false;

 private:
  // A fraction of the path wrapped into [0, 1) when looping, else clamped to [0, 1].
  float bound(float q) const;
};
