/*
 * Turns one sheet row of the manifest into pixels. The sheet's look first picks the flag, logo or
 * skin route, and the style matters just on the skin route. There the sprite kind is settled once
 * for the whole sheet, then each skin gets its own clip and SkinShader, and one switch hands that
 * shader to the painter for its family of kinds. The debugging style bypasses kinds and shaders
 * and draws straight on the canvas.
 */
#include "SheetPainter.h"

#include <algorithm>
#include <string>

#include "Canvas.h"
#include "FlagPainter.h"
#include "BackdropPainter.h"
#include "BlastPainter.h"
#include "CrabPainter.h"
#include "CreaturePainter.h"
#include "DebrisPainter.h"
#include "HudPainter.h"
#include "HenperorPainter.h"
#include "HullPainter.h"
#include "LogoPainter.h"
#include "PanelPainter.h"
#include "PickupPainter.h"
#include "ShotPainter.h"
#include "TitlePainter.h"
#include "SkinShader.h"
#include "SpriteKindTable.h"
#include "SynthRandom.h"
#include "base/StringUtils.h"
#include "gfx/MemoryImageFile.h"

namespace {

uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }
// Each channel moved halfway to white.
uint32_t lighter(uint32_t rgb) {
  uint32_t out = 0;
  // Adding 0x100 rather than 0xFF still stays within a byte: 0 becomes 128, 0x40 becomes 160 and
  // 0xFF stays 255, so no carry reaches the next channel. The top byte is left zero, so the result
  // needs opaque() before drawing.
  for (int shift = 0; shift < 24; shift += 8) out |= (((rgb >> shift & 0xFF) + 0x100) / 2) << shift;
  return out;
}
// Each channel at a quarter.
uint32_t darker(uint32_t rgb) { return (rgb >> 2) & 0x3F3F3Fu; }

// The painter of each kind.
void paintSkin(SpriteKind kind, SkinShader& skin) {
  using K = SpriteKind;
  // There is no default: a kind missing from these cases draws nothing and its skins stay as
  // paint() cleared them. A new kind needs a case here as well as in its painter.
  switch (kind) {
    case K::PlayerHull: case K::PlayerCockpit: case K::PaintFuselage: case K::PaintPods: case K::PaintWing:
    case K::PlayerSpecular: case K::Craft: case K::Saucer: case K::Satellite: case K::Missile:
    case K::GunSatellite: case K::AmmoGauge: case K::SphereShip: case K::Submarine: case K::Fan:
      return HullPainter::paint(kind, skin);
    case K::Creature: case K::Eyes: case K::Wings: case K::Face: case K::BossPart: case K::Tentacle:
    case K::TentacleArm: case K::Astronaut: case K::Jellyfish: case K::IceFigure: case K::Vase:
      return CreaturePainter::paint(kind, skin);
    case K::CrabShell: case K::CrabLimb: case K::CrabClaw: return CrabPainter::paint(kind, skin);
    case K::HenperorBody: case K::HenperorLimbs: case K::HenperorCollar:
      return HenperorPainter::paint(kind, skin);
    // Spark has no case of its own in ShotPainter and takes its default, the streak.
    case K::Bolt: case K::Dot: case K::Beam: case K::Flare: case K::Spark: case K::Arc: case K::Stream:
    case K::NoisyStream:
      return ShotPainter::paint(kind, skin);
    // Ball is PickupPainter's default, so a kind listed here without a case there comes out as a
    // plain ball in the sheet's colour.
    case K::Coin: case K::Food: case K::GiftBox: case K::GiftBow: case K::Atom: case K::Key: case K::Ball:
    case K::Medal: case K::Crystal: case K::AirBubble: case K::CrystalSpike: case K::EggShell:
      return PickupPainter::paint(kind, skin);
    case K::Explosion: case K::Flame: case K::Smoke: case K::Ring: case K::Glow: case K::Band:
      return BlastPainter::paint(kind, skin);
    case K::DebrisNut: case K::DebrisScrew: case K::DebrisPanel: case K::DebrisShard:
      return DebrisPainter::paint(kind, skin);
    case K::Starfield: case K::Nebula: case K::Worldmap: case K::Planet: case K::Terrain: case K::Sky:
    case K::DeepWater: case K::Ramp: case K::RockTrim: case K::IceTrim: case K::Grass:
      return BackdropPainter::paint(kind, skin);
    case K::Panel: case K::Frame: case K::Bubble: case K::Button: case K::Swatch: case K::Bar: case K::Icon:
    case K::Pointer: case K::Crosshair:
      return PanelPainter::paint(kind, skin);
    case K::Hud: case K::HeatGauge: return HudPainter::paint(kind, skin);
    case K::Title: return TitlePainter::paint(skin);
  }
}

} // namespace

