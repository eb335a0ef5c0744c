#pragma once
// A family of paths between two paths of the level document: asked for an
// in-game path, it blends pBezier1 into pBezier2 vertex by vertex at a
// fraction that the spawn sequence chooses, so that successive enemies fly
// successive paths between the two (rising and held, rising and wrapping,
// rising and falling), or random ones drawn from a seed that the session's
// synchronised generator gives once. Its own vertices only draw it and make
// it a path to evaluate in the editor.
//
// Stored: EditorBezierPath's properties, then "pBezier1", "pBezier2" (links),
// "offsetterMode", "offsetterStep" and "offsetterBatching". The seed and the
// generator state are not stored.
//
// In the editor: Ctrl+L over a path links it as pBezier1, then as pBezier2;
// the blended paths of one step each are drawn faintly.

#include <cstdint>

#include "editor/EditorBezierPath.h"
#include "object/TargetLink.h"

class EditorBezierOffsetter : public EditorBezierPath {
  QEL_DECLARE_CLASS(EditorBezierOffsetter)

 public:
  static constexpr int32_t MODE_HOLD = 0;
  static constexpr int32_t MODE_WRAP = 1;
  static constexpr int32_t MODE_PINGPONG = 2;
  static constexpr int32_t MODE_RANDOM_PER_BATCH = 3;
  static constexpr int32_t MODE_RANDOM_PER_VERTEX = 4;
  // The editor draws at most this many blended paths.
  static constexpr int32_t kMostPreviewPaths = 256;

  EditorBezierOffsetter();
  ~EditorBezierOffsetter() override;

  void addPropertiesTo(PropertyContainer& container) override;
  // The path's drawing; in the editor, with both paths linked and of the
  // same vertex count above 1, one blended path per step (0x4080ff00).
  void render() override;
  // Ctrl+L over a path; every other event is EditorObject's (the path's
  // editing keys do not apply).
  bool handleEvent(const Event& event) override;
  bool onEvent(const Event& event) override;
  // The blend of the two paths for the sequence's batch, vertex by vertex
  // over the shorter of the two, as stored or through this item's transform
  // into play coordinates; closed when this item loops. No path without both
  // links.
  void buildBezierPath(int32_t& sequence, BezierPath* path, bool bUseLocalCoordinates) override;

  // The fraction of the sequence's first vertex (modes 3 and 4 may draw the
  // seed); leaves the generator state where the first vertex left it.
  float startFraction(int32_t sequence);

  EditorBezierPath* getPath1() const;
  EditorBezierPath* getPath2() const;

  TargetLink pBezier1;
  TargetLink pBezier2;
  int32_t offsetterMode = MODE_HOLD;
  float offsetterStep = 0.1f;
  int32_t offsetterBatching = 1;
  // Drawn from the session's generator on first use; -1 until then.
  int32_t randomSeed = -1;
  uint32_t randomState = 0;

 private:
  // The step as used: 0 for a value that is not finite.
  float step() const;
  // The generator state advanced once, and its fraction.
  float nextRandomFraction();
  // A random mode that has a seed to run from (drawn now if need be).
  bool runsFromSeed();
};
