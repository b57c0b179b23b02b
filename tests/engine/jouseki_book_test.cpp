// The opening book: round trips of both file versions, the checks that keep a
// damaged book file from being trusted, the position key, and the choice and
// matching of a book move.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/gen_all_te.h"
#include "engine/book/jouseki_book.h"
#include "engine/book/jouseki_key.h"
#include "engine/book/jouseki_mem_file.h"
#include "engine/book/jouseki_select.h"
#include "engine/book/jouseki_writer.h"
#include "engine/senkei/senkei.h"
#include "tests/support/engine_playout.h"
#include "tests/support/engine_position.h"

namespace {

// A file of this test's own: ctest runs the tests side by side.
std::string temp_path(const std::string& name) {
  return testing::TempDir() + "jouseki_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// Binary mode keeps the bytes as they are. The stream is a temporary that closes at the end of its
// statement, so the file is complete before its path is returned.
std::string write_temp(const std::string& name, const std::string& bytes) {
  std::string path = temp_path(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Loads a book and owns the table until the end of the scope. It holds a plain pointer that its
// destructor frees, so it must not be copied.
struct loaded_book {
  jouseki_table* table = nullptr;
  int result = -1;
  explicit loaded_book(const std::string& path) { result = jouseki_load(path.c_str(), &table); }
  ~loaded_book() { jouseki_free(table); }
};

// Turns USI text into a full te for this position; a text that does not fit the position fails the
// test with the move named.
te move_of(const kyokumen& k, const char* usi) {
  te t;
  EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
  return t;
}

bool same_move(const te& a, const te& b) {
  // For a drop, marked by from_x 0, the piece dropped is compared in place of the origin rank.
  return a.from_x == b.from_x && a.to_x == b.to_x && a.to_y == b.to_y && a.naru == b.naru &&
         (a.from_x == 0 ? a.my_koma == b.my_koma : a.from_y == b.from_y);
}

// Only moves that gen_all_te produces can be book moves (it lists an
// unpromoted rook or bishop move in the zone only promoting).
bool generated(const kyokumen& k, const te& t) {
  te moves[600];
  int count = 0;
  // Follows the chain from the returned head, so an empty list simply ends the loop.
  for (const te* m = gen_all_te(&k, &count, moves, 600); m; m = m->next)
    if (same_move(*m, t)) return true;
  return false;
}

// Positions met in seeded play-outs, each with the moves played from it.
struct authored_position {
  kyokumen k;
  std::vector<jouseki_book_move> moves;
};

// Plays random games and files each move under the key of the position it was played from, so a
// position met several times gathers several moves. The result becomes the book that the
// round-trip test writes and looks up again.
std::vector<authored_position> authored_positions() {
  std::map<std::uint64_t, authored_position> by_key;
  std::uint32_t mask = 1;
  playout_hooks hooks;
  hooks.before_move = [&](kyokumen& k, const te& t) {
    if (!generated(k, t)) return;
    JousekiKey key = jouseki_key(&k);
    // Joins the two 32-bit halves into one map key, so both must agree for two positions to be
    // merged.
    authored_position& p = by_key[std::uint64_t{key.key1} << 32 | key.key0];
    p.k = k;
    std::uint16_t code = jouseki_code_of(&t, k.teban, 0);
    // A move already filed for this position is not added again, so its first mask stays the valid
    // one.
    for (const jouseki_book_move& m : p.moves)
      if (m.code == code) return;
    // Gives each new move another mask, running through 1 to 0x3FFFF and then starting again: the
    // first move gets 2, and 0 never occurs.
    mask = mask % 0x3FFFF + 1;
    p.moves.push_back({code, mask});
  };
  random_playouts(7, 600, {SFEN_HIRATE}, 60, hooks);
  std::vector<authored_position> out;
  for (auto& [key, p] : by_key) out.push_back(p);
  return out;
}

// Reduces the authored positions to what a book file stores: the two key words and the moves.
std::vector<jouseki_book_position> book_of(const std::vector<authored_position>& authored) {
  std::vector<jouseki_book_position> positions;
  for (const authored_position& p : authored) {
    JousekiKey key = jouseki_key(&p.k);
    positions.push_back({key.key0, key.key1, p.moves});
  }
  return positions;
}

// ------------------------------------------------------------ round trips

TEST(JousekiBook, BothVersionsFindEveryAuthoredPositionAndPlayItsMoves) {
  const std::vector<authored_position> authored = authored_positions();
  ASSERT_GT(authored.size(), 400u);
  // An equal weight for each level, so no move is ruled out by its level.
  const int every_level[4] = {1, 1, 1, 1};
  for (int version : {2, 3}) {
    SCOPED_TRACE(version);
    // With over 400 positions in 97 buckets, some buckets must hold several positions, so the
    // lookup has to tell neighbours apart by their keys.
    std::string image = jouseki_write_image(version, book_of(authored), 97);
    ASSERT_FALSE(image.empty());
    loaded_book book(write_temp("round_trip", image));
    ASSERT_EQ(book.result, JOUSEKI_LOADED);
    for (const authored_position& p : authored) {
      const std::uint16_t* codes = nullptr;
      const std::uint32_t* masks = nullptr;
      // The return value is the number of moves, and the two pointers give codes and masks in the
      // order in which they were written.
      ASSERT_EQ(jouseki_find(book.table, &p.k, &codes, &masks), static_cast<int>(p.moves.size()));
      for (size_t i = 0; i < p.moves.size(); ++i) {
        EXPECT_EQ(codes[i], p.moves[i].code);
        EXPECT_EQ(masks[i], p.moves[i].mask);
      }
      te chosen;
      std::uint32_t mask = 0;
      ASSERT_EQ(jouseki_select(book.table, &p.k, every_level, &chosen, &mask, SENKEI_ALL_MASK), 1)
          << kyokumen_to_sfen(&p.k);
      bool listed = false;
      for (const jouseki_book_move& m : p.moves)
        if (m.code == jouseki_code_of(&chosen, p.k.teban, 0)) listed = m.mask == mask;
      EXPECT_TRUE(listed) << te_to_usi(chosen);
    }
    kyokumen elsewhere = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b - 1");
    // A position outside the book gives 0, and a caller that needs only the count may pass null
    // for both outputs.
    EXPECT_EQ(jouseki_find(book.table, &elsewhere, nullptr, nullptr), 0);
  }
}

TEST(JousekiBook, VersionThreeHoldsMoreThanAShortCountOfPositions) {
  std::mt19937 rng(3);
  std::vector<jouseki_book_position> positions;
  for (int i = 0; i < 70000; ++i) positions.push_back({static_cast<std::uint32_t>(rng()), static_cast<std::uint32_t>(rng()), {{1, 2}}});
  // Version 2 cannot count to 70000, and the writer answers with an empty image instead of a
  // cut-down book.
  EXPECT_TRUE(jouseki_write_image(2, positions, 1000).empty());
  loaded_book book(write_temp("large", jouseki_write_image(3, positions, 1000)));
  ASSERT_EQ(book.result, JOUSEKI_LOADED);
  EXPECT_EQ(book.table->position_count, 70000);
  // The last bucket starts beyond 65535, which shows that bucket starts are not limited to 16 bits
  // in version 3 either.
  EXPECT_GT(book.table->buckets[999].first, 65535);
  for (int i = 0; i < 70000; i += 997)
    EXPECT_EQ(jouseki_find_key(book.table, positions[i].key0, positions[i].key1, nullptr, nullptr), 1);
}

// ------------------------------------------------------------ damaged files

std::string small_image(int version) {
  // Three positions in three buckets, with two moves, one move and none, small enough for the
  // tests to damage at known offsets.
  return jouseki_write_image(version, {{10, 20, {{5, 6}, {7, 8}}}, {30, 40, {{9, 10}}}, {50, 60, {}}}, 3);
}

// Overwrites two bytes with the low byte first, the order in which the book stores its 16-bit
// numbers.
void put16(std::string& s, size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

TEST(JousekiBook, DamagedFilesGiveTheirCodes) {
  // One way of spoiling a file and the code it must give. The function takes the image by value,
  // so it alters its own copy.
  struct damage_case {
    const char* name;
    int version;
    std::string (*damage)(std::string);
    int expected;
  };
  const damage_case cases[] = {
      {"intact v2", 2, [](std::string s) { return s; }, JOUSEKI_LOADED},
      {"intact v3", 3, [](std::string s) { return s; }, JOUSEKI_LOADED},
      {"wrong magic", 3, [](std::string s) { s[6] = '4'; return s; }, JOUSEKI_FORMAT_MISMATCH},
      {"no zero after the magic", 2, [](std::string s) { s[7] = 'x'; return s; }, JOUSEKI_FORMAT_MISMATCH},
      {"shorter than the magic", 3, [](std::string s) { return s.substr(0, 7); }, JOUSEKI_FORMAT_MISMATCH},
      {"counts cut off", 3, [](std::string s) { return s.substr(0, 14); }, JOUSEKI_FORMAT_MISMATCH},
      {"truncated", 3, [](std::string s) { s.pop_back(); return s; }, JOUSEKI_FORMAT_MISMATCH},
      {"oversized", 2, [](std::string s) { return s + '\0'; }, JOUSEKI_FORMAT_MISMATCH},
      {"position count beyond the file", 2, [](std::string s) { put16(s, 10, 0xFFFF); return s; }, JOUSEKI_FORMAT_MISMATCH},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    loaded_book book(write_temp("damaged", c.damage(small_image(c.version))));
    EXPECT_EQ(book.result, c.expected);
    // A table is handed out only with JOUSEKI_LOADED; each failure must leave the pointer null.
    EXPECT_EQ(book.table != nullptr, c.expected == JOUSEKI_LOADED);
  }
  // One position with one move that claims two: the size still fits the counts.
  std::string past_the_moves = jouseki_write_image(2, {{10, 20, {{5, 6}}}}, 1);
  // The offset skips the version 2 header of 14 bytes, one bucket of 4 and the position's key of
  // 8, which leads to its move count. Since the file size still agrees with the header, only a
  // check of the position itself can find this.
  past_the_moves[14 + 4 + 8] = 2;
  loaded_book overrun(write_temp("overrun", past_the_moves));
  EXPECT_EQ(overrun.result, JOUSEKI_FORMAT_MISMATCH);
  loaded_book missing(temp_path("no_such_book.jdb"));
  // A file that cannot be opened has its own code, distinct from one with wrong contents.
  EXPECT_EQ(missing.result, JOUSEKI_CANNOT_OPEN);
}

TEST(JousekiBook, BucketsAreClampedToThePositionsRead) {
  std::string image = small_image(2);
  put16(image, 14 + 0, 2);       // bucket 0 starts at the last position
  put16(image, 14 + 2, 0xFFFF);  // and claims far more than there are
  put16(image, 14 + 4, 0xFFFF);  // bucket 1 starts beyond every position
  loaded_book book(write_temp("clamped", image));
  ASSERT_EQ(book.result, JOUSEKI_LOADED);
  // There are three positions, so a bucket starting at 2 can hold one at most, and its count of
  // 65535 becomes 1. A start beyond the end becomes 3, one past the last position, with a count of
  // 0.
  EXPECT_EQ(book.table->buckets[0].first, 2);
  EXPECT_EQ(book.table->buckets[0].count, 1);
  EXPECT_EQ(book.table->buckets[1].first, 3);
  EXPECT_EQ(book.table->buckets[1].count, 0);
  // The results are ignored. The loop sends lookups through the clamped buckets, which must not
  // read outside the positions.
  for (std::uint32_t key0 = 0; key0 < 64; ++key0) jouseki_find_key(book.table, key0, 0, nullptr, nullptr);
}

TEST(JousekiBook, EmptyBucketsAndAnEmptyBookFindNothing) {
  // One position in 1000 buckets leaves the other 999 empty.
  loaded_book sparse(write_temp("sparse", jouseki_write_image(3, {{10, 20, {{5, 6}}}}, 1000)));
  ASSERT_EQ(sparse.result, JOUSEKI_LOADED);
  EXPECT_EQ(jouseki_find_key(sparse.table, 10, 20, nullptr, nullptr), 1);
  EXPECT_EQ(jouseki_find_key(sparse.table, 11, 20, nullptr, nullptr), 0);

  std::string no_buckets(JOUSEKI_MAGIC_V3, JOUSEKI_MAGIC_SIZE);
  // The counts after the magic are all zero, so the file is valid but has no bucket to look in;
  // the lookup must still answer 0.
  no_buckets.append(12, '\0');
  loaded_book empty(write_temp("no_buckets", no_buckets));
  ASSERT_EQ(empty.result, JOUSEKI_LOADED);
  EXPECT_EQ(jouseki_find_key(empty.table, 10, 20, nullptr, nullptr), 0);
}

TEST(JousekiBook, MemFileReadersStopAtTheEnd) {
  // The length is passed explicitly, so exactly three bytes are written.
  mem_file* mf = mem_file_open(write_temp("mem", std::string("\x01\x02\x03", 3)).c_str());
  ASSERT_NE(mf, nullptr);
  EXPECT_EQ(mem_file_get_word(mf), 0x0201u);
  // One byte is left after the first word. A read that does not fit returns all ones and leaves
  // the place unchanged, which is why the byte 3 can still be read two lines below.
  EXPECT_EQ(mem_file_get_dword(mf), 0xFFFFFFFFu);
  EXPECT_EQ(mem_file_get_word(mf), 0xFFFFu);
  EXPECT_EQ(mem_file_getc(mf), 3);
  EXPECT_EQ(mem_file_getc(mf), 0xFF);
  char buffer[4];
  // Counts whole items, as fread does, so at the end of the data it returns 0.
  EXPECT_EQ(mem_file_read(buffer, 2, 2, mf), 0u);
  mem_file_close(mf);
  EXPECT_EQ(mem_file_open(temp_path("no_such_file").c_str()), nullptr);
}

// ------------------------------------------------------------ keys and codes

// The position with the board turned round and the sides swapped.
kyokumen turned_round(const kyokumen& k) {
  kyokumen t;
  kyokumen_clear_pieces(&t);
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    koma_record p = k.koma[id];
    // Pieces not on the board are skipped; the hands are carried over separately below.
    if (p.x <= 0) continue;
    // Turning the board maps each coordinate to 10 minus itself, so 7g becomes 3c and the centre
    // 5e stays.
    p.x = static_cast<std::int8_t>(10 - p.x);
    p.y = static_cast<std::int8_t>(10 - p.y);
    // Keeps the kind of the piece and exchanges its owner.
    p.code = static_cast<koma_code>((p.code & PIECE_MASK) | side_mask(side_of(p.code) ^ 1));
    int turned_id = id < 2 ? id ^ 1 : id;  // each king keeps its side's id
    t.koma[turned_id] = p;
    t.ban[p.x][p.y] = turned_id;
  }
  for (int kind = HI; kind <= FU; ++kind) {
    t.mochigoma[0][kind] = k.mochigoma[1][kind];
    t.mochigoma[1][kind] = k.mochigoma[0][kind];
  }
  t.teban = static_cast<std::uint8_t>(k.teban ^ 1);
  // Called last, once pieces, hands and side to move are all in place.
  kyokumen_finish_setup(&t);
  return t;
}

TEST(JousekiKey, ThePositionSeenFromTheOtherSideHasTheSameKey) {
  int checked = 0;
  playout_hooks hooks;
  hooks.position = [&](kyokumen& k) {
    JousekiKey a = jouseki_key(&k);
    kyokumen other = turned_round(k);
    JousekiKey b = jouseki_key(&other);
    // Inside the lambda a failing ASSERT leaves only the hook, not the test. The counter then
    // stays short, so the final count also shows that each of the 400 positions was compared.
    ASSERT_TRUE(a.key0 == b.key0 && a.key1 == b.key1) << kyokumen_to_sfen(&k);
    ++checked;
  };
  random_playouts(11, 400, {SFEN_HIRATE}, 120, hooks);
  EXPECT_EQ(checked, 400);
  // The same board with the other side to move is another position.
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/4G4/4K4 b - 1"), other = k;
  // The gold belongs to the mover in one position and to the opponent in the other, so the keys,
  // which are taken from the mover's view, have to differ.
  other.teban = GOTE;
  EXPECT_NE(jouseki_key(&k).key0, jouseki_key(&other).key0);
}

// Goes through each origin square and drop kind with a sample of destinations, one in seven. The
// level follows from the other values, so levels 0 to 3 all occur without another loop.
TEST(JousekiCode, EncodeAndDecodeAreInverse) {
  for (int from_x = 0; from_x <= 9; ++from_x)
    for (int from_y = 1; from_y <= 9; ++from_y)
      for (int to = 0; to < 81; to += 7)
        for (int promote = 0; promote <= 1; ++promote) {
          if (from_x == 0 && from_y > 7) continue;  // drops name kinds 1..7
          jouseki_move m{from_x, from_y, to % 9 + 1, to / 9 + 1, promote, (from_y + to) % 4};
          jouseki_move d = decode_jouseki_te(encode_jouseki_te(m));
          EXPECT_TRUE(d.from_x == m.from_x && d.from_y == m.from_y && d.to_x == m.to_x && d.to_y == m.to_y &&
                      d.promote == m.promote && d.level == m.level);
        }
}

// ------------------------------------------------------------ choosing a move

// A one-position book with the given moves.
struct one_position_book {
  // Held by pointer because the file can be written and loaded only after the key has been
  // computed in the constructor's body. The books of one test share a file name, so each replaces
  // the file of the one before.
  std::unique_ptr<loaded_book> book;
  one_position_book(const kyokumen& k, std::vector<jouseki_book_move> moves) {
    JousekiKey key = jouseki_key(&k);
    book = std::make_unique<loaded_book>(write_temp("one", jouseki_write_image(3, {{key.key0, key.key1, moves}}, 1)));
  }
};

// The book code of a move given in USI, encoded for the side to move and with the given level.
std::uint16_t code(const kyokumen& k, const char* usi, int level) {
  te t = move_of(k, usi);
  return jouseki_code_of(&t, k.teban, level);
}

TEST(JousekiSelect, WeightsAndMasksDecideTheChoice) {
  // Indexed by a move's level: level 0 is the most likely, and level 3, with weight 0, is never
  // chosen.
  const int weights[4] = {20, 10, 1, 0};
  kyokumen k = sfen_position(SFEN_HIRATE);
  te t;
  std::uint32_t mask = 0;
  {
    one_position_book only_level_3(k, {{code(k, "7g7f", 3), 1}, {code(k, "2g2f", 3), 2}});
    EXPECT_EQ(jouseki_find(only_level_3.book->table, &k, nullptr, nullptr), 2);
    // Both moves are found in the book, but their weights add up to 0, so there is nothing to
    // choose.
    EXPECT_EQ(jouseki_select(only_level_3.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 0);
  }
  one_position_book two_lines(k, {{code(k, "7g7f", 0), senkei_bit(SENKEI_SHIKEN_MINO)}, {code(k, "2g2f", 0), senkei_bit(SENKEI_IYAGURA)}});
  std::map<std::string, int> chosen;
  // Different seeds vary the random choice. With the matching mask it must be 2g2f each time; with
  // a mask that neither move shares, both moves have to turn up within the 40 tries.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    seed_random(seed);
    ASSERT_EQ(jouseki_select(two_lines.book->table, &k, weights, &t, &mask, senkei_bit(SENKEI_IYAGURA)), 1);
    EXPECT_EQ(te_to_usi(t), "2g2f");
    EXPECT_EQ(mask, static_cast<std::uint32_t>(senkei_bit(SENKEI_IYAGURA)));
    // A mask that no move shares leaves every move eligible.
    ASSERT_EQ(jouseki_select(two_lines.book->table, &k, weights, &t, &mask, senkei_bit(SENKEI_MIGIGYOKU)), 1);
    ++chosen[te_to_usi(t)];
  }
  EXPECT_EQ(chosen.size(), 2u);
}

TEST(JousekiSelect, DropsMatchByKindAndAStrayRookDropFallsBackToAPawn) {
  const int weights[4] = {1, 0, 0, 0};
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b P 1");
  // In a drop code the origin file is 0 and the origin rank holds the kind of piece.
  auto drop_code = [&](int kind) { return encode_jouseki_te({0, kind, 5, 5, 0, 0}); };
  for (int kind : {FU, HI}) {
    one_position_book book(k, {{drop_code(kind), 1}});
    te t;
    std::uint32_t mask = 0;
    ASSERT_EQ(jouseki_select(book.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 1) << kind;
    // Only a pawn is in hand, yet the rook code must lead to the same drop as the pawn code.
    EXPECT_EQ(te_to_usi(t), "P*5e");
  }
  one_position_book gold(k, {{drop_code(KI), 1}});
  te t;
  // An arbitrary start value: when no move is chosen, the caller's mask must be left as it was.
  std::uint32_t mask = 7;
  EXPECT_EQ(jouseki_select(gold.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 0);
  EXPECT_EQ(mask, 7u);
}

TEST(JousekiSelect, OnlyLegalMovesOfThePositionArePlayed) {
  // Each level has a positive weight, so a refusal below comes from the move itself and not from
  // its level.
  const int weights[4] = {1, 1, 1, 1};
  // The silver on 58 is pinned against the king by the rook on 51.
  kyokumen k = sfen_position("4r3k/9/9/9/9/9/9/4S4/4K4 b - 1");
  struct move_case {
    const char* name;
    std::uint16_t code;
  };
  const move_case cases[] = {
      {"pinned silver steps aside", encode_jouseki_te({5, 8, 4, 7, 0, 0})},
      {"onto its own king", encode_jouseki_te({5, 8, 5, 9, 0, 0})},
      {"from an empty square", encode_jouseki_te({3, 3, 3, 4, 0, 0})},
      {"destination off the board", static_cast<std::uint16_t>(89 + 90 * 85)},
  };
  for (const move_case& c : cases) {
    one_position_book book(k, {{c.code, 1}});
    te t;
    std::uint32_t mask = 0;
    EXPECT_EQ(jouseki_select(book.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 0) << c.name;
  }
  // Moving from 5h to 5g keeps the silver between the rook and the king, so this move of the
  // pinned piece is legal and must be played.
  one_position_book along_the_pin(k, {{encode_jouseki_te({5, 8, 5, 7, 0, 0}), 1}});
  te t;
  std::uint32_t mask = 0;
  EXPECT_EQ(jouseki_select(along_the_pin.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 1);
}

TEST(JousekiSelect, TheSecondPlayersMovesAreStoredInItsOwnFrame) {
  kyokumen k = sfen_position(SFEN_HIRATE);
  te first = move_of(k, "7g7f");
  // The first move has to be made before the reply is looked up, since 3c3d is a move only when it
  // is gote's turn.
  do_te(&k, &first, 0);
  te reply = move_of(k, "3c3d");
  // As gote sees the board, 3c3d (33 to 34) is 77 to 76.
  EXPECT_EQ(jouseki_code_of(&reply, GOTE, 0), encode_jouseki_te({7, 7, 7, 6, 0, 0}));
  one_position_book book(k, {{jouseki_code_of(&reply, GOTE, 0), 1}});
  const int weights[4] = {1, 0, 0, 0};
  te t;
  std::uint32_t mask = 0;
  ASSERT_EQ(jouseki_select(book.book->table, &k, weights, &t, &mask, SENKEI_ALL_MASK), 1);
  // The chosen move comes back in the coordinates of the real board, so it equals 3c3d and not the
  // turned form in which it was stored.
  EXPECT_TRUE(same_move(t, reply));
}

}  // namespace
