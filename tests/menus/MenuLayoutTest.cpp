// Every menu page laid out with the generated fonts, with the mouse and with
// touch input: each text that a page draws, with the pointer off every widget
// and over each widget in turn (its hint shows), measured by its glyphs' ink,
// must stay on the logical screen, inside the frame that holds the point it
// was placed at, off every other frame, clear of every other text and of the
// page's title, and on the backdrop read at 4.5:1 (3:1 in the half-clear
// disabled look); the hints and the speech at least as large as the buttons'
// captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/FontSymbol.h"
#include "fonts/TextDrawListener.h"
#include "fonts/TextLabel.h"
#include "gfx/Camera.h"
#include "gfx/FrameSkin.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "input/QelInput.h"
#include "menus/ContextCareerHub.h"
#include "menus/ContextCareerMedals.h"
#include "menus/ContextCareerStatistics.h"
#include "menus/ContextCareerUnlockables.h"
#include "menus/ContextCustomization.h"
#include "menus/ContextFlyMission.h"
#include "menus/ContextHelp.h"
#include "menus/ContextKeyCapture.h"
#include "menus/ContextMenu.h"
#include "menus/ContextMenuPage.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuFixture.h"
#include "menus/MenuItem.h"
#include "object/ChildIterator.h"
#include "overlays/SpeechBubble.h"
#include "plat/Gfx.h"
#include "session/ContextAdvancedGraphics.h"
#include "session/ContextControls.h"
#include "session/ContextEnterName.h"
#include "session/ContextGameMainMenu.h"
#include "session/ContextGameplayOptions.h"
#include "session/ContextGraphicsOptions.h"
#include "session/ContextHighScoreOptions.h"
#include "session/ContextHighScores.h"
#include "session/ContextKeyboardControls.h"
#include "session/ContextKeyboardControls2.h"
#include "session/ContextKeyboardOptions.h"
#include "session/ContextOptions.h"
#include "session/ContextPlayers.h"
#include "session/ContextSoundOptions.h"
#include "session/ContextTouchControls.h"
#include "session/Global.h"
#include "world/ProfileData.h"
#include "world/QelObjectRef.h"

// The generator's measure of how a text colour reads on what lies beneath.
#include "datagen/SkinContrast.h"

