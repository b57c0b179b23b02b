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
    position.At(9 - k, rank) = Koma(cell_code(cell));
  }
}

// "00AL": every piece of types pawn to rook that is neither on the board nor
// in a hand goes into that side's hand.
void give_the_rest(Banmen& position, int side) {
  int placed[kHisha + 1] = {};
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const Koma code = position.At(file, rank);
      if (koma_is_piece(code)) ++placed[koma_base_type(koma_type(code)) & 7];
    }
  }
  for (int type = kFu; type <= kHisha; ++type) {
    int held = position.Hand(0, type) + position.Hand(1, type);
    int rest = kStandardKomaCount[type] - placed[type] - held;
    if (rest > 0) position.Hand(side, type) = static_cast<uint8_t>(position.Hand(side, type) + rest);
  }
}

// "P+" / "P-": four-byte groups, "00" and a type into the hand, "00AL" the
// rest of the set into the hand, or a square and a piece put there; the line
// ends at the first group that is neither.
void read_piece_line(const std::string& statement, Banmen& position) {
  const int side = statement[1] == '-';
  for (size_t at = 2; at + 4 <= statement.size(); at += 4) {
    int file = digit(statement[at]), rank = digit(statement[at + 1]);
    std::string_view letters = std::string_view(statement).substr(at + 2, 2);
    int type = CsaPieceType(letters);
    if (file == 0 && rank == 0 && letters == "AL") {
      give_the_rest(position, side);
    } else if (file == 0 && rank == 0 && type >= kFu && type <= kHisha) {
      uint8_t& count = position.Hand(side, type);
      if (count < 255) ++count;
    } else if (Banmen::OnBoard(file, rank) && type != 0) {
      position.At(file, rank) = koma_of(type, side);
    } else {
      break;
    }
  }
}

// The piece-by-piece form starts from an empty board with empty hands.
void empty_board(Banmen& position) {
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) position.At(file, rank) = kNoKoma;
  }
  for (int side = 0; side < 2; ++side) {
    for (int type = kFu; type <= kGyoku; ++type) position.Hand(side, type) = 0;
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
    position.At(file, rank) = kNoKoma;
  }
}

// The position statements read so far.
struct PositionForm {
  bool board = false;   // rank rows or "PI"
  bool pieces = false;  // "P+" / "P-" lines
};

// A position statement; false for a "P" line of no known kind. Piece lines
// before any rank row or "PI" place pieces on an empty board.
bool read_position_statement(const std::string& statement, Banmen& position, PositionForm& form) {
  if (statement.size() < 2) return false;
  char kind = statement[1];
  if (kind >= '1' && kind <= '9') {
    read_rank_row(statement, position);
    form.board = true;
  } else if (kind == '+' || kind == '-') {
    if (!form.board && !form.pieces) empty_board(position);
    form.pieces = true;
    read_piece_line(statement, position);
  } else if (kind == 'I') {
    read_even_game_line(statement, position);
    form.board = true;
  } else {
    return false;
  }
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

// "T" and the seconds spent on the node it follows; false for any other
// statement.
bool read_seconds(const std::string& statement, int& seconds) {
  if (statement.size() < 2 || statement[0] != 'T') return false;
  int value = 0;
  for (size_t i = 1; i < statement.size(); ++i) {
    int d = digit(statement[i]);
    if (d < 0) return false;
    if (value < 100000000) value = value * 10 + d;
  }
  seconds = value;
  return true;
}

// After a result: its time, and the comment that named the result in this
// program's earlier files, when they follow it.
void read_result_tail(CsaStatementReader& statements, const std::string& keyword, Sashite& marker, int& seconds) {
  std::string statement;
  for (int i = 0; i < 2 && statements.Next(statement); ++i) {
    if (statement.starts_with('\'')) {
      marker.kind = static_cast<uint8_t>(OldCsaResultKind(marker, keyword, statement));
    } else if (!read_seconds(statement, seconds)) {
      return;
    }
  }
}

std::string result_keyword(const std::string& statement) {
  size_t end = statement.find_first_of(" \t");
  return statement.substr(0, end);
}

enum Phase { kStart, kPosition, kMoves };

}  // namespace

int ReadCsa(Taikyoku& game, TextReader& reader) {
  RecordDraft draft;
  CsaStatementReader statements(reader);
  Phase phase = kStart;
  PositionForm form;
  bool side_read = false;
  bool recognised = false;
  KifuNode* timed = nullptr;  // the move a "T" statement would time
  std::string statement;
  while (statements.Next(statement)) {
    const char first = statement.empty() ? 0 : statement[0];
    if (first == 'N' && statement.size() >= 2 && (statement[1] == '+' || statement[1] == '-')) {
      if (phase == kStart) read_name(statement, draft);
      recognised = true;
    } else if (first == 'P' && phase != kMoves) {
      if (read_position_statement(statement, draft.position, form)) {
        phase = kPosition;
        recognised = true;
      }
    } else if (first == '+' || first == '-') {
      recognised = true;
      if (!side_read && phase != kMoves) draft.position.teban = first == '-';
      side_read = true;
      if (statement.size() == 1) continue;  // the side to move alone
      Sashite move;
      if (!ParseCsaStatement(statement, draft.position, move) || !draft.PlayMove(move, 0)) {
        return reader.Refuse("the move " + ToUtf8(statement) + " does not play on the position");
      }
      timed = draft.kifu->Tail();
      phase = kMoves;
    } else if (first == '%') {
      timed = nullptr;
      Sashite marker;
      if (!ParseCsaStatement(statement, draft.position, marker)) continue;
      int seconds = 0;
      read_result_tail(statements, result_keyword(statement), marker, seconds);
      if (!marker.IsMove()) draft.AppendMarker(marker, seconds);
      recognised = true;
      break;
    } else if (first == 'T') {
      if (timed != nullptr) read_seconds(statement, timed->seconds);
      timed = nullptr;
    } else if (statement == Sj("'%CHUDAN,'持将棋")) {
      Sashite marker = Sashite::Marker(kSashiteJishogi, draft.position.teban);
      int seconds = 0;
      read_result_tail(statements, "", marker, seconds);
      draft.AppendMarker(marker, seconds);
      break;
    }
  }
  if (!recognised) return reader.Refuse("no CSA statement in the file");
  if (!draft.position.DetectTeaiwari()) return reader.Refuse("the position holds more pieces than one set");
  draft.InstallInto(game);
  return 1;
}
