#pragma once
// The in-game HUD, drawn over the play field for this machine's player: the
// top panel with the rolling score and the five-layer heat gauge, the bottom
// panel with lives, missiles, weapon power and food, the stacked bonus
// notices, the wave's progress bar, the destruction meter, the four message
// boards of the game controller's messengers (1, 2, 3 and 9), the
// scoreboard of network games, the touch buttons and crosshair of touch mode
// and the debug lines. Every side builds its own; only a client ticks and
// draws it, and only while the session has a local player record. Its
// boards, notices and bars are its own members, outside the replicated
// child list.
//
// Screen coordinates: the origin at the middle, y up, W x H the logical
// screen; side (-1 left, +1 right) is the screen half of the panels.

#include <array>
#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "base/V3.h"
#include "fonts/TextLabel.h"
#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "world/HudScreen.h"

class EffectGroup;
class FontQuad;
class GameWorld;
class HudElement;
class PlayerInfo;
class ProgressBar;
class Skin;

class ContextHud : public HudScreen {
  QEL_DECLARE_CLASS(ContextHud)

 public:
  static constexpr int32_t HEAT_BARS = 5;
  static constexpr int32_t SHOWN_NOTICES = 5;
  static constexpr UColor OVERHEATED_BAR_COLOUR = 0xFF808080u;
  // The widest name that the scoreboard shows whole.
  static constexpr int32_t NAME_WIDTH = 128;

  // The boards, the bars, the touch points and the side of the current role.
  ContextHud();
  ~ContextHud() override;

  // A bonus notice in the colour on the HUD's side, appended to the list.
  void addNotice(const UString& title, const UString& subtitle, uint32_t colour) override;
  V3 getTouchPoint(TouchButton button) const override;
  // A warning strip with the safe-zone or the danger-zone text.
  Renderable* makeWarningStrip(V3 position, float radius, bool bSafeZone) override;

  // The board drops what it showed and shows the text for duration seconds;
  // an empty text just clears it.
  void showMessage(int32_t slot, const UString& text, double duration) override;
  // The text a board shows now: empty once its duration has run out.
  UString shownText(int32_t slot) const;

  // Clients with a local player only: the notices, the rolling score, the
  // gauges, the progress bar, the overheat beep and the boards.
  void tickContents(double time, double step) override;
  // Clients with a local player only: everything the HUD shows.
  void renderContents() override;

  // The score that the top panel shows: the rolling score, never more than
  // the player's score.
  int32_t shownScore(const PlayerInfo& player) const;

  // A text on one of the HUD's panels as it is drawn: font, pen position,
  // placement flags, colour and text.
  struct Readout {
    FontQuad* font = nullptr;
    V3 at;
    uint32_t flags = 0;
    UColor colour = 0;
    UString text;
  };
  static constexpr int32_t COUNTS = 4;
  // The score on the top panel, then on the bottom panel lives, missiles, the
  // weapon's power level and food, each beside its icon.
  std::array<Readout, 1 + COUNTS> readouts(const PlayerInfo& player) const;
  // Where the panels' pictures stand: the top panel's corner at the screen's
  // top edge and the bottom panel's at its bottom edge, on the HUD's side.
  V3 topPanelAt() const;
  V3 bottomPanelAt() const;
  // The bottom panel's skin name and the centre of count i's icon.
  const char16_t* bottomPanelName() const;
  V3 iconAt(int32_t i) const;

  // The session's player record of this machine, on a client; else none.
  static PlayerInfo* localPlayer();
  // The name as far as it fits NAME_WIDTH in the font with the flags, whole
  // characters, ended with "..." when it was cut.
  static UString cutName(FontQuad* font, uint32_t textFlags, const UString& name);

  // The on-screen touch buttons, screen units from the centre: A pause, B
  // missile, C fire (used by the fire-button firing methods). One set for the
  // program, rewritten by every HUD built.
  static inline V3 touchPointA{};
  static inline V3 touchPointB{};
  static inline V3 touchPointC{};

  struct Messenger {
    UString text;
    double duration = 0.0;
    // The HUD's clock when the text was shown.
    double shownAt = 0.0;
    // The board that draws it, made once its font is there.
    EffectGroup* area = nullptr;
  };
  std::array<Messenger, MESSENGER_COUNT> messengers;

  // The notices (HudElement), oldest first.
  QelBase bonusNotices;
  int32_t side = -1;
  int32_t column = 0;
  InterpolatedValue rollingScore{1.25f, 1};
  float noticeScroll = 0.0f;
  // None while their picture sheets are not loaded.
  std::array<std::unique_ptr<ProgressBar>, HEAT_BARS> heatBars;
  std::unique_ptr<ProgressBar> progressBar;
  std::unique_ptr<ProgressBar> destructionGauge;
  InterpolatedValue destructionLevel{4.0f, 1};
  bool bOverheatBeepArmed = true;
  // The damage of the last quarter second, one child per amount.
  QelBase destructionRecords;
  TextLabel destructionLabel;
  Renderable crosshair;

 private:
  // Makes the board of a slot when its font is there.
  void makeBoard(int32_t slot);
  void tickNotices(double time, double step);
  void tickDestruction(PlayerInfo& player, double time, double step);
  // One skin at a place, with an x scale.
  void drawSkin(const char16_t* name, V3 at, float scaleX);
  // The black behind the tips' board while it shows a text, as large as the
  // wrapped text and a margin.
  void renderTipsPlate();
  void renderScoreboard();
  void renderDebugLines(const GameWorld& gc);

  // Holds the boards outside the replicated child list.
  QelBase boards;
  // Places the panels' skins.
  Renderable placer;
};