namespace MenuLayoutTest {

namespace {

// Where a glyph has ink: columns and rows of the glyph skin, in its units,
// from its top-left corner (rows count downwards).
struct Ink {
  bool bAny = false;
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The glyphs read so far, by their skins.
using InkCache = std::map<const Skin*, Ink>;

// The ink of a glyph skin, read from its texture's texels.
Ink inkOf(const Skin* glyph, InkCache& known) {
  if (auto found = known.find(glyph); found != known.end()) return found->second;
  Ink ink;
  const auto* quad = dynamic_cast<const Quad*>(glyph);
  plat::GfxSurfaceDesc desc;
  plat::GfxLockedRect locked;
  if (quad && quad->pTexture) quad->pTexture->ensureCreated();
  if (!quad || !quad->pTexture || !quad->pTexture->dxTexture ||
      quad->pTexture->dxTexture->getLevelDesc(0, desc) != plat::GFX_OK ||
      quad->pTexture->dxTexture->lockRect(0, locked, nullptr, plat::GFXLOCK_READONLY) != plat::GFX_OK) {
    ADD_FAILURE() << "a glyph without readable texels";
    return ink;
  }
  const TexRect& r = quad->texRect;
  const int c0 = int(std::lround(r.u0 * float(desc.width))), c1 = int(std::lround(r.u1 * float(desc.width)));
  const int r0 = int(std::lround(r.v0 * float(desc.height))), r1 = int(std::lround(r.v1 * float(desc.height)));
  const float sx = glyph->width / float(std::max(1, c1 - c0)), sy = glyph->height / float(std::max(1, r1 - r0));
  for (int y = r0; y < r1; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const char*>(locked.bits) + ptrdiff_t(y) * locked.pitch);
    for (int x = c0; x < c1; ++x) {
      if ((row[x] >> 24) == 0) continue;
      const float gx = float(x - c0) * sx, gy = float(y - r0) * sy;
      if (!ink.bAny) ink = Ink{true, gx, gx + sx, gy, gy + sy};
      ink.left = std::min(ink.left, gx), ink.right = std::max(ink.right, gx + sx);
      ink.top = std::min(ink.top, gy), ink.bottom = std::max(ink.bottom, gy + sy);
    }
  }
  quad->pTexture->dxTexture->unlockRect(0);
  return known[glyph] = ink;
}

// A text as drawn: what it says, its colour, where it was placed and the
// world rectangle of its letters' ink (of its cells for a system font's text).
struct PlacedText {
  std::string text;
  UColor colour;
  V3 anchor;
  float left, bottom, right, top;
  // The height of its cells from the top of the capitals down: its size.
  float size;
  // Drawn by a screen inside the page (a strip seen through a camera of its own).
  bool bInChildScreen = false;
};

// How far a point of the screen inside the page moves to be seen in the
// page's world: the difference of the two cameras' places across the view.
V3 childScreenShift(const Context* page, const Context* child) {
  if (!page || !child || child == page || !page->camera || !child->camera) return V3(0, 0, 0);
  return V3(page->camera->eye.x - child->camera->eye.x, page->camera->eye.y - child->camera->eye.y, 0);
}

class TextCollector : public TextDrawListener {
 public:
  TextCollector(InkCache& inks, const Context* page) : inks(inks), page(page) { pListener = this; }
  void onTextDrawn(const DrawnText& t) override {
    // Shadows are black; they follow their texts. Clear texts are not seen.
    if ((t.colour & 0xFFFFFFu) == 0 || (t.colour >> 24) == 0) return;
    const Context* screen = qel->pCurrentContext;
    const V3 shift = childScreenShift(page, screen);
    PlacedText cells{toUtf8(t.text), t.colour, t.anchor + shift, t.left + shift.x, t.bottom + shift.y,
                     t.right + shift.x, t.top + shift.y, t.top - t.bottom, screen && screen != page};
    // A system font's text has a pixel clear of ink at either end.
    if (!t.font) cells.left += 1, cells.right -= 1;
    drawn.push_back({t.text, t.font, t.pen, cells, shift});
  }
  // The texts drawn, each glyph's ink taken from its texels (once the frame
  // has been drawn, so that every page is loaded).
  std::vector<PlacedText> texts() const {
    std::vector<PlacedText> placed;
    for (const Drawn& d : drawn) {
      PlacedText p = d.cells;
      if (d.font) {
        bool bAny = false;
        float x = 0;
        auto* font = const_cast<FontQuad*>(d.font);
        for (const char16_t c : d.text) {
          const FontSymbol& sym = *font->getSymbol(c);
          if (sym.pBaseQuad) {
            const Ink ink = inkOf(sym.pBaseQuad, inks);
            if (ink.bAny)
              for (const V3& corner : {V3(x + ink.left, -ink.top, 0), V3(x + ink.right, -ink.bottom, 0)}) {
                const V3 w = transformCoord(corner, d.pen) + d.shift;
                if (!bAny) p.left = p.right = w.x, p.bottom = p.top = w.y, bAny = true;
                p.left = std::min(p.left, w.x), p.right = std::max(p.right, w.x);
                p.bottom = std::min(p.bottom, w.y), p.top = std::max(p.top, w.y);
              }
          }
          x += float(font->getAdvance(sym, true));
        }
        if (!bAny) continue;  // spaces only
      }
      placed.push_back(p);
    }
    return placed;
  }

