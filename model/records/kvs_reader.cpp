// Reading a first-version record (kvs): a binary file holding the position
// after n moves, the players and the whole record. The n moves are taken
// back from the stored position to find the start, then everything is played
// again. The file is outside input: every field is checked before use, and
// the moving and captured pieces of a replayed move come from the board.
#include <cstdint>
#include <vector>

#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/text_reader.h"
#include "model/taikyoku.h"
#include "model/teaiwari.h"

namespace {

constexpr int kHeaderBytes = 32;
constexpr int kBoardBytes = Banmen::kRows * Banmen::kColumns;

// Old result codes 1..9 and the marker kinds they became (9: by the side bit).
constexpr int kOldResultKinds[10] = {kSashiteMove,   kSashiteToryo, kSashiteChudan,
                                     kSashiteMatta,  kSashiteKachi, kSashiteJikangire,
                                     kSashiteHansokuMake, kSashiteMake, kSashiteSennichite,
                                     kSashiteSenteRenzokuOute};

struct KvsRecord {
  Sashite move;  // squares and promote flag as stored; piece and captured as stored
  int kind = kSashiteMove;
  int seconds = 0;
};

struct KvsHeader {
  int16_t computer[2];
  int16_t level[2];
  int16_t side_to_move;
  int16_t teaiwari;
  int32_t moves_to_position;
  int32_t total;
};

int marker_kind(int old_code, int piece) {
  if (old_code < 1 || old_code > 9) return kSashiteMove;
  if (old_code == 9 && (piece & kKomaGote)) return kSashiteGoteRenzokuOute;
  return kOldResultKinds[old_code];
}

bool read_header(TextReader& reader, KvsHeader& header, uint8_t (&board)[kBoardBytes]) {
  uint8_t skipped[kHeaderBytes];
  int16_t unused16;
  int32_t unused32[2];
  return reader.ReadBytes(skipped, kHeaderBytes) == kHeaderBytes && reader.ReadInt16(header.computer[0]) &&
         reader.ReadInt16(header.computer[1]) && reader.ReadInt16(header.level[0]) &&
         reader.ReadInt16(header.level[1]) && reader.ReadInt16(unused16) && reader.ReadInt16(header.side_to_move) &&
         reader.ReadInt16(header.teaiwari) && reader.ReadBytes(board, kBoardBytes) == kBoardBytes &&
         reader.ReadInt32(header.moves_to_position) && reader.ReadInt32(unused32[0]) &&
         reader.ReadInt32(unused32[1]) && reader.ReadInt32(header.total);
}

// One 16-byte move record; false when the file ends inside it.
bool ReadKvsMove(TextReader& reader, KvsRecord& record) {
  uint8_t bytes[8];
  int16_t seconds, unused;
  if (reader.ReadBytes(bytes, 8) != 8 || !reader.ReadInt16(seconds)) return false;
  for (int i = 0; i < 3; ++i) {
    if (!reader.ReadInt16(unused)) return false;
  }
  record.move = Sashite(bytes[0], bytes[1], bytes[2], bytes[3], koma_at(bytes[4]), koma_at(bytes[5]), bytes[6]);
  record.kind = marker_kind(bytes[7], bytes[4]);
  record.seconds = static_cast<uint16_t>(seconds);
  return true;
}

bool valid_level(int level) { return level >= 0 && level <= Taikyoku::kTopLevel; }

// The stored board image: walls where walls belong, pieces on the squares,
// hand and box counts within the piece set, and no king in a hand.
bool valid_board_image(const uint8_t (&image)[kBoardBytes]) {
  for (int rank = 0; rank < Banmen::kRows; ++rank) {
    for (int column = 0; column < Banmen::kColumns; ++column) {
      uint8_t cell = image[Banmen::Cell(column, rank)];
      bool square = Banmen::OnBoard(column, rank);
      bool count_cell = rank >= 1 && rank <= 8 && column >= kSenteHandFile && column <= kBoxFile;
      if (square) {
        if (cell != 0 && !koma_is_piece(koma_at(cell))) return false;
      } else if (count_cell) {
        bool king_in_hand = rank == kGyoku && column != kBoxFile;
        if (cell > kStandardKomaCount[rank] || (king_in_hand && cell != 0)) return false;
      } else if (cell != kWall) {
        return false;
      }
    }
  }
  return true;
}

// The stored position; its box is rebuilt from the pieces in play, which must
// fit the piece set.
bool stored_position(const KvsHeader& header, const uint8_t (&image)[kBoardBytes], Banmen& position) {
  int teaiwari = static_cast<uint16_t>(header.teaiwari);
  if (!teaiwari_is_named(teaiwari) && teaiwari != kTeaiwariUnnamed) return false;
  if (!valid_board_image(image)) return false;
  position.SetTeaiwari(teaiwari);
  position.teban = header.side_to_move != 0;
  for (int i = 0; i < kBoardBytes; ++i) position.ban[i] = image[i];
  return position.RecountBox() != 0;
}

// A stored move as it stands on the position after it: the piece from the
// destination (a drop's from its type), the captured piece as stored.
bool stored_move_to_undo(const Banmen& after, const Sashite& stored, Sashite& move) {
  if (!Banmen::OnBoard(stored.to_file, stored.to_rank) || stored.promote > 1) return false;
  const Koma placed = after.At(stored.to_file, stored.to_rank);
  if (!koma_is_piece(placed) || koma_side(placed) == after.teban) return false;
  const Koma piece = stored.promote ? Koma(placed - kKomaPromoted) : placed;
  if (!koma_is_piece(piece)) return false;
  move = Sashite(stored.from_file, stored.from_rank, stored.to_file, stored.to_rank, piece, stored.captured,
                 stored.promote);
  return true;
}

// A stored move completed on the position before it; false when it does not
// play by the rules.
bool stored_move_to_play(const Banmen& before, const Sashite& stored, Sashite& move) {
  if (stored.promote > 1) return false;
  move = Sashite(stored.from_file, stored.from_rank, stored.to_file, stored.to_rank, kNoKoma, kNoKoma, stored.promote);
  if (!Banmen::OnBoard(move.to_file, move.to_rank) || !before.CompleteMove(move)) return false;
  if (move.IsDrop() && move.from_file != Banmen::kHandColumn[before.teban]) return false;
  return before.CheckMove(move, 1) != Banmen::kIllegal;
}

// Takes the first n records back from the stored position; a marker may only
// be the last of them. The captured pieces are the file's word, so the start
// found must still fit the piece set.
bool undo_to_start(const std::vector<KvsRecord>& records, Banmen& position) {
  for (size_t i = records.size(); i-- > 0;) {
    if (records[i].kind != kSashiteMove) {
      if (i + 1 != records.size()) return false;
      continue;
    }
    Sashite move;
    if (!stored_move_to_undo(position, records[i].move, move) || !position.UndoMove(move)) return false;
  }
  return position.RecountBox() != 0;
}

// Plays a record on the draft; a marker is appended only when allowed.
bool replay(RecordDraft& draft, const KvsRecord& record, bool marker_allowed, bool append_marker) {
  if (record.kind != kSashiteMove) {
    if (!marker_allowed) return false;
    if (append_marker) draft.AppendMarker(Sashite::Marker(record.kind, draft.position.teban), record.seconds);
    return true;
  }
  Sashite move;
  return stored_move_to_play(draft.position, record.move, move) && draft.PlayMove(move, record.seconds);
}

}  // namespace

