/*
 * Edits the current profile's ship colours and paint jobs, with a live preview in the middle. Part
 * buttons on the left decide which swatches fill the grid on the right; each swatch is handed the
 * address of a profile field and the value it stands for, so there is no separate apply step. Each
 * tick handles the buttons, repaints the preview from the profile and only then ticks the widgets.
 * Old swatches are thus released before that pass and not during it.
 */
#include "menus/ContextCustomization.h"

#include <cmath>

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "menus/CustomizationSwatch.h"
#include "menus/MenuButton.h"
#include "menus/ShipPreviewSwatch.h"
#include "object/InterpolatedValue.h"
#include "ship/SpaceshipModel.h"
#include "world/ColourSet.h"
#include "world/GameServices.h"
#include "world/ProfileData.h"
#include "world/SpaceshipCustomizationData.h"

namespace {

struct Rgb {
  float r, g, b;
};

// Clamps each channel to 0..1 and truncates, so 0.5 becomes 127; the result is opaque, with red in
// the high colour byte.
uint32_t colourOf(const Rgb& c) {
  const auto byte = [](float v) { return uint32_t(255.0f * std::fmin(std::fmax(v, 0.0f), 1.0f)); };
  return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Two runs of six, the row length of the choice grid; addHuePalette indexes them as group * 6 + k.
constexpr Rgb kHues[12] = {{1, 0, 0},    {1, 0, 0.5f}, {1, 0, 1},    {0.5f, 0, 1}, {0, 0, 1},    {0, 0.5f, 1},
                           {0, 1, 1},    {0, 1, 0.5f}, {0, 1, 0},    {0.5f, 1, 0}, {1, 1, 0},    {1, 0.5f, 0}};

constexpr Rgb kBrightHues[24] = {
    {1, 0, 0},     {1, 0, 0.25f}, {1, 0, 0.5f},  {1, 0, 0.75f}, {1, 0, 1},     {0.75f, 0, 1}, {0.5f, 0, 1},  {0.25f, 0, 1},
    {0, 0, 1},     {0, 0.25f, 1}, {0, 0.5f, 1},  {0, 0.75f, 1}, {0, 1, 1},     {0, 1, 0.75f}, {0, 1, 0.5f},  {0, 1, 0.25f},
    {0, 1, 0},     {0.25f, 1, 0}, {0.5f, 1, 0},  {0.75f, 1, 0}, {1, 1, 0},     {1, 0.75f, 0}, {1, 0.5f, 0},  {1, 0.25f, 0}};

const char16_t* const kFuselageJobs[] = {u"spaceshipClassicPaintjobFuselageA", u"spaceshipClassicPaintjobFuselageB",
                                         u"spaceshipClassicPaintjobFuselageC", u"spaceshipClassicPaintjobFuselageD"};
const char16_t* const kPodsJobs[] = {u"spaceshipClassicPaintjobPodsA", u"spaceshipClassicPaintjobPodsB",
                                     u"spaceshipClassicPaintjobPodsC"};
const char16_t* const kWingJobs[] = {u"spaceshipClassicPaintjobWingA", u"spaceshipClassicPaintjobWingB",
                                     u"spaceshipClassicPaintjobWingC", u"spaceshipClassicPaintjobWingD"};

// The unlockables that open the locked parts.
constexpr int32_t kUnlockFuselage = 5;
constexpr int32_t kUnlockPods = 6;
constexpr int32_t kUnlockWing = 7;
constexpr int32_t kUnlockDensity = 8;
constexpr int32_t kUnlockShininess = 9;

// Lets swatches, which write through uint32_t pointers, also address the signed level and paint
// job fields. The language allows such access between the signed and unsigned forms of one type.
uint32_t* word(int32_t& field) { return reinterpret_cast<uint32_t*>(&field); }

Texture* sheet(const char16_t* name) { return static_cast<Texture*>(qel->pResourceManager->find(true, name)); }

// Tests the enabled flag and not the purchase, so a part that was bought but switched off in the
// shop counts as locked.
bool unlocked(int32_t index) { return GameServices::get().currentProfile().unlockableEnabled[index] != 0; }

} // namespace

int32_t ContextCustomization::halfWidth() const { return kLogicalScreenWidth / 2 + itemSpacing / 2 - marginX; }

ContextCustomization::ContextCustomization() : ContextMenuPage(u"CUSTOMIZATIONTITLE") {
  const float s = float(itemSpacing), h = float(layoutHalfHeight), W = float(halfWidth());
  defaultButton = new MenuButton(V3(0.0f, -h, 0.0f), text(u"CUSTOMIZATIONDEFAULT"), UString());
  defaultButton->setWidth(160);
  defaultButton->confirmText = text(u"CONFIRM");
  addItem(defaultButton);
  addBackButton();

  previewShip = new SpaceshipModel();
  previewShip->loadLayerSkins();
  previewShip->setExhaustThrust(32.0f, 1.0f);
  previewShip->rotation.z = InterpolatedValue::HALF_PI;
  previewShip->setPosition(0.0f, 0.0f, 0.0f);
  previewShip->updateXform();
  addChild(previewShip);

  // Each row names the member that receives the button, its text key, its grid place and the
  // unlockable it needs, with -1 for none.
  const struct {
    MenuButton** button;
    const char16_t* key;
    int32_t column;
    int32_t row;
    int32_t lock;
  } parts[] = {
      {&baseButton, u"CUSTOMIZATIONBODYCOLOR", 0, 0, -1},
      {&cockpitButton, u"CUSTOMIZATIONCOCKPITCOLOR", 1, 0, -1},
      {&exhaustOuterButton, u"CUSTOMIZATIONEXHAUSTCOLOR1", 0, 1, -1},
      {&exhaustInnerButton, u"CUSTOMIZATIONEXHAUSTCOLOR2", 1, 1, -1},
      {&fuselageButton, u"CUSTOMIZATIONFUSELAGECOLOR", 0, 2, kUnlockFuselage},
      {&fuselagePaintJobButton, u"CUSTOMIZATIONFUSELAGEPAINTJOB", 1, 2, kUnlockFuselage},
      {&podsButton, u"CUSTOMIZATIONPODSCOLOR", 0, 3, kUnlockPods},
      {&podsPaintJobButton, u"CUSTOMIZATIONPODSPAINTJOB", 1, 3, kUnlockPods},
      {&wingButton, u"CUSTOMIZATIONWINGCOLOR", 0, 4, kUnlockWing},
      {&wingPaintJobButton, u"CUSTOMIZATIONWINGPAINTJOB", 1, 4, kUnlockWing},
      {&densityButton, u"CUSTOMIZATIONPAINTOPACITY", 0, 5, kUnlockDensity},
      {&specularButton, u"CUSTOMIZATIONSPECULAR", 1, 5, kUnlockShininess},
  };
  const float top = float(int32_t(2.5f * s));
  for (const auto& part : parts) {
    // The prefix is the same character as ColorSwatch::GLYPH_LOCK. It is only a mark: the button
    // still works and shows its choices as locked swatches. It is decided here once, when the page
    // is built.
    const UString prefix = part.lock >= 0 && !unlocked(part.lock) ? UString(u"\u000E ") : UString();
    // Centres at 80 and 240 from the left edge with a width of 160 make the two columns touch.
    const V3 at((part.column == 0 ? 80.0f : 240.0f) - W, top - s * float(part.row), 0.0f);
    auto* button = new MenuButton(at, formatString(u"%s%s", prefix, text(part.key)), UString());
    button->setWidth(160);
    addItem(button);
    *part.button = button;
  }

  // A separate parent for the swatches lets clearChoices release them without touching the buttons
  // or the ship.
  choices = new QelBase();
  addChild(choices);
  clearChoices();
}

ContextCustomization::~ContextCustomization() = default;

void ContextCustomization::clearChoices() {
  choices->releaseChildren();
  // The first of six columns: the sixth centre lies 24 inside the right edge, half a swatch's
  // width of 48, so the grid ends flush with it. Every palette must start from this cursor.
  choiceX = halfWidth() - 5 * itemSpacing - 24;
  choiceY = int32_t(2.5f * float(itemSpacing));
}

void ContextCustomization::addChoice(ColorSwatch* swatch) {
  const V3 at(float(choiceX), float(choiceY), 0.0f);
  // Swatches are constructed at the origin and get their place here. The glow has a transform of
  // its own and has to be moved along with it.
  swatch->setPosition(at.x, at.y, at.z);
  swatch->glow.setPosition(at.x, at.y, at.z);
  swatch->updateXform();
  swatch->glow.updateXform();
  choices->addChild(swatch);
  addItemEntry(swatch);
  choiceX += itemSpacing;
  // Wraps after the sixth swatch, as the next centre would pass the right edge.
  if (choiceX > halfWidth()) {
    choiceY -= itemSpacing;
    choiceX = halfWidth() - 5 * itemSpacing - 24;
  }
}

void ContextCustomization::addHuePalette(uint32_t* target, bool bEnabled) {
  for (int group = 0; group < 2; ++group) {
    for (int shade = 0; shade < 3; ++shade) {
      for (int k = 0; k < 6; ++k) {
        Rgb c = kHues[group * 6 + k];
        // The three shades are half brightness, the plain hue and halfway to white: a channel of
        // 0.5 becomes 0.25, 0.5 and 0.75. With two groups of six hues this makes 36 swatches in
        // six rows.
        for (float* v : {&c.r, &c.g, &c.b}) *v = shade == 0 ? *v * 0.5f : shade == 2 ? *v * 0.5f + 0.5f : *v;
        addChoice(new CustomizationSwatch(bEnabled, target, colourOf(c)));
      }
    }
  }
}

void ContextCustomization::addBrightHues(uint32_t* target) {
  for (const Rgb& c : kBrightHues) addChoice(new CustomizationSwatch(true, target, colourOf(c)));
}

void ContextCustomization::addGreyRamp(uint32_t* target, uint32_t from, uint32_t to, bool bEnabled) {
  // Six steps fill one grid row, both ends included. Each byte is interpolated on its own, alpha
  // too: from 0x20 to 0xC0 a channel runs 32, 64, 96, 128, 160, 192.
  for (int i = 0; i <= 5; ++i) {
    const float t = float(i) / 5.0f;
    uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const float a = float((from >> shift) & 0xFFu), b = float((to >> shift) & 0xFFu);
      colour |= uint32_t((b - a) * t + a) << shift;
    }
    addChoice(new CustomizationSwatch(bEnabled, target, colour));
  }
}

