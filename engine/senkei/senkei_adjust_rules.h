// The strategies' square rules as one table. Each rule tests the root position
// (pieces on squares, attackers, the other side's strategy, the stage) and,
// when it holds, adds to or sets entries of the side's (or the other side's)
// piece-square table. Squares are written as side 0 sees them for the side
// whose strategy applies; side 1 reads them on the board turned round.
#pragma once

#include <cstdint>

namespace senkei_rules {

struct square {
  std::int8_t f;
  std::int8_t r;
};

// A list of squares, or (count 0) the files f1..f2 by ranks r1..r2.
struct squares {
  square list[8];
  int count;
  int f1, f2, r1, r2;
};

enum class who : std::uint8_t { own, enemy, either };

enum class test : std::uint8_t {
  on_any,        // a piece of the set stands on one of the squares
  on_all,        // on every one of them
  none_on,       // on none of them
  attacks,       // the piece of the set on squares[0] attacks squares[1]
  attacked_by,   // a direct attacker of squares[0] is a piece of the set
  other_senkei,  // the other side's strategy is arg
  stage,         // the stage is arg
};

struct atom {
  test kind;
  who side;
  std::uint32_t pieces;  // bit (code & 0x9f) for each piece code that counts
  squares where;
  int arg;
};

// A rule holds when all atoms of one of its alternatives hold.
struct alternative {
  atom atoms[4];
  int count;
};

enum class op : std::uint8_t { add, set, set_by_rank };

struct change {
  who table;  // own: the side's table, enemy: the other side's
  int kind;   // piece-square kind
  op what;
  squares where;
  int value;
  int by_rank[10];  // for set_by_rank, by rank 1..9
};

enum flag : std::uint8_t {
  NONE = 0,
  ELSE = 1,  // tested only when the rule before it did not hold
  STOP = 2,  // when it holds, the strategy's later rules are skipped
};

struct rule {
  int senkei;
  alternative alternatives[3];
  int alternative_count;
  change changes[8];
  int change_count;
  std::uint8_t flags;
};

extern const rule rules[];
extern const int rule_count;

}  // namespace senkei_rules
