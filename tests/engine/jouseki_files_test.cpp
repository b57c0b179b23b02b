// The opening books the build makes: every book loads, every position is
// reached from a start position through legal book moves, the sizes nest,
// and the masks fit the strategy choice.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/gen_all_te.h"
#include "engine/book/jouseki_book.h"
#include "engine/book/jouseki_key.h"
#include "engine/book/jouseki_select.h"
#include "engine/senkei/senkei.h"
#include "engine/kyokumen_sfen.h"

namespace {

std::string book_path(const char* name) { return std::string(KORVANE2_HOME_DIR) + "/data/" + name + ".jdb"; }

// Owns one loaded table for the length of a scope and frees it on every way out, a failed ASSERT
// included. The load result is kept in a field because a constructor cannot use fatal assertions.
// Do not copy a book: both copies would free the same table.
struct book {
  jouseki_table* table = nullptr;
  int result;
  explicit book(const char* name) { result = jouseki_load(book_path(name).c_str(), &table); }
  ~book() { jouseki_free(table); }
};

// Squares are written as file times ten plus rank, so 82 is ban[8][2]. Gote gives the handicap and
// moves first. The setup call comes last so that it sees the final pieces and side to move.
kyokumen handicap_start(std::initializer_list<int> removed) {
  kyokumen k;
  kyokumen_init(&k);
  for (int sq : removed) {
    // The piece id is read from ban, so this must happen before the square is emptied.
    k.koma[k.ban[sq / 10][sq % 10]].x = -1;
    k.ban[sq / 10][sq % 10] = KOMA_ID_EMPTY;
  }
  k.teban = GOTE;
  kyokumen_finish_setup(&k);
  return k;
}

// The te of the position that a book code names, or false.
bool book_te(const kyokumen& k, std::uint16_t code, te* out) {
  te moves[600];
  int count = 0;
  // A code carries a level besides the move, so each candidate is encoded with the code's own
  // level and only the move can make the two differ.
  for (const te* t = gen_all_te(&k, &count, moves, 600); t; t = t->next)
    if (jouseki_code_of(t, k.teban, decode_jouseki_te(code).level) == code) {
      *out = *t;
      return true;
    }
  return false;
}

// Walks the book from the start; every move must be legal. Returns the keys reached.
std::set<std::uint64_t> walk(const jouseki_table* table, const kyokumen& start, int* moves_seen) {
  std::set<std::uint64_t> reached;
  // A failed ASSERT_TRUE returns from this lambda only: the position's remaining moves are dropped
  // while the callers' loops go on.
  std::function<void(const kyokumen&)> visit = [&](const kyokumen& k) {
    const std::uint16_t* codes = nullptr;
    const std::uint32_t* masks = nullptr;
    int n = jouseki_find(table, &k, &codes, &masks);
    JousekiKey key = jouseki_key(&k);
    // A position the book does not hold ends the line uncounted, and one already reached by
    // another move order is not expanded again, so moves are counted once per distinct position.
    if (n == 0 || !reached.insert(std::uint64_t{key.key1} << 32 | key.key0).second) return;
    for (int i = 0; i < n; ++i) {
      te t;
      ASSERT_TRUE(book_te(k, codes[i], &t)) << kyokumen_to_sfen(&k) << " code " << codes[i];
      ASSERT_TRUE(keeps_king_safe(&k, &t)) << kyokumen_to_sfen(&k) << " " << te_to_usi(t);
      kyokumen next = k;
      do_te(&next, &t, 0);
      ++*moves_seen;
      visit(next);
    }
  };
  visit(start);
  return reached;
}

TEST(JousekiFiles, EveryBookLoads) {
  for (const char* name : {"k9n1000", "k9n2000", "k9n3000", "k9n1001", "k9n2001", "k9n3001", "k9r000"}) {
    book b(name);
    EXPECT_EQ(b.result, JOUSEKI_LOADED) << book_path(name);
  }
}

TEST(JousekiFiles, EvenGameBooksAreReachedThroughLegalMovesAndNest) {
  kyokumen start;
  kyokumen_init(&start);
  int previous_positions = 0;
  std::set<std::uint64_t> previous;
  for (const char* name : {"k9n1000", "k9n2000", "k9n3000"}) {
    SCOPED_TRACE(name);
    book b(name);
    ASSERT_EQ(b.result, JOUSEKI_LOADED);
    int moves = 0;
    std::set<std::uint64_t> reached = walk(b.table, start, &moves);
    // Equality here means the book holds no position that play from the start cannot reach.
    EXPECT_EQ(static_cast<int>(reached.size()), b.table->position_count);
    EXPECT_EQ(moves, b.table->move_count);
    EXPECT_GT(b.table->position_count, previous_positions);
    for (std::uint64_t key : previous) EXPECT_TRUE(reached.count(key));
    previous = reached;
    previous_positions = b.table->position_count;
    for (int i = 0; i < b.table->move_count; ++i) {
      std::uint32_t mask = b.table->masks[i];
      if (mask == static_cast<std::uint32_t>(SENKEI_ALL_MASK)) continue;
      EXPECT_FALSE(senkei_in_mask(static_cast<int>(mask), SENKEI_IYAGURA) && senkei_in_mask(static_cast<int>(mask), SENKEI_SHIKEN_MINO));
      // Relies on the ids from SENKEI_NIMAI_UWATE to SENKEI_KAKU_UWATE being consecutive.
      for (int id = SENKEI_NIMAI_UWATE; id <= SENKEI_KAKU_UWATE; ++id) EXPECT_FALSE(senkei_in_mask(static_cast<int>(mask), id));
    }
  }
  book small("k9n1000");
  const int weights[4] = {20, 10, 1, 0};
  seed_random(5);
  te t;
  std::uint32_t mask = 0;
  ASSERT_EQ(jouseki_select(small.table, &start, weights, &t, &mask, SENKEI_ALL_MASK), 1);
  EXPECT_TRUE(te_to_usi(t) == "7g7f" || te_to_usi(t) == "2g2f") << te_to_usi(t);
}

TEST(JousekiFiles, HandicapBooksStartFromEachHandicap) {
  // Each list names the squares cleared on gote's side; the last leaves gote only the king and
  // pawns.
  const std::initializer_list<int> handicaps[] = {
      {11}, {22}, {82}, {82, 11}, {82, 22}, {82, 22, 11, 91}, {82, 22, 11, 91, 21, 81},
      {82, 22, 11, 91, 21, 81, 31, 71}, {82, 22, 11, 91, 21, 81, 31, 71, 41, 61},
  };
  book b("k9n3001");
  ASSERT_EQ(b.result, JOUSEKI_LOADED);
  std::set<std::uint64_t> all;
  int moves = 0;
  for (const auto& removed : handicaps) {
    std::set<std::uint64_t> reached = walk(b.table, handicap_start(removed), &moves);
    EXPECT_FALSE(reached.empty());
    // Each walk starts with an empty set, so the union is what counts a position shared by two
    // handicaps once.
    all.insert(reached.begin(), reached.end());
  }
  EXPECT_EQ(static_cast<int>(all.size()), b.table->position_count);
}

}  // namespace