 private:
  struct Drawn {
    UString text;
    const FontQuad* font;
    Matrix4 pen;
    PlacedText cells;
    V3 shift;
  };
  std::vector<Drawn> drawn;
  InkCache& inks;
  const Context* page;
};

// A rectangle of the world (y up).
struct Rect {
  float left, bottom, right, top;
  bool holds(const V3& p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool contains(const Rect& r) const {
    return r.left >= left && r.right <= right && r.bottom >= bottom && r.top <= top;
  }
  float area() const { return (right - left) * (top - bottom); }
  Rect grown(float by) const { return {left - by, bottom - by, right + by, top + by}; }
};

// Half a unit of slack: the glyphs are placed on whole units.
constexpr float kSlack = 0.5f;
// Nothing comes nearer than this to a page's title.
constexpr float kTitleClearance = 10.0f;

Rect rectOf(const PlacedText& t) { return {t.left, t.bottom, t.right, t.top}; }

bool meet(const Rect& a, const Rect& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
         std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

std::string describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.0f, %.0f] x [%.0f, %.0f]", r.left, r.right, r.bottom, r.top);
  return text;
}

// A text in quotes, its control codes (the fonts' symbols) as "\xN".
std::string quoted(const std::string& text) {
  std::string name;
  for (char c : text) name += (unsigned char)c < 32 ? "\\x" + std::to_string(int(c)) : std::string(1, c);
  return "\"" + name + "\"";
}

std::string describe(const PlacedText& t) { return quoted(t.text) + " " + describe(rectOf(t)); }

// The frames of every shown widget under the node, in the page's world.
void collectFrames(QelBase* node, std::vector<Rect>& frames, const Context* page, V3 shift = V3(0, 0, 0)) {
  for (ChildIterator it(node); !it.bAtEnd; it.step()) {
    auto* child = it.get<QelBase>();
    if (child->bHidden) continue;
    if (auto* screen = dynamic_cast<Context*>(child)) {
      collectFrames(child, frames, page, childScreenShift(page, screen));
      continue;
    }
    if (auto* r = dynamic_cast<Renderable*>(child); r && !r->bNoRender)
      if (auto* frame = dynamic_cast<FrameSkin*>(r->pSkin)) {
        r->updateXform();
        const float w = frame->width / 2, h = frame->height / 2;
        Rect b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const V3& c : {V3(-w, -h, 0), V3(w, -h, 0), V3(-w, h, 0), V3(w, h, 0)}) {
          const V3 p = transformCoord(c, r->xform) + shift;
          b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
          b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
        }
        frames.push_back(b);
      }
    collectFrames(child, frames, page, shift);
  }
}

// A picture of the logical screen, one pixel a unit, top row first.
struct Picture {
  std::vector<uint32_t> pixels;
  // The mean colour (0xFFRRGGBB) of the pixels under the rectangle.
  uint32_t meanUnder(const Rect& r) const {
    const int hw = kLogicalScreenWidth / 2, hh = kLogicalScreenHeight / 2;
    const int x0 = std::clamp(int(std::floor(r.left)) + hw, 0, kLogicalScreenWidth - 1);
    const int x1 = std::clamp(int(std::ceil(r.right)) + hw, x0 + 1, kLogicalScreenWidth);
    const int y0 = std::clamp(hh - int(std::ceil(r.top)), 0, kLogicalScreenHeight - 1);
    const int y1 = std::clamp(hh - int(std::floor(r.bottom)), y0 + 1, kLogicalScreenHeight);
    double sum[3] = {};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t pixel = pixels[size_t(y) * kLogicalScreenWidth + size_t(x)];
        for (int k = 0; k < 3; ++k) sum[k] += double(pixel >> (16 - 8 * k) & 0xFF);
      }
    const double n = double((x1 - x0) * (y1 - y0));
    uint32_t mean = 0xFF000000u;
    for (int k = 0; k < 3; ++k) mean |= uint32_t(std::lround(sum[k] / n)) << (16 - 8 * k);
    return mean;
  }
};

