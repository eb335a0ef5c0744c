/*
 * Builds a ship's picture from stacked layers that show the same frame of different sheets.
 * loadLayerSkins and applyPaintJobs choose the sheets, setBank picks the frame from bank and
 * heading, and updateXform lays the layers on the model's transform. tick places the main exhaust
 * and the side flames through that same transform, so it must be up to date by then. Packets carry
 * colours and paint job numbers, from which netPostReplicate finds the sheets again.
 */
#include "ship/SpaceshipModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "ship/ShipSurroundings.h"

namespace {

constexpr float kModelPi = std::numbers::pi_v<float>;

// Paint-job sheets by index 1 to 4; D has no pods.
constexpr std::array<const char16_t*, 4> kFuselageSheets = {
    u"spaceshipClassicPaintjobFuselageA", u"spaceshipClassicPaintjobFuselageB", u"spaceshipClassicPaintjobFuselageC",
    u"spaceshipClassicPaintjobFuselageD"};
constexpr std::array<const char16_t*, 4> kPodsSheets = {
    u"spaceshipClassicPaintjobPodsA", u"spaceshipClassicPaintjobPodsB", u"spaceshipClassicPaintjobPodsC", nullptr};
constexpr std::array<const char16_t*, 4> kWingSheets = {
    u"spaceshipClassicPaintjobWingA", u"spaceshipClassicPaintjobWingB", u"spaceshipClassicPaintjobWingC",
    u"spaceshipClassicPaintjobWingD"};

// A number outside 1 to 4, which a packet may bring, gives no name and so an unpainted layer; 0
// works as no paint job.
const char16_t* paintSheetName(const std::array<const char16_t*, 4>& names, int32_t index) {
  return index >= 1 && index <= 4 ? names[size_t(index - 1)] : nullptr;
}

Skin* frameOf(const Texture* sheet, int32_t i) { return sheet ? sheet->skins[size_t(i)] : nullptr; }

} // namespace

SpaceshipModel::SpaceshipModel() {
  for (Renderable* layer : {&sideFlame1, &sideFlame2, &plainLayer, &cockpitLayer, &fuselagePaintLayer, &podsPaintLayer,
                            &wingPaintLayer, &specularLayer1, &specularLayer2})
    layer->bDecoration = true;
  Skin* flame = static_cast<Skin*>(qel->pResourceManager->find(true, u"exhaustSpaceship:0"));
  sideFlame1.setSkin(flame);
  sideFlame2.setSkin(flame);
  // Must come before setBank, which reads the frame count from plainSheet.
  loadLayerSkins();
  setBank(0.0f, 0);
}

SpaceshipModel::~SpaceshipModel() = default;

// Ends fatally on a sheet with fewer frames than plainSheet, so that setBank can use one frame
// index for every sheet.
Texture* SpaceshipModel::layerSheet(const char16_t* name) const {
  auto* sheet = static_cast<Texture*>(qel->pResourceManager->find(true, name));
  // A sheet shorter than the hull's would be read past its frames.
  if (plainSheet && sheet->skins.size() < plainSheet->skins.size())
    QEL_FATAL(u"Could not find resource '%s'.", UString(name));
  return sheet;
}

void SpaceshipModel::loadLayerSkins() {
  displayStyle = 1;
  // Cleared so that layerSheet does not measure the new hull sheet against an old one. The hull
  // has to load first, as the sheets after it are checked against its frame count.
  plainSheet = nullptr;
  plainSheet = layerSheet(u"spaceshipClassicPlain");
  cockpitSheet = layerSheet(u"spaceshipClassicCockpit");
  specularSheet = layerSheet(u"spaceshipClassicSpecular");
}

void SpaceshipModel::setPaintColours(UColor c1, UColor c2, UColor c3, UColor c4, UColor c5, UColor c6, UColor c7,
                                     UColor c8, UColor c9) {
  plainLayer.color = c1;
  cockpitLayer.color = c2;
  fuselagePaintLayer.color = c3;
  podsPaintLayer.color = c4;
  wingPaintLayer.color = c5;
  specularLayer1.color = c6;
  specularLayer2.color = c7;
  // Halves the alpha byte and keeps the colour: 0xFF becomes 0x7F.
  const UColor halfAlpha = ((c8 >> 25) << 24) | (c8 & 0x00FFFFFFu);
  sideFlame1.color = halfAlpha;
  sideFlame2.color = halfAlpha;
  exhaust.setColour(c8, c9);
}

// Only the sheets change here; the layers go on showing their old frames until the next setBank.
void SpaceshipModel::applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) {
  fuselagePaintJob = fuselage;
  podsPaintJob = pods;
  wingPaintJob = wing;
  auto sheetOf = [this](const std::array<const char16_t*, 4>& names, int32_t index) -> Texture* {
    const char16_t* name = paintSheetName(names, index);
    return name ? layerSheet(name) : nullptr;
  };
  fuselagePaintSheet = sheetOf(kFuselageSheets, fuselage);
  podsPaintSheet = sheetOf(kPodsSheets, pods);
  wingPaintSheet = sheetOf(kWingSheets, wing);
}

