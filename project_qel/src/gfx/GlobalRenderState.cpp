/*
 * Puts a device into the state for drawing textured, tinted and blended geometry. It keeps nothing
 * itself; the two flags affect only the colour operation, the texture factor and the filters.
 */
#include "gfx/GlobalRenderState.h"

#include "plat/Gfx.h"

void applyGlobalRenderState(plat::GfxDevice& device, bool bilinearFilter, bool alphaMask) {
  using namespace plat;
  using R = GfxRenderState;
  using T = GfxTextureStageState;
  device.setRenderState(R::Lighting, 0);
  device.setRenderState(R::DitherEnable, 0);
  device.setRenderState(R::AlphaBlendEnable, 1);
  device.setRenderState(R::SrcBlend, GfxBlend::SrcAlpha);
  device.setRenderState(R::DestBlend, GfxBlend::InvSrcAlpha);
  device.setRenderState(R::AlphaRef, 0);
  device.setRenderState(R::AlphaTestEnable, 1);
  // With the reference at 0 this drops pixels of alpha 0, which blending would leave without
  // effect anyway.
  device.setRenderState(R::AlphaFunc, GfxCmp::Greater);
  device.setRenderState(R::CullMode, GfxCull::None);
  if (alphaMask) {
    // Argument 2 is set to the texture factor below, so the texel's colour is ignored. Alpha is
    // still texel times factor, which keeps the picture's outline in the mask.
    device.setTextureStageState(0, T::ColorOp, GfxTextureOp::SelectArg2);
    device.setRenderState(R::TextureFactor, 0xFFFFFFFFu);
  } else {
    device.setTextureStageState(0, T::ColorOp, GfxTextureOp::Modulate);
  }
  device.setTextureStageState(0, T::ColorArg1, GfxTextureArg::Texture);
  device.setTextureStageState(0, T::ColorArg2, GfxTextureArg::TFactor);
  device.setTextureStageState(0, T::AlphaOp, GfxTextureOp::Modulate);
  device.setTextureStageState(0, T::AlphaArg1, GfxTextureArg::Texture);
  device.setTextureStageState(0, T::AlphaArg2, GfxTextureArg::TFactor);
  device.setTextureStageState(0, T::AddressU, GfxTextureAddress::Wrap);
  device.setTextureStageState(0, T::AddressV, GfxTextureAddress::Wrap);
  const uint32_t filter = bilinearFilter ? GfxTextureFilter::Linear : GfxTextureFilter::Point;
  device.setTextureStageState(0, T::MagFilter, filter);
  device.setTextureStageState(0, T::MinFilter, filter);
  device.setTextureStageState(0, T::MipFilter, filter);
  device.setVertexShader(GFXFVF_VERTEX);
}