// What is wrong with one drawing of a page, one line for each fault. A text
// belongs to the smallest frame that holds the point it was placed at; a text
// on the backdrop reads against the backdrop beneath it at 4.5:1, a half-clear
// one (the disabled look) at 3:1.
std::vector<std::string> faultsOf(const std::vector<PlacedText>& texts, const std::vector<Rect>& frames,
                                  const Picture& backdrop, const PlacedText* title) {
  std::vector<std::string> faults;
  const float hw = float(kLogicalScreenWidth) / 2, hh = float(kLogicalScreenHeight) / 2;
  const Rect screen{-hw, -hh, hw, hh};
  for (size_t i = 0; i < texts.size(); ++i) {
    const PlacedText& t = texts[i];
    const Rect r = rectOf(t);
    const Rect* home = nullptr;
    for (const Rect& f : frames)
      if (f.holds(t.anchor) && (!home || f.area() < home->area())) home = &f;
    // A scrolling strip's panel partly out of view shows its texts cut by the
    // screen's edge as it moves; every text of a panel in view must be on it.
    const bool bScrolledOut = t.bInChildScreen && home && !screen.grown(kSlack).contains(*home);
    if (!bScrolledOut && !screen.grown(kSlack).contains(r)) faults.push_back(describe(t) + " leaves the screen");
    if (home && !home->grown(kSlack).contains(r)) faults.push_back(describe(t) + " leaves its box " + describe(*home));
    // No other widget's frame under it, but for the frames that hold its own.
    for (const Rect& f : frames)
      if (&f != home && !(home && f.contains(*home)) && meet(r, f))
        faults.push_back(describe(t) + " lies over the frame " + describe(f));
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (meet(r, rectOf(texts[j]))) faults.push_back(describe(t) + " overlaps " + describe(texts[j]));
    if (title && &t != title && meet(r, rectOf(*title).grown(kTitleClearance)))
      faults.push_back(describe(t) + " comes nearer than 10 to the title " + describe(*title));
    if (!home) {
      const double bound = (t.colour >> 24) < 0xFF ? 3.0 : 4.5;
      const double contrast = SkinContrast::contrast(t.colour, backdrop.meanUnder(r));
      if (contrast < bound) {
        char figure[64];
        std::snprintf(figure, sizeof figure, " reads at %.2f:1 on the backdrop, below %.1f:1", contrast, bound);
        faults.push_back(describe(t) + figure);
      }
    }
  }
  if (title)
    for (const Rect& f : frames)
      if (meet(f, rectOf(*title).grown(kTitleClearance)))
        faults.push_back("the frame " + describe(f) + " comes nearer than 10 to the title " + describe(*title));
  return faults;
}

// The texts of a page that must read at least as large as the menu buttons'
// captions: those of the language keys, or every text of the page.
struct Legible {
  std::vector<const char16_t*> keys;
  bool bEveryText = false;
  bool names(const std::string& text) const {
    if (bEveryText) return true;
    for (const char16_t* key : keys)
      if (toUtf8(ContextMenuPage::text(key)) == text) return true;
    return false;
  }
  bool any() const { return bEveryText || !keys.empty(); }
};

class MenuLayoutTest : public menutest::MenuFixture {
 protected:
  // The generator's data beside the program: its fonts measure the texts.
  void writeData() override {}
  UString dataFile() const override { return Global::getDataFilePath(); }

  void SetUp() override {
    MenuFixture::SetUp();
    root->gameConfiguration.setDefaults();
    root->newHighScoreIndex = -1;
    root->profileManager.createProfile(u"Pilot");
    // Every text once, without the shadows that follow it.
    qel->pQelGraphics->bTextShadows = false;
  }

  InkCache inks;

  Picture backBuffer() const {
    Picture picture;
    std::shared_ptr<plat::GfxSurface> surface;
    plat::GfxLockedRect locked;
    if (qel->pQelGraphics->dxDevice->getBackBuffer(0, surface) != plat::GFX_OK ||
        surface->lockRect(locked, nullptr, plat::GFXLOCK_READONLY) != plat::GFX_OK) {
      ADD_FAILURE() << "no back buffer to read";
      return picture;
    }
    picture.pixels.resize(size_t(kLogicalScreenWidth) * kLogicalScreenHeight);
    for (int y = 0; y < kLogicalScreenHeight; ++y)
      std::memcpy(picture.pixels.data() + size_t(y) * kLogicalScreenWidth,
                  static_cast<const char*>(locked.bits) + ptrdiff_t(y) * locked.pitch, size_t(kLogicalScreenWidth) * 4);
    surface->unlockRect();
    return picture;
  }

