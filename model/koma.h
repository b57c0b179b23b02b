// Piece codes of the game model: one byte per piece, the type in the low four
// bits and 0x10 for the second player, plus the movement table and the standard
// piece set that the rules, the validation and the editor share.
#pragma once

#include <cstdint>

// Piece types (low four bits of a code). A promoted piece is its base type + 8;
// 13 is never used.
enum KomaType : uint8_t {
  kKomaEmpty = 0,
  kFu = 1,         // 歩 pawn
  kKyo = 2,        // 香 lance
  kKei = 3,        // 桂 knight
  kGin = 4,        // 銀 silver
  kKin = 5,        // 金 gold
  kKaku = 6,       // 角 bishop
  kHisha = 7,      // 飛 rook
  kGyoku = 8,      // 玉 king
  kTokin = 9,      // と promoted pawn
  kNariKyo = 10,   // 成香
  kNariKei = 11,   // 成桂
  kNariGin = 12,   // 成銀
  kUma = 14,       // 馬 horse
  kRyu = 15,       // 龍 dragon
};

inline constexpr uint8_t kKomaTypeMask = 0x0F;
inline constexpr uint8_t kKomaPromoted = 0x08;
inline constexpr uint8_t kKomaGote = 0x10;  // side bit: a piece of the second player
inline constexpr uint8_t kWall = 0xFF;      // frame cells of the board image

// A piece code: a type of its own, so that an engine code or a plain number
// cannot be handed where the game model's code is meant (the computer player's
// conversion turns one into the other). It reads as its number wherever an
// int is wanted; a byte of the board image becomes one through koma_at.
enum Koma : uint8_t { kNoKoma = 0 };

constexpr int koma_type(Koma code) { return code & kKomaTypeMask; }
constexpr int koma_side(Koma code) { return (code >> 4) & 1; }
constexpr Koma koma_of(int type, int side) { return Koma(type + (side ? kKomaGote : 0)); }
// The piece code a board cell holds.
constexpr Koma koma_at(uint8_t cell) { return Koma(cell); }

// The type a piece returns to when captured or taken off the board: promotion
// removed, a king stays a king.
constexpr int koma_base_type(int type) { return type > kGyoku ? type - kKomaPromoted : type; }

// Whether a piece of this type may still promote: pawn to rook, but not a gold.
constexpr bool koma_can_promote(int type) { return type >= kFu && type <= kHisha && type != kKin; }

// Whether a code names a piece (either side, no unused type, no stray bits).
constexpr bool koma_is_piece(Koma code) {
  return code > 0 && code < 0x20 && koma_type(code) != 0 && koma_type(code) != 13;
}

// Movement bits, as seen by the moving piece (forward is toward its front).
enum KomaMove : uint16_t {
  kMoveForward = 0x001,
  kMoveDiagonalForward = 0x002,
  kMoveSideways = 0x004,
  kMoveBack = 0x008,
  kMoveDiagonalBack = 0x010,
  kMoveKnight = 0x020,  // one file aside, two ranks forward
  kSlideForward = 0x040,  // lance
  kSlideStraight = 0x080,  // along files and ranks
  kSlideDiagonal = 0x100,
};

inline constexpr uint16_t kKomaMoveBits[16] = {
    0,      0x001, 0x041, 0x020, 0x013, 0x00F, 0x112, 0x08D,
    0x01F,  0x00F, 0x00F, 0x00F, 0x00F, 0,     0x11F, 0x09F,
};

// Standard piece set per type 1..8, both sides together.
inline constexpr int kStandardKomaCount[9] = {0, 18, 4, 4, 4, 4, 2, 2, 2};
