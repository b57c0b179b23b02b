// Layout of the opening book files ("data/k9n1000.jdb" ...) and of the 16-bit
// book move code, shared by the engine's reader and the tool that writes the
// books.
//
// File (little-endian): 8-byte magic "JoSeKi2" or "JoSeKi3" with a zero byte;
// the counts B, P, M (u16 in version 2, u32 in version 3); B bucket records
// (u16 or u32 first, u16 count); P position records (u32 key0, u32 key1, u8 n,
// then n times u16 code, u32 mask). A position belongs to bucket
// (key0 ^ key1) mod B; within a bucket positions are sorted by (key1, key0) in
// decreasing unsigned order.
#pragma once

#include <cstdint>

inline constexpr int JOUSEKI_MAGIC_SIZE = 8;
inline constexpr char JOUSEKI_MAGIC_V2[JOUSEKI_MAGIC_SIZE] = {'J', 'o', 'S', 'e', 'K', 'i', '2', '\0'};
inline constexpr char JOUSEKI_MAGIC_V3[JOUSEKI_MAGIC_SIZE] = {'J', 'o', 'S', 'e', 'K', 'i', '3', '\0'};

// Sizes that depend on the version (2 or 3).
constexpr int jouseki_count_size(int version) { return version >= 3 ? 4 : 2; }
constexpr int jouseki_bucket_record_size(int version) { return jouseki_count_size(version) + 2; }
inline constexpr int JOUSEKI_POSITION_HEAD_SIZE = 9;  // key0, key1, n
inline constexpr int JOUSEKI_MOVE_SIZE = 6;           // code, mask

constexpr std::uint32_t jouseki_bucket_of(std::uint32_t key0, std::uint32_t key1, std::uint32_t buckets) {
  return (key0 ^ key1) % buckets;
}

// The book move code, in the frame of the side to move (files and ranks 1..9
// as that side sees the board): bits 0-12 from + 90 * to, where from is
// (file - 1) + 10 * (rank - 1) for a board move and 9 + 10 * (kind - 1) for a
// drop (kind 1 rook .. 7 pawn) and to is (file - 1) + 9 * (rank - 1); bit 13
// promote; bits 14-15 the level (index into the caller's weights).
struct jouseki_move {
  int from_x;  // 0 marks a drop
  int from_y;  // the kind for a drop
  int to_x;
  int to_y;
  int promote;
  int level;
};

constexpr jouseki_move decode_jouseki_te(std::uint16_t code) {
  int squares = code & 0x1FFF;
  int from = squares % 90, to = squares / 90;
  jouseki_move m{};
  if (from % 10 == 9) {
    m.from_x = 0;
    m.from_y = from / 10 + 1;
  } else {
    m.from_x = from % 10 + 1;
    m.from_y = from / 10 + 1;
  }
  m.to_x = to % 9 + 1;
  m.to_y = to / 9 + 1;
  m.promote = code >> 13 & 1;
  m.level = code >> 14 & 3;
  return m;
}

constexpr std::uint16_t encode_jouseki_te(const jouseki_move& m) {
  int from = m.from_x == 0 ? 9 + 10 * (m.from_y - 1) : (m.from_x - 1) + 10 * (m.from_y - 1);
  int to = (m.to_x - 1) + 9 * (m.to_y - 1);
  return static_cast<std::uint16_t>((from + 90 * to) | (m.promote ? 1 << 13 : 0) | (m.level & 3) << 14);
}