  // The page drawn with the pointer in a corner, off every widget, and then
  // over each of its navigable widgets in turn; the faults of each drawing.
  // Some of the legible texts must be drawn, each at least as large as the
  // menu buttons' captions (the medium font at full size).
  std::vector<std::string> layoutFaults(Context* page, const Legible& legible) {
    const FontQuad& buttons = *root->fontMedium;
    const float buttonSize = float(buttons.fontHeightRaw - buttons.fontUppercaseLineRaw);
    std::vector<std::string> faults;
    plat::GfxDevice& device = *qel->pQelGraphics->dxDevice;
    const auto drawing = [&](const std::string& state) {
      frames(2);
      qel->pQelGraphics->beginFrame();
      device.clear(0, nullptr, plat::GFXCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
      if (page->background) page->background->render();
      const Picture backdrop = backBuffer();
      TextCollector collector(inks, page);
      page->doRender();
      std::vector<Rect> boxes;
      collectFrames(page, boxes, page);
      const std::vector<PlacedText> texts = collector.texts();
      const PlacedText* title = nullptr;
      if (auto* menuPage = dynamic_cast<ContextMenuPage*>(page))
        for (const PlacedText& t : texts)
          if (t.text == toUtf8(menuPage->titleLabel->text)) title = &t;
      for (const std::string& f : faultsOf(texts, boxes, backdrop, title)) faults.push_back(state + ": " + f);
      if (texts.empty()) faults.push_back(state + ": no text drawn");
      int legibleTexts = 0;
      for (const PlacedText& t : texts) {
        if (!legible.names(t.text)) continue;
        ++legibleTexts;
        if (t.size < buttonSize - kSlack)
          faults.push_back(state + ": " + describe(t) + " is " + std::to_string(int(t.size)) +
                           " high, smaller than the buttons' " + std::to_string(int(buttonSize)));
      }
      if (legibleTexts == 0 && legible.any()) faults.push_back(state + ": none of its legible texts drawn");
    };
    // A move of the mouse would end touch input.
    if (input().getInputMode() != QelInput::INPUT_TOUCH) moveMouse(page->worldToCursor(V3(399, 239, 0)));
    drawing("at rest");
    if (auto* menu = dynamic_cast<ContextMenu*>(page)) {
      std::vector<MenuItem*> items;
      for (ChildIterator it(&menu->itemList); !it.bAtEnd; it.step())
        if (auto* ref = dynamic_cast<QelObjectRef*>(it.get<QelBase>()))
          if (auto* item = dynamic_cast<MenuItem*>(ref->get())) items.push_back(item);
      for (MenuItem* item : items) {
        item->bForceHover = true;
        drawing("over " + quoted(toUtf8(item->caption)));
        item->bForceHover = false;
      }
    }
    return faults;
  }
};

struct Page {
  const char* name;
  std::function<Context*()> make;
  Legible legible = {};
};

TEST_F(MenuLayoutTest, EveryPageKeepsItsTextsApartInsideTheirBoxesOnTheScreenAndReadable) {
  const auto flyMission = [](bool bWaveSave) {
    return [bWaveSave]() -> Context* {
      ProfileData& p = theGlobal->profileManager.getCurrentProfile();
      p.savegameExists[0] = bWaveSave;
      p.savegameExists[1] = false;
      return new ContextFlyMission();
    };
  };
  const Legible flyMissionHints{
      {u"SOLOCONTINUEGAMEHINT1", u"SOLOCONTINUEGAMEHINT2", u"SOLONEWGAMEHINT1", u"SOLONEWGAMEHINT2"}};
  int32_t answer = -1, captured = 0;
  // Every page that the main menu, the options and the career hub lead to,
  // and the boxes they raise; not the credits, which crawl in from below the
  // screen and fade, nor the language page, which shows flags and no text.
  const Page pages[] = {
      {"main menu", [] { return new ContextGameMainMenu(); },
       {{u"CLICKTOCHANGEPLAYERS", u"IOS_CLICKTOCHANGEPLAYERS"}}},
      {"quit confirmation",
       [&] {
         auto* box = new ContextMessageBox();
         box->text = ContextMenuPage::text(u"CONFIRM");
         box->firstButtonText = ContextMenuPage::text(u"YES");
         box->secondButtonText = ContextMenuPage::text(u"NO");
         box->result = &answer;
         box->build();
         return box;
       }},
      {"players", [] { return new ContextPlayers(); }},
      {"name entry", [] { return new ContextEnterName(true); }},
      {"hall of fame", [] { return new ContextHighScores(); }},
      {"hall of fame options", [] { return new ContextHighScoreOptions(); }},
      {"options", [] { return new ContextOptions(); }},
      {"help", [] { return new ContextHelp(); }},
      {"gameplay", [] { return new ContextGameplayOptions(); }},
      {"graphics", [] { return new ContextGraphicsOptions(); }},
      {"advanced graphics", [] { return new ContextAdvancedGraphics(); }},
      {"sound", [] { return new ContextSoundOptions(); }},
      {"controls", [] { return new ContextControls(); }},
      {"touchscreen", [] { return new ContextTouchControls(); }},
      {"keyboard", [] { return new ContextKeyboardOptions(); }},
      {"player controls", [] { return new ContextKeyboardControls(); }},
      {"player 2 controls", [] { return new ContextKeyboardControls2(); }},
      {"key capture",
       [&] {
         return new ContextKeyCapture(&captured, ContextMenuPage::text(u"CONTROLSFIRE"),
                                      ContextMenuPage::text(u"CONTROLSHINT"));
       }},
      {"speech bubbles",
       [] {
         // The ship's line and a cutscene's, plain and mirrored, over a menu.
         auto* screen = new ContextMenu();
         screen->bDeleteWhenDone = true;
         const struct {
           V3 at;
           float xScale;
           bool bAlternate;
           const char16_t* text;
         } bubbles[] = {{V3(-380, 40, 0), 1, false, u"Watch out, pilot! They come from behind."},
                        {V3(380, -200, 0), -1, true, u"I see your future: it holds a great many morblets."}};
         for (const auto& b : bubbles) {
           auto* bubble = new SpeechBubble(0, b.bAlternate);
           bubble->bRemoveWhenDone = false;
           bubble->setText(b.text, 0.0f, 100.0);
           bubble->setPosition(b.at.x, b.at.y, 0.0f);
           bubble->setScale(b.xScale, 1.0f, 1.0f);
           screen->addChild(bubble);
         }
         return screen;
       },
       {{}, true}},
      {"career hub", [] { return new ContextCareerHub(); }},
      {"fly mission", flyMission(false), flyMissionHints},
      {"fly mission with a saved game", flyMission(true), flyMissionHints},
      {"medals", [] { return new ContextCareerMedals(); }},
      {"customization", [] { return new ContextCustomization(); }},
      {"unlockables", [] { return new ContextCareerUnlockables(); }},
      {"statistics", [] { return new ContextCareerStatistics(); }},
  };
  // With the mouse, and with touch input (its own hint texts, the selectors'
  // arrows always shown).
  for (const int mode : {QelInput::INPUT_MOUSE, QelInput::INPUT_TOUCH}) {
    input().setInputMode(mode);
    ASSERT_EQ(input().getInputMode(), mode);
    const std::string modeName = mode == QelInput::INPUT_TOUCH ? "touch, " : "";
    for (const Page& page : pages) {
      Context* screen = push(page.make());
      ASSERT_EQ(input().getInputMode(), mode) << page.name;
      for (const std::string& fault : layoutFaults(screen, page.legible))
        ADD_FAILURE() << modeName << page.name << ": " << fault;
      screen->bCloseRequested = true;
      frames(2);
    }
  }
}

} // namespace

}  // namespace MenuLayoutTest
