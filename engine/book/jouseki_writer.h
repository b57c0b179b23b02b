// Writing an opening book file image (version 2 or 3) from its positions:
// the buckets are laid out and each bucket's positions sorted as the reader's
// early-exit scan expects. Used by the book builder and by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct jouseki_book_move {
  std::uint16_t code;
  std::uint32_t mask;
};

struct jouseki_book_position {
  std::uint32_t key0;
  std::uint32_t key1;
  std::vector<jouseki_book_move> moves;  // at most 255
};

// The bytes of a book file of the given version with bucket_count buckets
// (at least 1). Empty when the book does not fit the version (version 2 holds
// at most 65,535 buckets, positions and moves; a bucket at most 65,535
// positions; a position at most 255 moves).
std::string jouseki_write_image(int version, std::vector<jouseki_book_position> positions, std::uint32_t bucket_count);
