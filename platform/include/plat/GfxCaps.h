/*
 * Describes what a drawing device can do as one flat record of flag words and numeric limits, and
 * supplies the bits and logged names needed to read it. Gfx::getDeviceCaps hands out the record.
 * Code that needs a capability tests a field against the constants of that field's own family.
 * Code that reports it asks gfxCapsFlagNames for the list belonging to a field and goes through
 * the entries. Records and lists are tied together by the field's name as text, so the compiler
 * does not notice when the two drift apart.
 */
#pragma once
// The drawing device's capability record. Field names and flag values are those
// that the capability report writes into the log; the name lists give each flag
// field's logged names in the report's order.

#include <cstddef>
#include <cstdint>

#include "plat/Gfx.h"

namespace plat {

// Gfx.h only forward-declares this type, so a caller of getDeviceCaps has to include this header
// to own a record. Renaming a flag field also means changing the string passed to
// gfxCapsFlagNames, since an unknown name yields an empty list instead of an error.
struct GfxCaps {
  // The enumeration starts at 1, so a zero here would name none of its device types; hence the one
  // non-zero default in the record.
  GfxDeviceType DeviceType = GfxDeviceType::Hal;
  uint32_t AdapterOrdinal = 0;
  uint32_t Caps = 0;
  uint32_t Caps2 = 0;
  uint32_t Caps3 = 0;
  // Takes GFXPRESENT_INTERVAL_* bits, some declared in Gfx.h and the rest below.
  // GFXPRESENT_INTERVAL_DEFAULT is 0 and cannot be tested with a bitwise and.
  uint32_t PresentationIntervals = 0;
  uint32_t CursorCaps = 0;
  uint32_t DevCaps = 0;
  uint32_t PrimitiveMiscCaps = 0;
  uint32_t RasterCaps = 0;
  // Shares the GFXPCMPCAPS_* bits with AlphaCmpCaps: one set of constants, two separate fields.
  uint32_t ZCmpCaps = 0;
  uint32_t SrcBlendCaps = 0;
  uint32_t DestBlendCaps = 0;
  uint32_t AlphaCmpCaps = 0;
  uint32_t ShadeCaps = 0;
  uint32_t TextureCaps = 0;
  // This field and the cube and volume fields after it use the same GFXPTFILTERCAPS_* bits, each
  // for its own kind of texture.
  uint32_t TextureFilterCaps = 0;
  uint32_t CubeTextureFilterCaps = 0;
  uint32_t VolumeTextureFilterCaps = 0;
  uint32_t TextureAddressCaps = 0;
  uint32_t VolumeTextureAddressCaps = 0;
  uint32_t LineCaps = 0;
  // Width and height limits bound what createTexture accepts, while gfxCreateTexture rounds up and
  // then limits: a requested width of 300 becomes 512, or 256 where the maximum is 256. That is
  // why the real size must be read back from the texture.
  uint32_t MaxTextureWidth = 0;
  uint32_t MaxTextureHeight = 0;
  uint32_t MaxVolumeExtent = 0;
  uint32_t MaxTextureRepeat = 0;
  uint32_t MaxTextureAspectRatio = 0;
  uint32_t MaxAnisotropy = 0;
  float MaxVertexW = 0;
  float GuardBandLeft = 0;
  float GuardBandTop = 0;
  float GuardBandRight = 0;
  float GuardBandBottom = 0;
  float ExtentsAdjust = 0;
  uint32_t StencilCaps = 0;
  uint32_t FVFCaps = 0;
  uint32_t TextureOpCaps = 0;
  uint32_t MaxTextureBlendStages = 0;
  uint32_t MaxSimultaneousTextures = 0;
  uint32_t VertexProcessingCaps = 0;
  uint32_t MaxActiveLights = 0;
  uint32_t MaxUserClipPlanes = 0;
  uint32_t MaxVertexBlendMatrices = 0;
  uint32_t MaxVertexBlendMatrixIndex = 0;
  float MaxPointSize = 0;
  uint32_t MaxPrimitiveCount = 0;
  uint32_t MaxVertexIndex = 0;
  uint32_t MaxStreams = 0;
  uint32_t MaxStreamStride = 0;
  uint32_t VertexShaderVersion = 0;
  uint32_t MaxVertexShaderConst = 0;
  uint32_t PixelShaderVersion = 0;
  float MaxPixelShaderValue = 0;
};

// ---- Flag values ---------------------------------------------------------------

constexpr uint32_t GFXCAPS_READ_SCANLINE = 0x00020000;

// A restriction, not an ability: the set bit means something is not possible. Flag families reuse
// the same numbers (0x10 is ZTEST in RasterCaps, GREATER in the comparison fields and SRCALPHA in
// the blend fields), and as all are plain uint32_t, testing a field with another family's constant
// compiles without complaint.
constexpr uint32_t GFXCAPS2_NO2DDURING3DSCENE = 0x00000002;
constexpr uint32_t GFXCAPS2_FULLSCREENGAMMA = 0x00020000;
constexpr uint32_t GFXCAPS2_CANRENDERWINDOWED = 0x00080000;
constexpr uint32_t GFXCAPS2_CANCALIBRATEGAMMA = 0x00100000;

constexpr uint32_t GFXCURSORCAPS_COLOR = 0x1;
constexpr uint32_t GFXCURSORCAPS_LOWRES = 0x2;

// Continues GFXPRESENT_INTERVAL_ONE (0x1) from Gfx.h. These are bits, not counts: THREE is 0x4,
// and the number 3 would mean ONE and TWO together.
constexpr uint32_t GFXPRESENT_INTERVAL_TWO = 0x2;
constexpr uint32_t GFXPRESENT_INTERVAL_THREE = 0x4;
constexpr uint32_t GFXPRESENT_INTERVAL_FOUR = 0x8;

constexpr uint32_t GFXDEVCAPS_EXECUTESYSTEMMEMORY = 0x00000010;
constexpr uint32_t GFXDEVCAPS_EXECUTEVIDEOMEMORY = 0x00000020;
constexpr uint32_t GFXDEVCAPS_TLVERTEXSYSTEMMEMORY = 0x00000040;
constexpr uint32_t GFXDEVCAPS_TLVERTEXVIDEOMEMORY = 0x00000080;
constexpr uint32_t GFXDEVCAPS_TEXTURESYSTEMMEMORY = 0x00000100;
constexpr uint32_t GFXDEVCAPS_TEXTUREVIDEOMEMORY = 0x00000200;
constexpr uint32_t GFXDEVCAPS_DRAWPRIMTLVERTEX = 0x00000400;
constexpr uint32_t GFXDEVCAPS_CANRENDERAFTERFLIP = 0x00000800;
constexpr uint32_t GFXDEVCAPS_TEXTURENONLOCALVIDMEM = 0x00001000;
constexpr uint32_t GFXDEVCAPS_SEPARATETEXTUREMEMORIES = 0x00004000;
// The bit to test before asking createDevice for GFXCREATE_HARDWARE_VERTEXPROCESSING.
constexpr uint32_t GFXDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000;
constexpr uint32_t GFXDEVCAPS_CANBLTSYSTONONLOCAL = 0x00020000;
constexpr uint32_t GFXDEVCAPS_HWRASTERIZATION = 0x00080000;
constexpr uint32_t GFXDEVCAPS_PUREDEVICE = 0x00100000;
constexpr uint32_t GFXDEVCAPS_QUINTICRTPATCHES = 0x00200000;
constexpr uint32_t GFXDEVCAPS_RTPATCHES = 0x00400000;
constexpr uint32_t GFXDEVCAPS_RTPATCHHANDLEZERO = 0x00800000;
constexpr uint32_t GFXDEVCAPS_NPATCHES = 0x01000000;

constexpr uint32_t GFXPMISCCAPS_MASKZ = 0x002;
constexpr uint32_t GFXPMISCCAPS_LINEPATTERNREP = 0x004;
// The cull bits are 1 << (GfxCull value + 3): None (1) gives 0x10, Cw (2) gives 0x20, Ccw (3)
// gives 0x40.
constexpr uint32_t GFXPMISCCAPS_CULLNONE = 0x010;
constexpr uint32_t GFXPMISCCAPS_CULLCW = 0x020;
constexpr uint32_t GFXPMISCCAPS_CULLCCW = 0x040;
constexpr uint32_t GFXPMISCCAPS_COLORWRITEENABLE = 0x080;
constexpr uint32_t GFXPMISCCAPS_CLIPPLANESCALEDPOINTS = 0x100;
constexpr uint32_t GFXPMISCCAPS_CLIPTLVERTS = 0x200;
constexpr uint32_t GFXPMISCCAPS_TSSARGTEMP = 0x400;
constexpr uint32_t GFXPMISCCAPS_BLENDOP = 0x800;

constexpr uint32_t GFXPRASTERCAPS_DITHER = 0x00000001;
constexpr uint32_t GFXPRASTERCAPS_PAT = 0x00000008;
constexpr uint32_t GFXPRASTERCAPS_ZTEST = 0x00000010;
constexpr uint32_t GFXPRASTERCAPS_FOGVERTEX = 0x00000080;
constexpr uint32_t GFXPRASTERCAPS_FOGTABLE = 0x00000100;
constexpr uint32_t GFXPRASTERCAPS_ANTIALIASEDGES = 0x00001000;
constexpr uint32_t GFXPRASTERCAPS_MIPMAPLODBIAS = 0x00002000;
constexpr uint32_t GFXPRASTERCAPS_ZBIAS = 0x00004000;
constexpr uint32_t GFXPRASTERCAPS_ZBUFFERLESSHSR = 0x00008000;
constexpr uint32_t GFXPRASTERCAPS_FOGRANGE = 0x00010000;
constexpr uint32_t GFXPRASTERCAPS_ANISOTROPY = 0x00020000;
constexpr uint32_t GFXPRASTERCAPS_WBUFFER = 0x00040000;
constexpr uint32_t GFXPRASTERCAPS_WFOG = 0x00100000;
constexpr uint32_t GFXPRASTERCAPS_ZFOG = 0x00200000;
constexpr uint32_t GFXPRASTERCAPS_COLORPERSPECTIVE = 0x00400000;
constexpr uint32_t GFXPRASTERCAPS_STRETCHBLTMULTISAMPLE = 0x00800000;

// Each bit is 1 << (GfxCmp value - 1): Never (1) gives 0x01 and Greater (5) gives 0x10, the
// function the device's alpha test uses.
constexpr uint32_t GFXPCMPCAPS_NEVER = 0x01;
constexpr uint32_t GFXPCMPCAPS_LESS = 0x02;
constexpr uint32_t GFXPCMPCAPS_EQUAL = 0x04;
constexpr uint32_t GFXPCMPCAPS_LESSEQUAL = 0x08;
constexpr uint32_t GFXPCMPCAPS_GREATER = 0x10;
constexpr uint32_t GFXPCMPCAPS_NOTEQUAL = 0x20;
constexpr uint32_t GFXPCMPCAPS_GREATEREQUAL = 0x40;
constexpr uint32_t GFXPCMPCAPS_ALWAYS = 0x80;

// The first six bits follow 1 << (GfxBlend value - 1), so SrcAlpha (5) gives 0x10 and InvSrcAlpha
// (6) gives 0x20. The bits from DESTALPHA on have no counterpart in GfxBlend.
constexpr uint32_t GFXPBLENDCAPS_ZERO = 0x0001;
constexpr uint32_t GFXPBLENDCAPS_ONE = 0x0002;
constexpr uint32_t GFXPBLENDCAPS_SRCCOLOR = 0x0004;
constexpr uint32_t GFXPBLENDCAPS_INVSRCCOLOR = 0x0008;
constexpr uint32_t GFXPBLENDCAPS_SRCALPHA = 0x0010;
constexpr uint32_t GFXPBLENDCAPS_INVSRCALPHA = 0x0020;
constexpr uint32_t GFXPBLENDCAPS_DESTALPHA = 0x0040;
constexpr uint32_t GFXPBLENDCAPS_INVDESTALPHA = 0x0080;
constexpr uint32_t GFXPBLENDCAPS_DESTCOLOR = 0x0100;
constexpr uint32_t GFXPBLENDCAPS_INVDESTCOLOR = 0x0200;
constexpr uint32_t GFXPBLENDCAPS_SRCALPHASAT = 0x0400;
constexpr uint32_t GFXPBLENDCAPS_BOTHSRCALPHA = 0x0800;
constexpr uint32_t GFXPBLENDCAPS_BOTHINVSRCALPHA = 0x1000;

constexpr uint32_t GFXPSHADECAPS_COLORGOURAUDRGB = 0x00000008;
constexpr uint32_t GFXPSHADECAPS_SPECULARGOURAUDRGB = 0x00000200;
constexpr uint32_t GFXPSHADECAPS_ALPHAGOURAUDBLEND = 0x00004000;
constexpr uint32_t GFXPSHADECAPS_FOGGOURAUD = 0x00080000;

constexpr uint32_t GFXPTEXTURECAPS_PERSPECTIVE = 0x00000001;
// Limits the caller when set, as SQUAREONLY does, so a cleared bit is the more permissive answer.
// Cube and volume textures have separate power-of-two bits further down.
constexpr uint32_t GFXPTEXTURECAPS_POW2 = 0x00000002;
constexpr uint32_t GFXPTEXTURECAPS_ALPHA = 0x00000004;
constexpr uint32_t GFXPTEXTURECAPS_SQUAREONLY = 0x00000020;
constexpr uint32_t GFXPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE = 0x00000040;
constexpr uint32_t GFXPTEXTURECAPS_ALPHAPALETTE = 0x00000080;
constexpr uint32_t GFXPTEXTURECAPS_NONPOW2CONDITIONAL = 0x00000100;
constexpr uint32_t GFXPTEXTURECAPS_PROJECTED = 0x00000400;
constexpr uint32_t GFXPTEXTURECAPS_CUBEMAP = 0x00000800;
constexpr uint32_t GFXPTEXTURECAPS_VOLUMEMAP = 0x00002000;
constexpr uint32_t GFXPTEXTURECAPS_MIPMAP = 0x00004000;
constexpr uint32_t GFXPTEXTURECAPS_MIPVOLUMEMAP = 0x00008000;
constexpr uint32_t GFXPTEXTURECAPS_MIPCUBEMAP = 0x00010000;
constexpr uint32_t GFXPTEXTURECAPS_CUBEMAP_POW2 = 0x00020000;
constexpr uint32_t GFXPTEXTURECAPS_VOLUMEMAP_POW2 = 0x00040000;

// Three groups in one word, for minification, mip and magnification. Within each, Point (1) is the
// lowest bit and Linear (2) the next: 0x100 and 0x200 here, 0x01000000 and 0x02000000 for
// magnification. GfxTextureFilter::None (0) has no bit, so a shift by value - 1 must not be
// applied to it.
constexpr uint32_t GFXPTFILTERCAPS_MINFPOINT = 0x00000100;
constexpr uint32_t GFXPTFILTERCAPS_MINFLINEAR = 0x00000200;
constexpr uint32_t GFXPTFILTERCAPS_MINFANISOTROPIC = 0x00000400;
constexpr uint32_t GFXPTFILTERCAPS_MIPFPOINT = 0x00010000;
constexpr uint32_t GFXPTFILTERCAPS_MIPFLINEAR = 0x00020000;
constexpr uint32_t GFXPTFILTERCAPS_MAGFPOINT = 0x01000000;
constexpr uint32_t GFXPTFILTERCAPS_MAGFLINEAR = 0x02000000;
constexpr uint32_t GFXPTFILTERCAPS_MAGFANISOTROPIC = 0x04000000;
constexpr uint32_t GFXPTFILTERCAPS_MAGFAFLATCUBIC = 0x08000000;
constexpr uint32_t GFXPTFILTERCAPS_MAGFGAUSSIANCUBIC = 0x10000000;

// The first four bits are 1 << (GfxTextureAddress value - 1), so Clamp (3) gives 0x04.
// INDEPENDENTUV is no addressing mode: it tells that U and V may be set differently.
constexpr uint32_t GFXPTADDRESSCAPS_WRAP = 0x01;
constexpr uint32_t GFXPTADDRESSCAPS_MIRROR = 0x02;
constexpr uint32_t GFXPTADDRESSCAPS_CLAMP = 0x04;
constexpr uint32_t GFXPTADDRESSCAPS_BORDER = 0x08;
constexpr uint32_t GFXPTADDRESSCAPS_INDEPENDENTUV = 0x10;
constexpr uint32_t GFXPTADDRESSCAPS_MIRRORONCE = 0x20;

constexpr uint32_t GFXLINECAPS_TEXTURE = 0x01;
constexpr uint32_t GFXLINECAPS_ZTEST = 0x02;
constexpr uint32_t GFXLINECAPS_BLEND = 0x04;
constexpr uint32_t GFXLINECAPS_ALPHACMP = 0x08;
constexpr uint32_t GFXLINECAPS_FOG = 0x10;

constexpr uint32_t GFXSTENCILCAPS_KEEP = 0x01;
constexpr uint32_t GFXSTENCILCAPS_ZERO = 0x02;
constexpr uint32_t GFXSTENCILCAPS_REPLACE = 0x04;
// The SAT forms stop at the end of the range, while INCR and DECR wrap: in an 8-bit stencil, 255
// stays 255 with INCRSAT and becomes 0 with INCR.
constexpr uint32_t GFXSTENCILCAPS_INCRSAT = 0x08;
constexpr uint32_t GFXSTENCILCAPS_DECRSAT = 0x10;
constexpr uint32_t GFXSTENCILCAPS_INVERT = 0x20;
constexpr uint32_t GFXSTENCILCAPS_INCR = 0x40;
constexpr uint32_t GFXSTENCILCAPS_DECR = 0x80;

// A mask, not a flag: the low 16 bits of FVFCaps hold a number. A value of 0x00080008 reads as 8
// texture coordinate sets plus DONOTSTRIPELEMENTS.
constexpr uint32_t GFXFVFCAPS_TEXCOORDCOUNTMASK = 0x0000FFFF;
constexpr uint32_t GFXFVFCAPS_DONOTSTRIPELEMENTS = 0x00080000;
constexpr uint32_t GFXFVFCAPS_PSIZE = 0x00100000;

// Each of the first four bits is 1 << (GfxTextureOp value - 1). Together they make 0x0F, the
// operations named in the drawing rules of Gfx.h.
constexpr uint32_t GFXTEXOPCAPS_DISABLE = 0x00000001;
constexpr uint32_t GFXTEXOPCAPS_SELECTARG1 = 0x00000002;
constexpr uint32_t GFXTEXOPCAPS_SELECTARG2 = 0x00000004;
constexpr uint32_t GFXTEXOPCAPS_MODULATE = 0x00000008;
constexpr uint32_t GFXTEXOPCAPS_MODULATE2X = 0x00000010;
constexpr uint32_t GFXTEXOPCAPS_MODULATE4X = 0x00000020;
constexpr uint32_t GFXTEXOPCAPS_ADD = 0x00000040;
constexpr uint32_t GFXTEXOPCAPS_ADDSIGNED = 0x00000080;
constexpr uint32_t GFXTEXOPCAPS_ADDSIGNED2X = 0x00000100;
constexpr uint32_t GFXTEXOPCAPS_SUBTRACT = 0x00000200;
constexpr uint32_t GFXTEXOPCAPS_ADDSMOOTH = 0x00000400;
constexpr uint32_t GFXTEXOPCAPS_BLENDDIFFUSEALPHA = 0x00000800;
constexpr uint32_t GFXTEXOPCAPS_BLENDTEXTUREALPHA = 0x00001000;
constexpr uint32_t GFXTEXOPCAPS_BLENDFACTORALPHA = 0x00002000;
constexpr uint32_t GFXTEXOPCAPS_BLENDTEXTUREALPHAPM = 0x00004000;
constexpr uint32_t GFXTEXOPCAPS_BLENDCURRENTALPHA = 0x00008000;
constexpr uint32_t GFXTEXOPCAPS_PREMODULATE = 0x00010000;
constexpr uint32_t GFXTEXOPCAPS_MODULATEALPHA_ADDCOLOR = 0x00020000;
constexpr uint32_t GFXTEXOPCAPS_MODULATECOLOR_ADDALPHA = 0x00040000;
constexpr uint32_t GFXTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR = 0x00080000;
constexpr uint32_t GFXTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA = 0x00100000;
constexpr uint32_t GFXTEXOPCAPS_BUMPENVMAP = 0x00200000;
constexpr uint32_t GFXTEXOPCAPS_BUMPENVMAPLUMINANCE = 0x00400000;
constexpr uint32_t GFXTEXOPCAPS_DOTPRODUCT3 = 0x00800000;
constexpr uint32_t GFXTEXOPCAPS_MULTIPLYADD = 0x01000000;
constexpr uint32_t GFXTEXOPCAPS_LERP = 0x02000000;

// Bit 0x04 is not assigned here, so a flag's value cannot be worked out from its place in the
// list.
constexpr uint32_t GFXVTXPCAPS_TEXGEN = 0x01;
constexpr uint32_t GFXVTXPCAPS_MATERIALSOURCE7 = 0x02;
constexpr uint32_t GFXVTXPCAPS_DIRECTIONALLIGHTS = 0x08;
constexpr uint32_t GFXVTXPCAPS_POSITIONALLIGHTS = 0x10;
constexpr uint32_t GFXVTXPCAPS_LOCALVIEWER = 0x20;
constexpr uint32_t GFXVTXPCAPS_TWEENING = 0x40;
// Reversed sense: set, it reports that the vertex data type UBYTE4 is not supported.
constexpr uint32_t GFXVTXPCAPS_NO_VSDT_UBYTE4 = 0x80;

// ---- Logged names -----------------------------------------------------------------

struct GfxFlagName {
  // A bit in the capability lists, but a plain number for device types, which must be compared for
  // equality: SW is 3, and 3 & 1 would wrongly match HAL too.
  uint32_t value;
  const char* name;  // the full logged name, "D3DDEVCAPS_HWTRANSFORMANDLIGHT"
};

// A view of a pointer and a length that owns nothing; copying it copies no entries.
struct GfxFlagNames {
  const GfxFlagName* items;
  // Bounds the loop over items; at 0, the list for an unknown field name, items must not be read.
  size_t count;
};

// Names of the device types, in the report's order (HAL, REF, SW).
GfxFlagNames gfxDeviceTypeNames();

// The flag names of one flag field of the record, in the report's order, by the
// field's name ("DevCaps", "SrcBlendCaps", ...); an empty list for any other name.
GfxFlagNames gfxCapsFlagNames(const char* fieldName);

} // namespace plat
