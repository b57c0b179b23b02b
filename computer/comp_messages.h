// The numbers of the answers the computer thread posts to the front end's
// receivers. The front end's own private messages are in frontend/ui/messages.h.
#pragma once

inline constexpr unsigned kMsgComputerAnswer = 0x485;  // move, win, resignation or hint ready
inline constexpr unsigned kMsgTsumeAnswer = 0x486;     // mate-problem result in wParam
inline constexpr unsigned kMsgSpeedResult = 0x48A;     // speed-test milliseconds in wParam