void SheetPainter::paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image, Style style) {
  // Cleared before the look is chosen, since the skin routes draw inside the skins' rectangles and
  // leave the gaps between them alone.
  image.clear(nullptr, false);
  switch (sheet.look) {
    case ResourceManifest::SheetLook::Outlined:
      if (style == Style::Outlined) paintOutlined(sheet, image);
      else paintSprites(sheet, image);
      break;
    case ResourceManifest::SheetLook::LanguageFlags: FlagPainter::paint(sheet, image); break;
    case ResourceManifest::SheetLook::Logo: LogoPainter::paint(sheet, image); break;
  }
}

void SheetPainter::paintOutlined(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  Canvas canvas(image);
  for (size_t i = 0; i < sheet.skins.size(); ++i) {
    const ResourceManifest::SkinRow& r = sheet.skins[i];
    canvas.fill(r.left, r.top, r.width, r.height, opaque(sheet.colour));
    canvas.outline(r.left, r.top, r.width, r.height, opaque(lighter(sheet.colour)));
    // The label inside the outline with a gap of one cell, as large as a
    // tenth of the skin's shorter side allows; a skin too small for it has none.
    const std::string label = std::to_string(i);
    // The 2 is the outline's pixel on both sides. With a height of 7, scale 1 needs 2 + 5 + 1 = 8,
    // so the scale drops to 0 and no label is drawn. From 10 pixels up the height always fits, and
    // just a wide label shrinks the scale further.
    int scale = std::max(1, std::min(r.width, r.height) / 10);
    while (scale > 0 && (2 + Canvas::textWidth(label, scale) + scale > r.width || 2 + 5 * scale + scale > r.height)) --scale;
    if (scale > 0) canvas.text(r.left + 1 + scale, r.top + 1 + scale, label, scale, opaque(darker(sheet.colour)));
  }
}

void SheetPainter::paintSprites(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  const std::string name = toUtf8(sheet.name);
  const SpriteKind kind = SpriteKindTable::kindOf(toUtf8(sheet.file), name);
  // A family of sheets ending in A, B, C, ... draws its variants apart.
  const int variant = !name.empty() && name.back() >= 'A' && name.back() <= 'H' ? name.back() - 'A' : 0;
  Canvas canvas(image);
  for (size_t i = 0; i < sheet.skins.size(); ++i) {
    const ResourceManifest::SkinRow& r = sheet.skins[i];
    // An empty skin is skipped but keeps its place: later skins retain their index, and the count
    // below includes it.
    if (r.width <= 0 || r.height <= 0) continue;
    canvas.clip(r.left, r.top, r.width, r.height);
    // Index and count drive animation: in a coin sheet of 8 skins, skin 4 gives cos(pi/2) = 0, so
    // the coin is at its narrowest, 0.12. The hash depends on the sheet's name alone, so renaming
    // a sheet can change its random details.
    SkinShader skin(canvas, r, int(i), int(sheet.skins.size()), sheet.colour, SynthRandom::hash(name));
    // Must be set before paintSkin. A name ending in C gives 2; one without a final A to H gives
    // 0, the same as A.
    skin.variant = variant;
    paintSkin(kind, skin);
  }
  canvas.unclip();
}
