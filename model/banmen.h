// The game model's position: side to move, handicap word and the 176-byte
// board image (board, both hands and the box of pieces out of play), with the
// rules of shogi that the front end, the record and the record files need.
//
// Board image: 11 rows by 16 columns, cell = 16 * rank + file. Files 1..9 of
// ranks 1..9 are the squares (a piece code, 0 when empty); column 11 rows 1..7
// the first player's hand counts by type, column 12 the second player's, row 8
// of both a king in hand (always 0 in a valid position), column 13 rows 1..8
// the box counts by type 1..8; every other cell is a wall (0xFF). The image is
// handed to the engine unchanged, so its layout is fixed.
//
// Operations return 1 or 0 (or the counts and classes noted) and leave the
// position unchanged when they refuse.
#pragma once

#include <cstdint>

#include "model/koma.h"
#include "model/sashite.h"

class KifuNode;
class TextWriter;

// An index into the board image, a type of its own so that the engine's board
// index (16 * file + rank, the other way round) cannot be handed in its place.
enum BanmenCell : int {};

struct Banmen {
  // Filter value of GenMoves that lets everything through.
  static constexpr int kAny = 255;
  // Room the caller of GenMoves must give: more than any position can fill,
  // full hands included.
  static constexpr int kMaxMoves = 1024;

  static constexpr int kRows = 11;
  static constexpr int kColumns = 16;
  static constexpr int kHandColumn[2] = {kSenteHandFile, kGoteHandFile};
  static constexpr int kBoxColumn = kBoxFile;

  // CheckMove results.
  static constexpr int kIllegal = 0;
  static constexpr int kPromoteImpossible = 1;
  static constexpr int kPromoteCompulsory = 2;
  static constexpr int kPromoteOptional = 3;

  int32_t teban;      // side to move: 0 the first player (先手 / 下手), 1 the second (後手 / 上手)
  int32_t Teaiwari;   // handicap word (model/teaiwari.h)
  uint8_t ban[kRows * kColumns];

  // The even-game position.
  Banmen();

  Banmen& CopyFrom(const Banmen& other);
  void Assign(const Banmen& other);

  // Start position of a handicap word; returns 1.
  int SetTeaiwari(int word);

  // --- cells ---------------------------------------------------------------
  static constexpr BanmenCell Cell(int file, int rank) { return BanmenCell(kColumns * rank + file); }
  static constexpr bool OnBoard(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }
  // A square's byte of the image, read and written as a piece code.
  class KomaCell {
   public:
    explicit KomaCell(uint8_t& byte) : byte_(byte) {}
    operator Koma() const { return Koma(byte_); }
    KomaCell& operator=(Koma code) {
      byte_ = code;
      return *this;
    }

   private:
    uint8_t& byte_;
  };
  KomaCell At(int file, int rank) { return KomaCell(ban[Cell(file, rank)]); }
  Koma At(int file, int rank) const { return Koma(ban[Cell(file, rank)]); }
  // Hand counts of types 1..8 (8: a king in hand).
  uint8_t& Hand(int side, int type) { return ban[Cell(kHandColumn[side], type)]; }
  uint8_t Hand(int side, int type) const { return ban[Cell(kHandColumn[side], type)]; }
  // Box counts of types 1..8.
  uint8_t& Box(int type) { return ban[Cell(kBoxColumn, type)]; }
  uint8_t Box(int type) const { return ban[Cell(kBoxColumn, type)]; }

  // --- move rules ----------------------------------------------------------
  // Legality of a completed move, without the test for leaving one's own king
  // in check: kIllegal, or the promotion class. With strict, a promote flag
  // that contradicts the class makes the move illegal.
  int CheckMove(const Sashite& move, int strict) const;
  // Fills the piece and captured bytes of a move given by its squares and
  // promote flag; 0 when the origin holds nothing to move.
  int CompleteMove(Sashite& move) const;
  // Plays a move (strict: by the rules; 0: places a piece for a board editor).
  int DoMove(const Sashite& move, int strict = 1);
  // Takes back the move that was played last.
  int UndoMove(const Sashite& move);

  // 1 when that side's king is attacked (a side without a king is not).
  int IsOute(int side) const;
  // 1 when the pawn drop just played gives pawn-drop mate.
  int IsUchifuzume(const Sashite& move) const;
  // 1 when the side to move has a move that does not leave its king attacked.
  int HasLegalMove() const;
  // Pseudo-legal moves of the side to move into out (room for kMaxMoves),
  // filtered (kAny lets a field through); returns the count.
  int GenMoves(Sashite* out, int from_file = kAny, int from_rank = kAny, int to_file = kAny,
               int to_rank = kAny, int piece = kAny, int captured = kAny, int promote = kAny) const;

  // --- whole-position operations ------------------------------------------
  // 1 when a game may be played from the position.
  int ValidateEdited() const;
  // Rebuilds the box from the pieces on the board and in the hands; 0 (box
  // unchanged) when they exceed the standard set.
  int RecountBox();
  // RecountBox, then Teaiwari := the named set the box matches, or 0x8000.
  int DetectTeaiwari();
  // The two-word repetition key over board pieces and hand counts (neither
  // the side to move nor the box).
  void Hash(uint32_t out[2]) const;

  // Board-editor transformations.
  void Flip();
  void BoardToHand(int side);
  void HandToHand(int side);

  // --- move notation (model/notation.cpp) ----------------------------------
  int MakeNotation(const Sashite& move, char* buffer, int prev_to_file, int prev_to_rank) const;
  int MakeNodeNotation(const KifuNode* node, char* buffer, const KifuNode* previous) const;

  friend bool operator==(const Banmen&, const Banmen&) = default;
};

static_assert(sizeof(Banmen) == 184, "a Banmen is 184 bytes: side, handicap word and board image");
