// Game start, game end and level-up: the normal game against the computer,
// any game from the position on the board, the announcement of the end with
// its closing voices, and the unlocking of levels 5 and 6.
#include <cstdio>

#include "common/cp932.h"
#include "computer/comp_call.h"
#include "frontend/ui/messages.h"
#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/sound/wave_player.h"
#include "frontend/ui/game_dialogs.h"
#include "frontend/ui/notice_box.h"
#include "frontend/ui/record_window.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/msvc_rand.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

// Who wins a game that ends with a code, s being the side to move.
enum Winner { kLoserToMove, kMoverWins, kNoWinner, kSide0Wins, kSide1Wins };

// One row of the table that turns an end code into its text, winner and first phrase. The winner
// is relative to the side to move where the code alone does not name a side.
struct GameEnd {
  int code;
  const char* reason;  // empty: none
  Winner winner;
  int voice;           // phrase queued first, -1 none
};
constexpr GameEnd kGameEnds[] = {
    {kSashiteToryo, kTextEndResign, kLoserToMove, -1},
    {kSashiteJikangire, kTextEndTimeUp, kLoserToMove, 9},
    {kSashiteHansokuMake, kTextEndFoul, kLoserToMove, -1},
    {kSashiteHansokuKachi, kTextEndFoul, kMoverWins, -1},
    {kSashiteMake, "", kLoserToMove, -1},
    {kSashiteTsumi, kTextEndMate, kLoserToMove, 10},
    {kSashiteKachi, "", kMoverWins, -1},
    {kSashiteSennichite, kTextEndRepetition, kNoWinner, -1},
    {kSashiteJishogi, kTextEndImpasse, kNoWinner, -1},
    {kSashiteSenteRenzokuOute, kTextEndPerpetualCheck, kSide1Wins, -1},
    {kSashiteGoteRenzokuOute, kTextEndPerpetualCheck, kSide0Wins, -1},
    {16, kTextEndMoveLimit, kLoserToMove, -1},
};
// Used for a code without a row: announced as a draw, with no reason and no phrase.
constexpr GameEnd kOtherEnd = {15, "", kNoWinner, -1};

const GameEnd& game_end_of(int code) {
  for (const GameEnd& e : kGameEnds)
    if (e.code == code) return e;
  return kOtherEnd;
}

// The winning side (0 or 1), or -1 for a draw.
int winning_side(Winner winner, int to_move) {
  switch (winner) {
    // If side 0 is to move and resigns, 1 - 0 names side 1 as the winner.
    case kLoserToMove: return 1 - to_move;
    case kMoverWins: return to_move;
    case kSide0Wins: return 0;
    case kSide1Wins: return 1;
    default: return -1;
  }
}

constexpr int kClosingLongGame = 120;  // record nodes from which a game counts as long

// Phrases of the greeting and the closing voices.
enum Phrase : int {
  kPhraseGreeting = 0,
  kPhraseThanks = 1,
  kPhraseComputerWon = 2,
  kPhrasePraise = 3,
  kPhraseLongGame = 4,
  kPhrasePlayAgain = 5,
  kPhraseComputerLost = 6,
  kPhraseGoodGame = 7,
  kPhraseDeclared = 11,
  kPhraseComputerResigns = 14,
};

// Two players of the same type cannot be told apart by type, so they are named by side, with other
// words in a handicap game. Players of different types are named by type, and a type outside 0 to
// 2 falls back to entry 1.
std::string side_name(const Taikyoku& game, int side) {
  if (game.player_type[0] == game.player_type[1]) {
    const int word = game.banmen.Teaiwari;
    const bool handicap = word != 0 && word != 0x400;
    if (handicap) return side == 0 ? kTextShitate : kTextUwate;
    return side == 0 ? kTextSente : kTextGote;
  }
  const int type = game.player_type[side];
  return kTextPlayerTypeNames[type >= 0 && type <= 2 ? type : 1];
}

// True for exactly one human and one computer; with a third player type on either side there are
// no closing voices and no level-up.
bool human_against_computer(const Taikyoku& game) {
  const int a = game.player_type[0], b = game.player_type[1];
  return (a == Taikyoku::kHuman && b == Taikyoku::kComputer) ||
         (a == Taikyoku::kComputer && b == Taikyoku::kHuman);
}

}  // namespace

// ---- option ranges -------------------------------------------------------------

void CKVS2View::CheckOptionRanges() {
  Taikyoku& game = Game();
  // An index out of range goes back to 0 instead of to the nearest entry. Without loaded designs
  // there is no count to compare with, so both indexes stay as they are.
  if (services_.designs) {
    if (game.design < 0 || game.design >= services_.designs->design_count) game.design = 0;
    const int sets = static_cast<int>(services_.designs->piece_sets.size());
    if (game.koma_set < 0 || game.koma_set >= sets) game.koma_set = 0;
  }
  if (game.max_level < 0 || game.max_level > Taikyoku::kTopLevel) game.max_level = Taikyoku::kFirstUnlockedLevel;
}

