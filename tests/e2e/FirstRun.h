#pragma once
// The script of a first run from an empty data folder, shared by the headless
// run and the run in a real window: Space skips the start-up screens, Escape
// on the name entry that then opens is ignored, "Pilot" and Return create the
// first profile, F9 shoots the main menu's greeting, and the mouse clicks the
// start button, the hub's fly-mission button and the page's NEXT.

#include <string>

namespace e2e {

// Where the logical screen (800 x 480) lies in the window's client area.
struct ClientMapping {
  double scale = 1.0;
  double offsetX = 0.0, offsetY = 0.0;
};
// The headless window is the logical screen itself.
inline constexpr ClientMapping kHeadlessClient{};
// The virtual X server's 1024 x 768 screen, taken whole: the logical screen
// scaled to its width and centred vertically.
inline constexpr ClientMapping kVirtualScreenClient{1.28, 0.0, 76.8};

// A click at a point of the menus' world (origin at the centre, y up): the
// pointer moves there twice (the first move switches the input to the mouse),
// goes down two frames later and comes up two frames after that.
inline std::string clickAt(int frame, double x, double y, const ClientMapping& client) {
  const std::string at = std::to_string(int((x + 400.0) * client.scale + client.offsetX)) + " " +
                         std::to_string(int((240.0 - y) * client.scale + client.offsetY));
  return std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame + 1) + " mouse move " + at + "\n" +
         std::to_string(frame + 3) + " mouse down 0 " + at + "\n" + std::to_string(frame + 5) + " mouse up 0 " + at +
         "\n";
}

inline std::string firstRunScript(const ClientMapping& client) {
  return "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n15 key down 0x39\n16 key up 0x39\n"
         "20 key down 0x01\n21 key up 0x01\n"
         "25 char 80\n26 char 105\n27 char 108\n28 char 111\n29 char 116\n30 char 13\n"
         "40 key down 0x43\n41 key up 0x43\n" +
         clickAt(50, 0, -50, client) + clickAt(60, 0, 100, client) + clickAt(70, 305, -200, client);
}
inline constexpr int kFirstRunFrames = 100;

inline const char* const kNetManagerLine =
    "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0";

} // namespace e2e
