/*
 * Runs a beam's timers and leaves the picture to an ArcQuad that it builds and owns.
 */
#include "fx/ArcEffect.h"

#include "fx/ArcQuad.h"
#include "fx/EffectRules.h"

ArcEffect::ArcEffect(Skin* source, float scroll) : link(this) {
  bOwnsSkin = true;
  setSkin(new ArcQuad(source, scroll));
}

ArcEffect::~ArcEffect() {
  // The effect is going: its link clears without telling it.
  link.pOwner = nullptr;
}

ArcQuad* ArcEffect::arcQuad() const { return static_cast<ArcQuad*>(pSkin); }

void ArcEffect::tick(double time, double delta) {
  pSkin->tick(time, delta);
  if (followTarget && !link.get()) EffectRules::end(*this);
  // With delay 0.01 and delta 0.03, the delay drops to -0.02 and the full 0.03 also comes off the
  // life in this tick.
  if (delay > 0.0) delay -= delta;
  if (delay <= 0.0) {
    life -= delta;
    if (life <= 0.0) EffectRules::end(*this);
  }
}

void ArcEffect::render() {
  if (delay <= 0.0) Renderable::render();
}
