// The mode word of the game object and the codes of the view's one timer.
// Mode word: the low four bits are the mode, the rest are flags; every part
// of the front end reads it, the board view writes it.
#pragma once

inline constexpr int kModeBrowse = 0;     // record browsing
inline constexpr int kModeEdit = 1;       // board edit
inline constexpr int kModeGame = 2;       // a game
inline constexpr int kModeTsume = 3;      // mate problem
inline constexpr int kModeMask = 0xF;

inline constexpr int kFlagThinking = 0x10;         // the computer thinks (also for a hint)
inline constexpr int kFlagNeverSet20 = 0x20;       // tested with 0x10, never set
inline constexpr int kFlagSuspended = 0x40;        // the game is suspended
inline constexpr int kFlagEndgameProblem = 0x80;   // an endgame certification problem is on the board
inline constexpr int kFlagHintPending = 0x100;
inline constexpr int kFlagAnswerReplay = 0x400;    // answer replay of a choice problem
inline constexpr int kFlagWaitVoice = 0x800;       // waiting for the move voice before the next turn
inline constexpr int kFlagLevelUp = 0x2000;        // a win unlocks the next level
inline constexpr int kFlagHiddenPieces = 0x4000;
inline constexpr int kFlagTaisenTsume = 0x20000;   // versus-mate play
inline constexpr int kFlagNintei = 0x40000;        // a certification game

// Masks of flags that refuse or disable commands.
inline constexpr int kMaskResignOff = 0xd10;
inline constexpr int kMaskSuspendOff = 0xd50;
inline constexpr int kMaskHintOff = 0x70d50;
inline constexpr int kMaskPonderAlways = 0x50000;
inline constexpr int kMaskNoEndVoices = 0x60000;
// The bits a game start and resume clear before setting the game mode.
inline constexpr int kMaskModeBits = 0xD;

// The codes of CKVS2View::ControlTimer.
inline constexpr int kTimerClockStart = 0;
inline constexpr int kTimerClockResume = 1;
inline constexpr int kTimerClockPause = 2;
inline constexpr int kTimerReplayForward = 3;
inline constexpr int kTimerReplayBackward = 4;
inline constexpr int kTimerReplayStop = 5;
inline constexpr int kTimerKind3Start = 6;
inline constexpr int kTimerKind3Stop = 7;
inline constexpr int kTimerAnswerReplayStart = 8;
inline constexpr int kTimerAnswerReplayStop = 9;
inline constexpr int kTimerKind5Start = 10;
inline constexpr int kTimerKind5Stop = 11;
inline constexpr int kTimerVoiceWaitStart = 12;    // the poll while the move is read aloud
inline constexpr int kTimerVoiceWaitStop = 13;

// The timer ids (kinds) and their periods.
inline constexpr int kTimerIdClock = 1;        // 100 ms
inline constexpr int kTimerIdReplay = 2;       // 50 ms
inline constexpr int kTimerIdKind3 = 3;        // 500 ms
inline constexpr int kTimerIdAnswerReplay = 4; // 1000 ms
inline constexpr int kTimerIdKind5 = 5;        // 500 ms
inline constexpr int kTimerIdVoiceWait = 6;    // 100 ms

// The clock record of a side: 7 ints in the game object.
inline constexpr int kClockMain = 0;       // main time in seconds, -1 without a limit
inline constexpr int kClockByoyomi = 1;    // seconds per move after the main time
inline constexpr int kClockExtraSet = 2;   // extra minutes granted
inline constexpr int kClockThisMove = 3;   // seconds spent on the current move
inline constexpr int kClockState = 4;      // 0 no limit, 1 total only, 2 main time, 3 byoyomi, 4 extra minute
inline constexpr int kClockCounter = 5;    // seconds used or left, by state
inline constexpr int kClockExtraLeft = 6;  // extra minutes left
