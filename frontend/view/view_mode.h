// The mode word of the game object and the codes of the view's one timer.
// Mode word: the low four bits are the mode, the rest are flags; every part
// of the front end reads it, the board view writes it.
#pragma once

enum ViewMode : int {
  kModeBrowse = 0,     // record browsing
  kModeEdit = 1,       // board edit
  kModeGame = 2,       // a game
  kModeTsume = 3,      // mate problem
  kModeMask = 0xF,
};

enum ViewModeFlag : int {
  kFlagThinking = 0x10,         // the computer thinks (also for a hint)
  kFlagNeverSet20 = 0x20,       // tested with 0x10, never set
  kFlagSuspended = 0x40,        // the game is suspended
  kFlagEndgameProblem = 0x80,   // an endgame certification problem is on the board
  kFlagHintPending = 0x100,
  kFlagAnswerReplay = 0x400,    // answer replay of a choice problem
  kFlagWaitVoice = 0x800,       // waiting for the move voice before the next turn
  kFlagLevelUp = 0x2000,        // a win unlocks the next level
  kFlagHiddenPieces = 0x4000,
  kFlagTaisenTsume = 0x20000,   // versus-mate play
  kFlagNintei = 0x40000,        // a certification game
};

// Masks of flags that refuse or disable commands.
inline constexpr int kMaskResignOff = 0xd10;
inline constexpr int kMaskSuspendOff = 0xd50;
inline constexpr int kMaskHintOff = 0x70d50;
inline constexpr int kMaskPonderAlways = 0x50000;
inline constexpr int kMaskNoEndVoices = 0x60000;
// The bits a game start and resume clear before setting the game mode.
inline constexpr int kMaskModeBits = 0xD;

// The codes of CKVS2View::ControlTimer.
enum TimerCode : int {
  kTimerClockStart = 0,
  kTimerClockResume = 1,
  kTimerClockPause = 2,
  kTimerReplayForward = 3,
  kTimerReplayBackward = 4,
  kTimerReplayStop = 5,
  kTimerKind3Start = 6,
  kTimerKind3Stop = 7,
  kTimerAnswerReplayStart = 8,
  kTimerAnswerReplayStop = 9,
  kTimerKind5Start = 10,
  kTimerKind5Stop = 11,
  kTimerVoiceWaitStart = 12,    // the poll while the move is read aloud
  kTimerVoiceWaitStop = 13,
};

// The timer ids (kinds) and their periods.
enum TimerKind : int {
  kTimerIdClock = 1,        // 100 ms
  kTimerIdReplay = 2,       // 50 ms
  kTimerIdKind3 = 3,        // 500 ms
  kTimerIdAnswerReplay = 4, // 1000 ms
  kTimerIdKind5 = 5,        // 500 ms
  kTimerIdVoiceWait = 6,    // 100 ms
};

// The clock record of a side: 7 ints in the game object.
enum ClockField : int {
  kClockMain = 0,       // main time in seconds, -1 without a limit
  kClockByoyomi = 1,    // seconds per move after the main time
  kClockExtraSet = 2,   // extra minutes granted
  kClockThisMove = 3,   // seconds spent on the current move
  kClockState = 4,      // 0 no limit, 1 total only, 2 main time, 3 byoyomi, 4 extra minute
  kClockCounter = 5,    // seconds used or left, by state
  kClockExtraLeft = 6,  // extra minutes left
};
