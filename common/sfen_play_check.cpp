// The playability checks of a position read from SFEN.
#include "common/sfen_play_check.h"

namespace {

// An offset as the first player sees it. attacks() turns only the rank around for the second
// player; the file needs no mirroring because each step table is symmetric from left to right.
struct Step {
  int file, rank;  // rank -1 is forward for the first player
};

constexpr Step kGoldSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}};
constexpr Step kSilverSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Step kKingSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, 1}, {1, 1}};
constexpr Step kKnightSteps[] = {{-1, -2}, {1, -2}};
constexpr Step kPawnSteps[] = {{0, -1}};
constexpr Step kOrthogonal[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr Step kDiagonal[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

bool on_board(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }

// Whether the piece on (file, rank) attacks (to_file, to_rank).
bool attacks(const SfenSetup& s, int file, int rank, int to_file, int to_rank) {
  const SfenSquare& piece = s.square[file][rank];
  // For the second player forward is -1, so a pawn step of rank -1 becomes +1: a pawn on file 5,
  // rank 3 attacks file 5, rank 4.
  const int forward = piece.side == 0 ? 1 : -1;
  auto steps_reach = [&](const auto& steps) {
    for (const Step& step : steps) {
      if (file + step.file == to_file && rank + step.rank * forward == to_rank) return true;
    }
    return false;
  };
  auto slides_reach = [&](const auto& directions) {
    for (const Step& d : directions) {
      for (int f = file + d.file, r = rank + d.rank * forward; on_board(f, r); f += d.file, r += d.rank * forward) {
        // The target is tested before the blocker, because the target square is itself occupied
        // when a king is looked up; the other order would miss every sliding check.
        if (f == to_file && r == to_rank) return true;
        if (s.square[f][r].letter) break;
      }
    }
    return false;
  };
  const char letter = piece.letter;
  // A promoted pawn, lance, knight or silver moves as a gold. Promoted bishops and rooks are left
  // to the switch, since they keep their slides and gain single steps.
  if (piece.promoted && letter != 'B' && letter != 'R') return steps_reach(kGoldSteps);
  switch (letter) {
    case 'P': return steps_reach(kPawnSteps);
    // The pawn's single step serves here as the one direction in which a lance slides.
    case 'L': return slides_reach(kPawnSteps);
    case 'N': return steps_reach(kKnightSteps);
    case 'S': return steps_reach(kSilverSteps);
    case 'G': return steps_reach(kGoldSteps);
    case 'K': return steps_reach(kKingSteps);
    case 'B': return slides_reach(kDiagonal) || (piece.promoted && steps_reach(kOrthogonal));
    case 'R': return slides_reach(kOrthogonal) || (piece.promoted && steps_reach(kDiagonal));
    default: return false;
  }
}

std::string square_name(int file, int rank) { return std::to_string(file) + static_cast<char>('a' + rank - 1); }

}  // namespace

// Scans file by file and returns the first problem found, so a position with several faults
// reports just one. The check test runs last, once the scan has recorded where the kings stand.
std::string SfenPlayProblem(const SfenSetup& s) {
  const char* side_name[2] = {"first player", "second player"};
  int kings[2] = {0, 0};
  int king_file[2] = {0, 0}, king_rank[2] = {0, 0};
  for (int file = 1; file <= 9; ++file) {
    // Counted afresh for each file, which is what makes the pawn test a test per file.
    int pawns[2] = {0, 0};
    for (int rank = 1; rank <= 9; ++rank) {
      const SfenSquare& piece = s.square[file][rank];
      if (!piece.letter) continue;
      // The farthest rank and the one before it, as each side moves: 1 and 2 for the first player,
      // 9 and 8 for the second.
      const int last = piece.side == 0 ? 1 : 9, next = piece.side == 0 ? 2 : 8;
      const std::string where = side_name[piece.side] + std::string(" ") + piece.letter + " on " + square_name(file, rank);
      if (!piece.promoted && (piece.letter == 'P' || piece.letter == 'L') && rank == last) {
        return "a " + where + ", its last rank, can never move";
      }
      if (!piece.promoted && piece.letter == 'N' && (rank == last || rank == next)) {
        return "a " + where + " can never move";
      }
      // The increment comes last in the condition, so promoted pawns are not counted and may share
      // a file with an unpromoted one.
      if (!piece.promoted && piece.letter == 'P' && ++pawns[piece.side] == 2) {
        return std::string("two unpromoted pawns of the ") + side_name[piece.side] + " on file " + std::to_string(file);
      }
      if (piece.letter == 'K') {
        if (++kings[piece.side] == 2) return std::string("two kings of the ") + side_name[piece.side];
        king_file[piece.side] = file;
        king_rank[piece.side] = rank;
      }
    }
  }
  const int waiting = 1 - s.side_to_move;
  // Without a king there is nothing to attack, and king_file and king_rank would still be 0, off
  // the board. The side to move may itself be in check; that is not tested.
  if (kings[waiting]) {
    for (int file = 1; file <= 9; ++file) {
      for (int rank = 1; rank <= 9; ++rank) {
        const SfenSquare& piece = s.square[file][rank];
        if (piece.letter && piece.side == s.side_to_move &&
            attacks(s, file, rank, king_file[waiting], king_rank[waiting])) {
          return std::string("the ") + side_name[waiting] + ", not to move, is in check from " + square_name(file, rank);
        }
      }
    }
  }
  return "";
}

bool ParsePlayableSfen(std::string_view text, SfenSetup& out, std::string* error) {
  SfenSetup setup;
  if (!ParseSfen(text, setup, error)) return false;
  // Works on a local setup, so out keeps its old value when either the parse or the rules refuse
  // the text.
  const std::string problem = SfenPlayProblem(setup);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  out = setup;
  return true;
}
