#pragma once
// The render states and texture stage 0 that all the engine's drawing relies
// on: no lighting, dithering or culling; alpha blending (source alpha, inverse
// source alpha) and the alpha test "greater than 0"; the texel times the
// texture factor, the draw's one tint, in colour and alpha; wrapped addressing;
// point or bilinear filtering; the engine's one vertex format. The graphics
// service sets them on its device, and so does anything that draws as the
// engine draws without it.

namespace plat {
class GfxDevice;
}

// alphaMask: a screenshot's alpha pass, in which a draw's colour is the texture
// factor alone and that starts as opaque white.
void applyGlobalRenderState(plat::GfxDevice& device, bool bilinearFilter, bool alphaMask);