void ContextCustomization::addGreySteps(int32_t* target, bool bEnabled) {
  for (int i = 0; i <= SpaceshipCustomizationData::kMaxLevel; ++i) {
    const uint32_t grey = uint32_t(float(i) / 4.0f * 255.0f);
    // The value stored is the level i, not a colour, so the swatch's grey is set separately below:
    // level 2 shows as 127.
    auto* swatch = new CustomizationSwatch(bEnabled, word(*target), uint32_t(i));
    swatch->color = 0xFF000000u | grey << 16 | grey << 8 | grey;
    addChoice(swatch);
  }
}

void ContextCustomization::addPaintJobPreviews(int32_t* target, const char16_t* const* paintSheets, int32_t count,
                                               bool bEnabled) {
  Texture* plain = sheet(u"spaceshipClassicPlain");
  // Value 0 is the plain ship without a sheet, and value n uses paintSheets[n - 1]. Four sheets
  // thus give five swatches, and count must not exceed the length of the array.
  for (int32_t value = 0; value <= count; ++value)
    addChoice(new ShipPreviewSwatch(bEnabled, word(*target), uint32_t(value), plain,
                                    value == 0 ? nullptr : sheet(paintSheets[value - 1])));
}

void ContextCustomization::tickContents(double time, double delta) {
  SpaceshipCustomizationData& d = GameServices::get().currentProfile().customization;
  constexpr uint32_t kGreyFrom = 0xFF202020u, kGreyTo = 0xFFC0C0C0u;
  if (takeActivation(defaultButton)) d.setDefaults();
  // Empties the grid only when the button was activated, so the palette added next starts at the
  // top left and the old choices stay until then.
  const auto pressed = [this](MenuButton* button) {
    if (!takeActivation(button)) return false;
    clearChoices();
    return true;
  };
  if (pressed(baseButton)) {
    addHuePalette(&d.baseColour, true);
    addGreyRamp(&d.baseColour, kGreyFrom, kGreyTo, true);
  }
  if (pressed(cockpitButton)) {
    addBrightHues(&d.cockpitColour);
    addGreyRamp(&d.cockpitColour, kGreyFrom, kGreyTo, true);
  }
  // The lock is looked up again at each press, and it decides whether the new swatches can be
  // chosen.
  if (pressed(fuselagePaintJobButton)) addPaintJobPreviews(&d.fuselagePaintJob, kFuselageJobs, 4, unlocked(kUnlockFuselage));
  if (pressed(fuselageButton)) {
    addHuePalette(&d.fuselageColour, unlocked(kUnlockFuselage));
    addGreyRamp(&d.fuselageColour, kGreyFrom, kGreyTo, unlocked(kUnlockFuselage));
  }
  if (pressed(podsPaintJobButton)) addPaintJobPreviews(&d.podsPaintJob, kPodsJobs, 3, unlocked(kUnlockPods));
  if (pressed(podsButton)) {
    addHuePalette(&d.podsColour, unlocked(kUnlockPods));
    addGreyRamp(&d.podsColour, kGreyFrom, kGreyTo, unlocked(kUnlockPods));
  }
  if (pressed(wingPaintJobButton)) addPaintJobPreviews(&d.wingPaintJob, kWingJobs, 4, unlocked(kUnlockWing));
  if (pressed(wingButton)) {
    addHuePalette(&d.wingColour, unlocked(kUnlockWing));
    addGreyRamp(&d.wingColour, kGreyFrom, kGreyTo, unlocked(kUnlockWing));
  }
  if (pressed(specularButton)) addGreySteps(&d.shininess, unlocked(kUnlockShininess));
  if (pressed(densityButton)) addGreySteps(&d.paintDensity, unlocked(kUnlockDensity));
  if (pressed(exhaustOuterButton)) addBrightHues(&d.engineOuterColour);
  if (pressed(exhaustInnerButton)) {
    addBrightHues(&d.engineInnerColour);
    // Black and white follow the 24 bright hues, which fill four rows, and so begin a fifth.
    addChoice(new CustomizationSwatch(true, &d.engineInnerColour, 0xFF000000u));
    addChoice(new CustomizationSwatch(true, &d.engineInnerColour, 0xFFFFFFFFu));
  }

  // A triangle wave with a period of 4 in time: the bank is -1 at 0, 0 at 1, 1 at 2 and 0 again at
  // 3, swinging without a jump.
  double p = time * 0.25 - std::floor(time * 0.25);
  if (p >= 0.5) p = 1.0 - p;
  previewShip->setBank(float(4.0 * p - 1.0), 1);
  // Rebuilt from the profile on each tick, so the ship also follows a reset to the defaults. Words
  // 2, 4 and 6 are paint job numbers and go to applyPaintJobs; the others passed here are colours,
  // in the order the model's parameters need and not in index order.
  ColourSet set;
  set.fromPlayer(d);
  const uint32_t* w = set.words;
  previewShip->setPaintColours(w[0], w[1], w[3], w[5], w[7], w[10], w[11], w[8], w[9]);
  previewShip->applyPaintJobs(int32_t(w[2]), int32_t(w[4]), int32_t(w[6]));

  // Swatches tick in here, after the preview was painted, so a new choice appears on the ship in
  // the next tick.
  ContextMenuPage::tickContents(time, delta);
}