// ---- game start -------------------------------------------------------------

void CKVS2View::NewNormalGame() {
  if (!services_.dialogs) return;
  CheckOptionRanges();
  Taikyoku& game = Game();
  const int highest = game.max_level;
  // The level of the last game is offered again only while it lies within the unlocked range;
  // otherwise the highest one is offered.
  int level = last_level_ >= 0 && last_level_ <= highest ? last_level_ : highest;
  const int human = services_.dialogs->RunNormalGame(highest, level);
  // An answer other than side 0 or 1 ends here, before the record or the players are touched.
  if (human != 0 && human != 1) return;
  level = std::clamp(level, 0, highest);
  last_level_ = level;
  // The last point at which the user can back out: the lines below discard the record and
  // overwrite the players.
  if (!services_.doc->ConfirmNewRecord()) return;  // the user asked to save and nothing was saved

  game.kifu->Clear();
  game.current_ply = 0;
  game.current_node = game.kifu->Tail();
  game.banmen.SetTeaiwari(0);
  const int computer = 1 - human;
  game.name[human] = cp932_truncate(game.user_name, Taikyoku::kNameMaxBytes);
  game.name[computer] = kTextComputerName;
  game.player_type[human] = Taikyoku::kHuman;
  game.player_type[computer] = Taikyoku::kComputer;
  game.level[human] = 0;
  game.level[computer] = level;
  for (auto& clock : game.clock) {
    for (int& field : clock) field = 0;
    clock[kClockMain] = -1;
  }
  game.undo_allowed = 1;
  game.problem_code = 0;
  game.game_senkei = game.preferred_senkei;
  // Only a game at the highest unlocked level carries the level-up flag, which AnnounceGameEnd
  // reads later. With levels up to 4 unlocked, a win at level 3 unlocks nothing.
  SetMode(level == highest ? (kFlagLevelUp | kModeGame) : kModeGame);
  char book[16];
  // A book size of 5 gives "k9n5". Even the longest int needs 15 bytes with its terminator, so the
  // name fits.
  std::snprintf(book, sizeof book, "k9n%d", game.book_size);
  StartGameFromPosition(book, 0);
}

// Starts play from the board as it stands, with players and levels already set by the caller. The
// position is checked before the computer is initialised, and game mode is set only when both
// succeed. A bad position leads to edit mode, a failed start to browsing.
void CKVS2View::StartGameFromPosition(const std::string& book_base, int mate_hash) {
  Taikyoku& game = Game();
  // The word 0x400 is accepted only with kFlagTaisenTsume set, even if the position itself is
  // valid.
  if (!game.banmen.ValidateEdited() || (!(game.mode & kFlagTaisenTsume) && game.banmen.Teaiwari == 0x400)) {
    show_exclamation(kTextInvalidPosition);
    SetMode(kModeEdit);
    return;
  }
  if (!services_.computer ||
      !services_.computer->GameInit(services_.install_folder, book_base, game.banmen.Teaiwari, game.game_senkei,
                                    mate_hash)) {
    // The computer cannot play: the view goes back to browsing, not to a
    // game that never moves.
    SetMode(game.mode & kFlagEndgameProblem);
    return;
  }
  const bool human0 = game.player_type[0] == Taikyoku::kHuman;
  const bool human1 = game.player_type[1] == Taikyoku::kHuman;
  // Orientation 0 has rank 9 at the top, so side 0 sits at the far edge; with orientation 1 it is
  // side 1. The question comes up only if the single human is on that far side.
  if (human0 != human1 && ((orientation_ == 1 && human1) || (orientation_ == 0 && human0)) &&
      AskYesNo(kTextHumanToFront))
    OnReverseBoard();
  // Flags outside the mask survive the switch to game mode, so what the caller set for the end of
  // the game is not lost.
  SetMode((game.mode & ~kMaskModeBits) | kModeGame);
  if (services_.wave && game.sound[Taikyoku::kSoundOn] && game.sound[Taikyoku::kSoundGreeting])
    services_.wave->PlayPhrase(kPhraseGreeting);
  OnUpdate(kHintRecordWindow | kHintBoard);
  // The first turn is left to a posted message, after the mode is set and the view updated.
  Post(kMsgNextTurn);
}

// ---- game end ----------------------------------------------------------------