// Mode 0 mixes heading and bank, mode 1 takes the bank alone, mode 2 the heading alone, and
// another mode gives frame 0. With 32 frames in mode 0, heading 0 and bank 0 give q = 0.25 and
// frame 8; full bank gives 0.5 and frame 16.
void SpaceshipModel::setBank(float bank, int32_t frameMode) {
  bankInput = std::clamp(bank, -1.0f, 1.0f);
  const int32_t n = int32_t(plainSheet->skins.size());
  const float rz = rotation.z;
  float q = 0.0f;
  switch (frameMode) {
    case 0: q = 0.5f - 0.25f * std::cos(rz) + 0.25f * bankInput; break;
    case 1: q = (bankInput + 1.0f) * 0.5f; break;
    case 2: q = (1.0f - std::cos(rz)) * 0.5f; break;
    default: break;
  }
  int32_t i = int32_t(q * float(n));
  // Taken before the index is clamped, so that q = 1 gives a frameBank of exactly 1 although the
  // frame shown is n - 1. Frame 8 of 32 gives -0.5.
  frameBank = 2.0f * std::clamp(float(i) / float(n), 0.0f, 1.0f) - 1.0f;
  i = std::clamp(i, 0, n - 1);
  plainLayer.setSkin(frameOf(plainSheet, i));
  cockpitLayer.setSkin(frameOf(cockpitSheet, i));
  fuselagePaintLayer.setSkin(frameOf(fuselagePaintSheet, i));
  podsPaintLayer.setSkin(frameOf(podsPaintSheet, i));
  wingPaintLayer.setSkin(frameOf(wingPaintSheet, i));
  specularLayer1.setSkin(frameOf(specularSheet, i));
  specularLayer2.setSkin(frameOf(specularSheet, i));
}

void SpaceshipModel::updateXform() {
  Renderable::updateXform();
  for (Renderable* layer : {&plainLayer, &cockpitLayer, &fuselagePaintLayer, &podsPaintLayer, &wingPaintLayer,
                            &specularLayer1, &specularLayer2})
    layer->setPostXform(xform);
}

void SpaceshipModel::tick(double time, double delta) {
  exhaust.position = local2world(V3(-14.0f, 0.0f, 0.0f));
  exhaust.updateXform();
  exhaust.rotation.z = rotation.z;
  exhaust.updateXform();
  exhaust.tick(time, delta);
  if (displayStyle != 1 || EffectHooks::detail() < 1) return;
  // The side flames slide along an ellipse 25 units behind the centre, 8 by 28 in radius, as the
  // shown frame rolls. At frameBank -1, k is 0 and the first sits near (-29.7, 22.7), the second
  // near (-17, -3.1); at frameBank 1 they are near (-17, 1.3) and (-30.1, -21.6). Using frameBank
  // and not bankInput ties them to the frame that is drawn.
  const float k = (frameBank + 1.0f) * 0.5f * 1.37f * (kModelPi / 2.0f);
  const float a1 = 0.62831855f - k + kModelPi / 2.0f;
  const float a2 = 1.4608406f - k - kModelPi / 2.0f;
  // The flames are as long as the bank is strong: level flight gives length 0.
  const float sx = std::fabs(bankInput);
  for (auto [flame, a] : {std::pair{&sideFlame1, a1}, std::pair{&sideFlame2, a2}}) {
    flame->position = local2world(V3(8.0f * std::cos(a) - 25.0f, 28.0f * std::sin(a), 0.0f));
    flame->rotation = exhaust.rotation;
    flame->scale = V3(sx, 0.1f, 1.0f);
    flame->updateXform();
  }
}

void SpaceshipModel::render() {
  exhaust.render();
  if (displayStyle == 1 && EffectHooks::detail() >= 1 && !ShipSurroundings::sceneryIsWater()) {
    sideFlame1.render();
    sideFlame2.render();
  }
  // The order is the stacking: the paint covers the first specular layer, and the second lies over
  // the paint.
  for (Renderable* layer : {&plainLayer, &cockpitLayer, &specularLayer1, &fuselagePaintLayer, &podsPaintLayer,
                            &wingPaintLayer, &specularLayer2})
    layer->render();
}

void SpaceshipModel::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  // This order is the packet's layout, so both ends must share it; it is not the drawing order in
  // render.
  for (Renderable* layer : {&plainLayer, &cockpitLayer, &fuselagePaintLayer, &podsPaintLayer, &wingPaintLayer,
                            &specularLayer1, &specularLayer2, &sideFlame1, &sideFlame2})
    packet.doU32(&layer->color);
  packet.doVarInt(&fuselagePaintJob);
  packet.doVarInt(&podsPaintJob);
  packet.doVarInt(&wingPaintJob);
  exhaust.netSerializeState(packet);
}

void SpaceshipModel::netPostReplicate() { applyPaintJobs(fuselagePaintJob, podsPaintJob, wingPaintJob); }
