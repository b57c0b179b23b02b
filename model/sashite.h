// The game model's 8-byte move, which also serves as a record marker
// (resignation, interruption, time-out and the other ends of a game).
#pragma once

#include <cstdint>

#include "model/koma.h"

// What a Sashite stands for: 0 a move, otherwise a record marker.
enum SashiteKind : uint8_t {
  kSashiteMove = 0,
  kSashiteMatta = 1,                 // 待った
  kSashiteChudan = 2,                // 中断
  kSashiteKifuHead = 3,              // record head
  kSashiteToryo = 4,                 // 投了
  kSashiteJikangire = 5,             // 時間切れ負け
  kSashiteHansokuMake = 6,           // 反則負け
  kSashiteHansokuKachi = 7,          // 反則勝ち
  kSashiteMake = 8,                  // 負け
  kSashiteTsumi = 9,                 // 詰み
  kSashiteKachi = 10,                // 勝ち
  kSashiteSennichite = 11,           // 千日手
  kSashiteJishogi = 12,              // 持将棋
  kSashiteSenteRenzokuOute = 13,     // 先手連続王手による千日手 (the second player wins)
  kSashiteGoteRenzokuOute = 14,      // 後手連続王手による千日手 (the first player wins)
};

// Drop origins: the from file of a drop names the hand it comes from, and the
// from rank carries the piece type.
inline constexpr int kSenteHandFile = 11;
inline constexpr int kGoteHandFile = 12;
inline constexpr int kBoxFile = 13;  // the box, for the board editor

struct Sashite {
  uint8_t from_file = 0;  // 1..9, or 11 / 12 for a drop from the first / second player's hand
  uint8_t from_rank = 0;  // 1..9, or the piece type of a drop
  uint8_t to_file = 0;
  uint8_t to_rank = 0;
  Koma piece = kNoKoma;     // code of the moving piece before the move
  Koma captured = kNoKoma;  // code on the destination before the move, 0 when empty
  uint8_t promote = 0;   // 1 when the move promotes
  uint8_t kind = 0;      // SashiteKind

  Sashite() = default;
  Sashite(int from_file, int from_rank, int to_file, int to_rank, Koma piece = kNoKoma, Koma captured = kNoKoma,
          int promote = 0, int kind = kSashiteMove);

  // A record marker of `kind` made while `side` was to move: the piece byte
  // holds 16 * side + 8, every other byte but the kind is 0.
  static Sashite Marker(int kind, int side);

  void Clear();
  Sashite& CopyFrom(const Sashite& other);

  bool IsMove() const { return kind == kSashiteMove; }
  bool IsDrop() const { return from_file > 10; }
  // The side of the moving piece (or, for a marker, of the side that made it).
  int Side() const { return (piece >> 4) & 1; }

  // The marker text of the kind, UTF-8, into a buffer of kNotationBufferSize
  // bytes (model/notation.h), which also defines this function.
  int MakeText(char* buffer) const;

  friend bool operator==(const Sashite&, const Sashite&) = default;
};

static_assert(sizeof(Sashite) == 8, "a Sashite is stored and exchanged as 8 bytes");
