/*
 * Builds one fixed capability record by value from constants alone, matching what SoftDevice
 * accepts in validateDevice, createTexture and setStreamSource, so a limit changed on one side
 * must change on the other.
 */
#include "soft/SoftCaps.h"

namespace plat {

GfxCaps softDeviceCaps() {
  GfxCaps c;
  c.DeviceType = GfxDeviceType::Hal;
  c.AdapterOrdinal = 0;
  c.Caps2 = GFXCAPS2_CANRENDERWINDOWED | GFXCAPS2_FULLSCREENGAMMA;
  c.PresentationIntervals = GFXPRESENT_INTERVAL_IMMEDIATE | GFXPRESENT_INTERVAL_ONE;
  // The device transforms its vertices itself, whichever processing is asked for.
  c.DevCaps = GFXDEVCAPS_EXECUTESYSTEMMEMORY | GFXDEVCAPS_TLVERTEXSYSTEMMEMORY |
              GFXDEVCAPS_TEXTURESYSTEMMEMORY | GFXDEVCAPS_CANRENDERAFTERFLIP |
              GFXDEVCAPS_HWTRANSFORMANDLIGHT;
  c.PrimitiveMiscCaps = GFXPMISCCAPS_CULLNONE;
  c.RasterCaps = GFXPRASTERCAPS_COLORPERSPECTIVE | GFXPRASTERCAPS_ZBUFFERLESSHSR;
  // No depth comparison is offered, in step with SoftDevice, which refuses depth and stencil
  // clears and an automatic depth buffer.
  c.ZCmpCaps = 0;
  c.SrcBlendCaps = GFXPBLENDCAPS_ONE | GFXPBLENDCAPS_SRCALPHA;
  c.DestBlendCaps = GFXPBLENDCAPS_ZERO | GFXPBLENDCAPS_INVSRCALPHA;
  // The same four comparisons validateDevice accepts; buildDrawState reduces them to one alpha
  // threshold.
  c.AlphaCmpCaps = GFXPCMPCAPS_NEVER | GFXPCMPCAPS_GREATER | GFXPCMPCAPS_GREATEREQUAL | GFXPCMPCAPS_ALWAYS;
  c.ShadeCaps = GFXPSHADECAPS_COLORGOURAUDRGB | GFXPSHADECAPS_ALPHAGOURAUDBLEND;
  c.TextureCaps = GFXPTEXTURECAPS_PERSPECTIVE | GFXPTEXTURECAPS_POW2 | GFXPTEXTURECAPS_ALPHA;
  c.TextureFilterCaps = GFXPTFILTERCAPS_MINFPOINT | GFXPTFILTERCAPS_MINFLINEAR | GFXPTFILTERCAPS_MAGFPOINT |
                        GFXPTFILTERCAPS_MAGFLINEAR;
  c.TextureAddressCaps = GFXPTADDRESSCAPS_WRAP;
  c.LineCaps = GFXLINECAPS_TEXTURE | GFXLINECAPS_BLEND | GFXLINECAPS_ALPHACMP;
  c.MaxTextureWidth = kSoftMaxTextureSize;
  c.MaxTextureHeight = kSoftMaxTextureSize;
  c.MaxTextureRepeat = 65536;
  // Sides go from 1 to the size limit, so the longest shape, 4096 x 1, already has this ratio.
  c.MaxTextureAspectRatio = kSoftMaxTextureSize;
  c.MaxAnisotropy = 1;
  c.MaxVertexW = 1e10f;
  c.FVFCaps = 1;  // one texture coordinate set
  c.TextureOpCaps = GFXTEXOPCAPS_DISABLE | GFXTEXOPCAPS_SELECTARG1 | GFXTEXOPCAPS_SELECTARG2 |
                    GFXTEXOPCAPS_MODULATE;
  c.MaxTextureBlendStages = 1;
  c.MaxSimultaneousTextures = 1;
  c.MaxPointSize = 1.0f;
  c.MaxPrimitiveCount = 0x00FFFFFF;
  c.MaxVertexIndex = 0x00FFFFFF;
  c.MaxStreams = 1;
  // Also the one stride setStreamSource takes, since drawPrimitive steps through the buffer by
  // whole GfxVertex records.
  c.MaxStreamStride = sizeof(GfxVertex);
  return c;
}

} // namespace plat