int ReadKvs(Taikyoku& game, TextReader& reader) {
  KvsHeader header;
  uint8_t image[kBoardBytes];
  if (!read_header(reader, header, image)) return 0;
  for (int side = 0; side < 2; ++side) {
    if (!valid_level(header.level[side])) return 0;
  }
  const int n = header.moves_to_position, total = header.total;
  if (n < 0 || total < 0 || n > total) return 0;

  RecordDraft draft;
  if (!stored_position(header, image, draft.position)) return 0;
  std::vector<KvsRecord> before_position;
  for (int i = 0; i < n; ++i) {
    KvsRecord record;
    if (!ReadKvsMove(reader, record)) return 0;
    before_position.push_back(record);
  }
  if (!undo_to_start(before_position, draft.position)) return 0;
  for (int i = 0; i < n; ++i) {
    if (!replay(draft, before_position[i], i + 1 == n, false)) return 0;
  }
  for (int i = n; i < total; ++i) {
    KvsRecord record;
    if (!ReadKvsMove(reader, record) || !replay(draft, record, i + 1 == total, true)) return 0;
  }

  // The handicap word comes from the pieces, as in every other format: the
  // header's word may not match the board it stores.
  if (!draft.position.DetectTeaiwari()) return 0;
  for (int side = 0; side < 2; ++side) {
    const bool computer = header.computer[side] != 0;
    draft.player_type[side] = computer ? Taikyoku::kComputer : Taikyoku::kHuman;
    draft.name[side] = computer ? "Korvane" : "人間";
    draft.level[side] = header.level[side];
  }
  draft.InstallInto(game);
  return 1;
}
