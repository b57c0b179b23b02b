// The front end's private messages (0x480-0x48A), posted through the
// platform's posting to the board view, the question box and the speed
// measurement. The computer thread's answers keep their numbers in
// computer/comp_messages.h, included here, so the front end finds every
// message in this one header; 0x488 is the wave player's own
// (frontend/sound/wave_player.h).
#pragma once

#include "computer/comp_messages.h"

inline constexpr unsigned kMsgMaximizeFrame = 0x480;    // maximise the main frame
inline constexpr unsigned kMsgOpenStartMenu = 0x481;    // open the start menu
inline constexpr unsigned kMsgStartMenuChoice = 0x482;  // start-menu choice in wParam
inline constexpr unsigned kMsgNextTurn = 0x483;         // the next turn begins
inline constexpr unsigned kMsgCloseQuestion = 0x487;    // close the question box
inline constexpr unsigned kMsgIgnored = 0x489;          // received and ignored by the view
