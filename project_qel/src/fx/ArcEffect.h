#pragma once
// A beam drawn as a straight strip whose texture scrolls along it: the warning
// beams of bosses and UFOs and the line of an electric fence. The creator sets
// the life, the delay, followTarget and the link's target, lays the strip out
// with its ArcQuad's setLength and places it with the alignment, position,
// rotation and scale. It has no age (no state machine step): the delay runs
// down first, then the life; a beam left with life 0 ends in its first tick,
// unless its owner embeds it and never adds it to the tree.

#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class ArcQuad;
class Skin;

class ArcEffect : public Renderable {
 public:
  // Its own ArcQuad of the source's picture (a quad) scrolling at the rate,
  // owned; life and delay 0, no target, followTarget clear.
  ArcEffect(Skin* source, float scroll);
  ~ArcEffect() override;

  // The strip's scroll; the end once a followed target is gone; the delay,
  // and when it is over the life, running down; the end when the life is out.
  void tick(double time, double delta) override;
  // Drawn only once the delay is over.
  void render() override;

  // The effect's strip.
  ArcQuad* arcQuad() const;

  // Seconds left once the delay is over.
  double life = 0.0;
  // Seconds before the beam starts.
  double delay = 0.0;
  // The object the beam belongs to.
  TargetLink link;
  // The beam dies with its target: it ends as soon as the link is empty.
  bool followTarget = false;
};
