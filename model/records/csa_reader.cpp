// Reading a CSA file statement by statement: names, the position (rank rows,
// hand and piece lines, or the even game with pieces taken off), the side to
// move, then moves with their times until a result.
#include <string>

#include "model/records/csa_pieces.h"
#include "model/records/csa_statements.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_reader.h"
#include "model/records/trim_blanks.h"
#include "model/taikyoku.h"

namespace {

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// The piece of a three-byte cell ("+FU", "-KA"); 0 for " * " and the rest.
int cell_code(std::string_view cell) {
  if (cell.size() < 3 || (cell[0] != '+' && cell[0] != '-')) return 0;
  int type = CsaPieceType(cell.substr(1, 2));
  return type == 0 ? 0 : koma_of(type, cell[0] == '-');
}

// "P1" .. "P9": the rank's nine cells from file 9 to file 1.
void read_rank_row(const std::string& statement, Banmen& position) {
  int rank = statement[1] - '0';
  for (int k = 0; k < 9; ++k) {
    size_t at = 2 + 3 * k;
    std::string_view cell = at < statement.size() ? std::string_view(statement).substr(at, 3) : std::string_view();
    position.At(9 - k, rank) = static_cast<uint8_t>(cell_code(cell));
  }
}

// "P+" / "P-": four-byte groups, "00" and a type into the hand, or a square
// and a piece put there; the line ends at the first group that is neither.
void read_piece_line(const std::string& statement, Banmen& position) {
  const int side = statement[1] == '-';
  for (size_t at = 2; at + 4 <= statement.size(); at += 4) {
    int file = digit(statement[at]), rank = digit(statement[at + 1]);
    int type = CsaPieceType(std::string_view(statement).substr(at + 2, 2));
    if (file == 0 && rank == 0 && type >= kFu && type <= kHisha) {
      uint8_t& count = position.Hand(side, type);
      if (count < 255) ++count;
    } else if (Banmen::OnBoard(file, rank) && type != 0) {
      position.At(file, rank) = koma_of(type, side);
    } else {
      break;
    }
  }
}

// "PI": the even game with the pieces the groups name taken off ("PI82HI22KA").
void read_even_game_line(const std::string& statement, Banmen& position) {
  int side = position.teban;
  position.SetTeaiwari(0);
  position.teban = side;
  for (size_t at = 2; at + 4 <= statement.size(); at += 4) {
    int file = digit(statement[at]), rank = digit(statement[at + 1]);
    int type = CsaPieceType(std::string_view(statement).substr(at + 2, 2));
    if (!Banmen::OnBoard(file, rank) || type == 0 || koma_type(position.At(file, rank)) != type) break;
    position.At(file, rank) = kKomaEmpty;
  }
}

// A position statement; false for a "P" line of no known kind.
bool read_position_statement(const std::string& statement, Banmen& position) {
  if (statement.size() < 2) return false;
  char kind = statement[1];
  if (kind >= '1' && kind <= '9') read_rank_row(statement, position);
  else if (kind == '+' || kind == '-') read_piece_line(statement, position);
  else if (kind == 'I') read_even_game_line(statement, position);
  else return false;
  return true;
}

// "N+name": the player's name; "KVSHOGI-Lv" and a digit 0..5 mark this
// program's computer player and its level.
void read_name(const std::string& statement, RecordDraft& draft) {
  const int side = statement[1] == '-';
  std::string name = statement.substr(2);
  TrimTrailingBlanks(name);
  draft.name[side] = RecordName(name);
  const std::string computer = "KVSHOGI-Lv";
  if (name.starts_with(computer)) {
    draft.player_type[side] = Taikyoku::kComputer;
    char level = name.size() > computer.size() ? name[computer.size()] : 0;
    draft.level[side] = level >= '0' && level <= '5' ? level - '0' : 0;
  } else {
    draft.player_type[side] = Taikyoku::kHuman;
    draft.level[side] = 0;
  }
}

// "T" and the seconds spent on the last move.
void read_time(const std::string& statement, RecordDraft& draft) {
  KifuNode* last = draft.kifu->Tail();
  if (last == draft.kifu->Head() || statement.size() < 2) return;
  int seconds = 0;
  for (size_t i = 1; i < statement.size(); ++i) {
    int d = digit(statement[i]);
    if (d < 0) return;
    if (seconds < 100000000) seconds = seconds * 10 + d;
  }
  last->seconds = seconds;
}

enum Phase { kStart, kPosition, kMoves };

}  // namespace

int ReadCsa(Taikyoku& game, TextReader& reader) {
  RecordDraft draft;
  CsaStatementReader statements(reader);
  Phase phase = kStart;
  bool side_read = false;
  bool recognised = false;
  std::string statement;
  while (statements.Next(statement)) {
    const char first = statement.empty() ? 0 : statement[0];
    if (first == 'N' && statement.size() >= 2 && (statement[1] == '+' || statement[1] == '-')) {
      if (phase == kStart) read_name(statement, draft);
      recognised = true;
    } else if (first == 'P' && phase != kMoves) {
      if (read_position_statement(statement, draft.position)) {
        phase = kPosition;
        recognised = true;
      }
    } else if (first == '+' || first == '-') {
      recognised = true;
      if (!side_read && phase != kMoves) draft.position.teban = first == '-';
      side_read = true;
      if (statement.size() == 1) continue;  // the side to move alone
      Sashite move;
      if (!ParseCsaStatement(statement, draft.position, move) || !draft.PlayMove(move, 0)) return 0;
      phase = kMoves;
    } else if (first == '%') {
      Sashite marker;
      if (ParseCsaStatement(statement, draft.position, marker)) {
        draft.AppendMarker(marker, 0);
        recognised = true;
        break;
      }
    } else if (first == 'T') {
      read_time(statement, draft);
    }
  }
  if (!recognised || !draft.position.DetectTeaiwari()) return 0;
  draft.InstallInto(game);
  return 1;
}
