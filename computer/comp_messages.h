// The program's private window messages (0x480-0x48A): the computer thread
// posts the answer messages, the front end posts the others to itself.
#pragma once

inline constexpr unsigned kMsgMaximizeFrame = 0x480;    // maximise the main frame
inline constexpr unsigned kMsgOpenStartMenu = 0x481;    // open the start menu
inline constexpr unsigned kMsgStartMenuChoice = 0x482;  // start-menu choice in wParam
inline constexpr unsigned kMsgNextTurn = 0x483;         // the next turn begins
inline constexpr unsigned kMsgComputerAnswer = 0x485;   // move, win, resignation or hint ready
inline constexpr unsigned kMsgTsumeAnswer = 0x486;      // mate-problem result in wParam
inline constexpr unsigned kMsgCloseQuestion = 0x487;    // close the question box
inline constexpr unsigned kMsgWaveNext = 0x488;         // the wave player plays its next sound
inline constexpr unsigned kMsgIgnored = 0x489;          // received and ignored by the view
inline constexpr unsigned kMsgSpeedResult = 0x48A;      // speed-test milliseconds in wParam