int CKVS2View::AnnounceGameEnd(int code) {
  Taikyoku& game = Game();
  // Kept because SetMode below drops the game's flags, while the voices and the result handling
  // still depend on them.
  const int entry = game.mode;
  if (services_.notices && services_.notices->IsOpen()) Post(kMsgCloseQuestion);
  CWavePlayer* wave = services_.wave;
  // Stopping comes before any phrase of the ending is queued, or it would cut those off too.
  if (wave) wave->Stop();
  const bool voices = wave && game.sound[Taikyoku::kSoundOn] && game.sound[Taikyoku::kSoundGreeting];
  if (services_.computer) services_.computer->GameExit();
  DrawBoardAndHands();
  BlitAll();

  const int to_move = game.banmen.teban & 1;
  // In this mode a computer that resigns or loses on its turn counts as mated, while a human's
  // plain loss is reported as the move limit, row 16. The code is rewritten before the lookup so
  // that text, winner and voice agree.
  if (entry & kFlagTaisenTsume) {
    if (game.player_type[to_move] == Taikyoku::kComputer) {
      if (code == kSashiteToryo || code == kSashiteMake) code = kSashiteTsumi;
    } else if (code == kSashiteMake) {
      code = 16;
    }
  }
  const GameEnd& end = game_end_of(code);
  const int winner = winning_side(end.winner, to_move);
  if (voices && end.voice >= 0) wave->PlayPhrase(end.voice);
  if (voices && !(entry & kMaskNoEndVoices) && human_against_computer(game)) PlayClosingVoices(winner, code);

  SetMode(entry & kFlagEndgameProblem);
  std::string text = end.reason;
  text += winner >= 0 ? side_name(game, winner) + kTextWinsSuffix : std::string(kTextDraw);
  ShowOk(text);

  if (human_against_computer(game)) {
    // 1 is a human win, 2 a computer win and 3 a draw; CheckLevelUp acts only on 1.
    const int result = winner < 0 ? 3 : game.player_type[winner] == Taikyoku::kHuman ? 1 : 2;
    if (entry & kFlagLevelUp)
      CheckLevelUp(result);
    else if (entry & kFlagNintei)
      RecordEndgameResult(result);
  }
  return 1;
}

// Needs a wave player and a human against a computer, both checked by the caller. The winner
// chooses the branch, and chance and the length of the record choose the phrases.
void CKVS2View::PlayClosingVoices(int winner, int code) {
  Taikyoku& game = Game();
  CWavePlayer& wave = *services_.wave;
  MsvcRand random;
  // Without a clock the seed is 1, so the same choices come up each time.
  random.Seed(services_.clock ? services_.clock->NowMs() : 1);
  auto r = [&] { return random.Next() / 1019; };
  const int nodes = game.kifu->Count();
  if (winner < 0) {
    wave.PlayPhrase(kPhraseThanks);
    wave.PlayPhrase(kPhrasePlayAgain);
    return;
  }
  if (game.player_type[winner] == Taikyoku::kComputer) {
    if (code == kSashiteKachi) wave.PlayPhrase(kPhraseDeclared);
    wave.PlayPhrase(kPhraseComputerWon);
    // A long game gets one more phrase in either case; a shorter one gets it only on an odd draw.
    if (nodes >= kClosingLongGame)
      wave.PlayPhrase(r() % 4 == 0 ? kPhrasePlayAgain : kPhraseGoodGame);
    else if (r() % 2 == 1)
      wave.PlayPhrase(kPhrasePlayAgain);
    return;
  }
  // h is drawn once and used twice, so exactly one of the two optional phrases plays. With h = 4 a
  // phrase about the computer's loss comes before the praise or thanks; with h = 5 a closing
  // phrase follows it instead.
  const int h = r();
  if (h % 2 == 0) wave.PlayPhrase(r() % 2 == 1 ? kPhraseComputerLost : kPhraseComputerResigns);
  wave.PlayPhrase(r() % 3 != 0 ? kPhrasePraise : kPhraseThanks);
  if (h % 2 == 1) wave.PlayPhrase(nodes >= kClosingLongGame && r() % 2 == 0 ? kPhraseLongGame : kPhrasePlayAgain);
}

// ---- level-up -------------------------------------------------------------------

void CKVS2View::CheckLevelUp(int result) {
  if (result != 1) return;
  Taikyoku& game = Game();
  if (game.max_level > 5) return;
  // Anything below 5 goes straight to 5, so 3 becomes 5 and not 4; a win at 5 gives 6, and the
  // check above stops there.
  game.max_level = game.max_level < 5 ? 5 : 6;
  char text[256];
  std::snprintf(text, sizeof text, kTextLevelUpFormat, game.max_level);
  ShowOk(text);
}

// The certification course keeps its results; no course is built into this
// view yet, so a certification game's result is not recorded.
void CKVS2View::RecordEndgameResult(int result) { (void)result; }
