#pragma once
// The script of a first run from an empty data folder, shared by the headless
// run and the run in a real window: Space skips the start-up screens, Escape
// on the name entry that then opens is ignored, "Pilot" and Return create the
// first profile, F9 shoots the main menu's greeting, and the mouse clicks the
// start button, the hub's fly-mission button and the page's NEXT (window
// pixels of an 800 x 480 client area).

namespace e2e {

inline const char* const kFirstRunScript =
    "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n15 key down 0x39\n16 key up 0x39\n"
    "20 key down 0x01\n21 key up 0x01\n"
    "25 char 80\n26 char 105\n27 char 108\n28 char 111\n29 char 116\n30 char 13\n"
    "40 key down 0x43\n41 key up 0x43\n"
    "50 mouse move 400 290\n51 mouse move 400 290\n53 mouse down 0 400 290\n55 mouse up 0 400 290\n"
    "60 mouse move 400 140\n61 mouse move 400 140\n63 mouse down 0 400 140\n65 mouse up 0 400 140\n"
    "70 mouse move 705 440\n71 mouse move 705 440\n73 mouse down 0 705 440\n75 mouse up 0 705 440\n";
inline constexpr int kFirstRunFrames = 100;

inline const char* const kNetManagerLine =
    "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0";

} // namespace e2e
