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

// The first run's script; every frame moved on by startFrame.
inline std::string firstRunScript(const ClientMapping& client, int startFrame = 0) {
  std::string script;
  auto line = [&](int frame, const std::string& what) { script += std::to_string(startFrame + frame) + " " + what + "\n"; };
  for (int frame : {5, 10, 15}) {
    line(frame, "key down 0x39");
    line(frame + 1, "key up 0x39");
  }
  line(20, "key down 0x01");
  line(21, "key up 0x01");
  int frame = 25;
  for (int c : {80, 105, 108, 111, 116, 13}) line(frame++, "char " + std::to_string(c));
  line(40, "key down 0x43");
  line(41, "key up 0x43");
  return script + clickAt(startFrame + 50, 0, -50, client) + clickAt(startFrame + 60, 0, 100, client) +
         clickAt(startFrame + 70, 305, -200, client);
}
inline constexpr int kFirstRunFrames = 100;

inline const char* const kNetManagerLine =
    "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0";

} // namespace e2e
