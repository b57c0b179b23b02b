// The engine's own position record `kyokumen` and its vocabulary: piece codes
// (`koma_code`), the fixed piece numbers (`koma_id`), board and square indices,
// the eight engine directions, the per-square attack record `kiki_record`, the
// nearest-piece (ray) table, hands, pawn files and hand stacks, and the set-up
// sequence that builds every derived table from the pieces and hands.
//
// The record is plain data without pointers so that it can be copied whole;
// its attack tables are kept exact by do_te / undo_te (do_te.h).
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Piece codes. Bits 0..3 the kind, 0x10 promoted, 0x20 sente, 0x40 gote.
// A distinct type, so that a game-model piece code or a plain number cannot be
// handed where an engine code is meant (computer/convert turns one into the
// other). It reads as its number wherever an int is wanted; the bit operators
// between two codes keep the type.
enum koma_code : std::uint8_t {};
constexpr koma_code operator|(koma_code a, koma_code b) { return koma_code(unsigned(a) | unsigned(b)); }
constexpr koma_code operator&(koma_code a, koma_code b) { return koma_code(unsigned(a) & unsigned(b)); }
constexpr koma_code operator^(koma_code a, koma_code b) { return koma_code(unsigned(a) ^ unsigned(b)); }
constexpr koma_code& operator|=(koma_code& a, koma_code b) { return a = a | b; }
constexpr koma_code& operator&=(koma_code& a, koma_code b) { return a = a & b; }
constexpr koma_code& operator^=(koma_code& a, koma_code b) { return a = a ^ b; }

inline constexpr koma_code KomaNASHI{0x00};  // no piece
inline constexpr koma_code HI{0x01};         // rook
inline constexpr koma_code KA{0x02};         // bishop
inline constexpr koma_code KI{0x03};         // gold
inline constexpr koma_code GI{0x04};         // silver
inline constexpr koma_code KE{0x05};         // knight
inline constexpr koma_code KY{0x06};         // lance
inline constexpr koma_code FU{0x07};         // pawn
inline constexpr koma_code OU{0x08};         // king
inline constexpr koma_code NARI{0x10};       // promoted bit
inline constexpr koma_code RY{0x11};         // dragon
inline constexpr koma_code UM{0x12};         // horse
inline constexpr koma_code NG{0x14};         // promoted silver
inline constexpr koma_code NK{0x15};         // promoted knight
inline constexpr koma_code NY{0x16};         // promoted lance
inline constexpr koma_code TO{0x17};         // promoted pawn
inline constexpr koma_code SENTE_MASK{0x20};
inline constexpr koma_code GOTE_MASK{0x40};
inline constexpr koma_code KABE{0x69};       // wall cell: kind 9 with both owner masks
inline constexpr koma_code PIECE_MASK{0x9f}; // piece with promotion, without owner
inline constexpr koma_code KIND_MASK{0x8f};  // unpromoted kind (the kind in hand)

inline constexpr int SENTE = 0;
inline constexpr int GOTE = 1;

// The owner mask of side s, and ownership tests (a wall belongs to both sides).
inline constexpr koma_code side_mask(int side) { return static_cast<koma_code>(0x20 << side); }
inline constexpr bool owned_by(koma_code code, int side) { return (code & side_mask(side)) != 0; }
// Side of a piece code: 1 when the gote mask is set, else 0.
inline constexpr int side_of(koma_code code) { return (code & GOTE_MASK) ? GOTE : SENTE; }
// True for the codes of real pieces (kinds 1..8, dragon, horse, 0x14..0x17).
inline constexpr bool is_valid_piece(koma_code piece) {
  return (piece >= HI && piece <= OU) || piece == RY || piece == UM || (piece >= NG && piece <= TO);
}

// ---------------------------------------------------------------------------
// Piece numbers: fixed ids by kind. The king of side s is id s.
using koma_id = int;

inline constexpr koma_id KOMA_ID_KING = 0;     // 0..1
inline constexpr koma_id KOMA_ID_ROOK = 2;     // 2..3
inline constexpr koma_id KOMA_ID_BISHOP = 4;   // 4..5
inline constexpr koma_id KOMA_ID_GOLD = 6;     // 6..9
inline constexpr koma_id KOMA_ID_SILVER = 10;  // 10..13
inline constexpr koma_id KOMA_ID_KNIGHT = 14;  // 14..17
inline constexpr koma_id KOMA_ID_LANCE = 18;   // 18..21
inline constexpr koma_id KOMA_ID_PAWN = 22;    // 22..39
inline constexpr koma_id KOMA_ID_PIECES = 40;  // number of real pieces
inline constexpr koma_id KOMA_ID_EMPTY = 40;   // the empty square
inline constexpr koma_id KOMA_ID_WALL = 41;    // 41..80 wall cells
inline constexpr koma_id KOMA_ID_COUNT = 81;

// By kind 1..8 (index 0 unused): first id and number of ids of the kind.
inline constexpr int first_koma_id[9] = {0, 2, 4, 6, 10, 14, 18, 22, 0};
inline constexpr int koma_id_count[9] = {0, 2, 2, 4, 4, 4, 4, 18, 2};
// The kind of each id (8 for the kings, 1 for the rooks, ..., 0x69 for 40 and the walls).
inline constexpr std::uint8_t koma_kind_number_of_id[KOMA_ID_COUNT] = {
    8, 8, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6,
    6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69,
    0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69, 0x69,
    0x69,
};
inline constexpr std::array<koma_code, KOMA_ID_COUNT> koma_kind_of_id = [] {
  std::array<koma_code, KOMA_ID_COUNT> kinds{};
  for (int id = 0; id < KOMA_ID_COUNT; ++id) kinds[id] = koma_code(koma_kind_number_of_id[id]);
  return kinds;
}();
// Attacker ordering rank by id: kings 32, rooks 14, ..., pawns 2 (0 for 40 and walls).
inline constexpr int koma_id_rank[KOMA_ID_COUNT] = {
    32, 32, 14, 14, 12, 12, 10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 6, 4, 4,
    4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0,
};

// ---------------------------------------------------------------------------
// Coordinates. A cell (x, y), x the file and y the rank 0..10 (0 and 10 are the
// frame), has the board index 16x + y; a square (1..9, 1..9) has the square
// index 9(x-1) + (y-1) into `kiki` and the change pools.
inline constexpr int CELL_COUNT = 176;
inline constexpr int SQUARE_COUNT = 81;
// A board index, a type of its own so that the game model's image index
// (16 * rank + file, the other way round) cannot be handed in its place. A
// step along the board keeps the type.
enum board_cell : int {};
constexpr board_cell operator+(board_cell c, int step) { return board_cell(int(c) + step); }
constexpr board_cell& operator+=(board_cell& c, int step) { return c = c + step; }
inline constexpr board_cell cell_index(int x, int y) { return board_cell(16 * x + y); }
inline constexpr int square_index(int x, int y) { return 9 * (x - 1) + (y - 1); }
inline constexpr bool on_board(int x, int y) { return x >= 1 && x <= 9 && y >= 1 && y <= 9; }

// ---------------------------------------------------------------------------
// Directions d = 0..7; the opposite of d is d ^ 2; 0..3 orthogonal, 4..7 diagonal.
inline constexpr int DIR_COUNT = 8;
inline constexpr int DIR_NONE = 8;  // "no line" for skip and line arguments
struct dir_step {
  int dx;
  int dy;
};
inline constexpr dir_step dir_delta[DIR_COUNT] = {{-1, 0}, {0, 1},  {1, 0},  {0, -1},
                                                  {-1, 1}, {1, 1},  {1, -1}, {-1, -1}};
// Direction of a sign pair (each -1, 0 or +1); -1 for (0, 0).
inline constexpr int dir_of_sign(int sx, int sy) {
  constexpr int table[3][3] = {{7, 0, 4}, {3, -1, 1}, {6, 2, 5}};
  return table[sx + 1][sy + 1];
}
inline constexpr int opposite_dir(int d) { return d ^ 2; }
inline constexpr bool is_diagonal_dir(int d) { return d >= 4; }
// True when direction a lies on the line of direction b (a == b or a == b ^ 2).
inline constexpr bool same_line(int a, int b) { return (a | 2) == (b | 2); }
// Forward rank step by side: sente moves toward rank 1.
inline constexpr int forward_dy[2] = {-1, +1};

// ---------------------------------------------------------------------------
// Records.

// One piece: file 1..9 on the board, 0 in a hand, -1 out of play.
struct koma_record {
  std::int8_t x;
  std::int8_t y;
  koma_code code;
};

// Attackers of one square per side: the direct ones first, then the x-ray ones,
// each group sorted ascending by (koma_id_rank, koma_id).
inline constexpr int KIKI_MAX = 18;
struct kiki_record {
  std::int32_t direct_count[2];
  std::int32_t total_count[2];
  std::int32_t attackers[2][KIKI_MAX];
};

struct kyokumen {
  std::uint8_t teban;                    // side to move
  koma_record koma[KOMA_ID_COUNT];       // by koma_id
  std::int32_t ban[11][16];              // koma_id at [file][rank]
  kiki_record kiki[SQUARE_COUNT];        // by square index
  std::int32_t ray_table[CELL_COUNT][DIR_COUNT];  // nearest occupied cell's id
  std::uint8_t mochigoma[2][8];          // hand counts by side and kind 1..7
  std::uint8_t fu_rank[2][10];           // rank of the side's unpromoted pawn by file, 0 none
  std::int32_t mochigoma_ids[KOMA_ID_PIECES];  // hand stacks, slots by kind
  std::uint8_t mochigoma_nonfu[2];       // non-pawn pieces in each hand
};

// Convenient readers.
inline const kiki_record& kiki_at(const kyokumen* k, int x, int y) { return k->kiki[square_index(x, y)]; }
inline koma_id id_at(const kyokumen* k, int x, int y) { return k->ban[x][y]; }
inline koma_code code_at(const kyokumen* k, int x, int y) { return k->koma[k->ban[x][y]].code; }
inline koma_id ray_at(const kyokumen* k, int x, int y, int d) { return k->ray_table[cell_index(x, y)][d]; }
// True when side's king stands on the board and the other side attacks it
// directly: the own-king test of the legality filter and the game search.
inline bool king_attacked(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  return on_board(king.x, king.y) && kiki_at(k, king.x, king.y).direct_count[side ^ 1] > 0;
}
// The top id of kind's hand stack (the id a drop of that kind uses).
inline koma_id hand_top_id(const kyokumen* k, int kind) {
  return k->mochigoma_ids[first_koma_id[kind] + k->mochigoma[0][kind] + k->mochigoma[1][kind] - 1];
}

// ---------------------------------------------------------------------------
// Set-up.

// Clears the record and sets the even-game start, sente to move, with every table built.
void kyokumen_init(kyokumen* k);

// The set-up sequence for any other position: kyokumen_init, then
// kyokumen_clear_pieces (every piece out of play, board empty, hands empty),
// then write each board piece's record (x, y, code) and its id into ban, give hand
// pieces' counts in mochigoma, set teban, then kyokumen_finish_setup, which runs
// build_fu_files, assign_hand_ids and build_kiki in this order.
void kyokumen_clear_pieces(kyokumen* k);
void kyokumen_finish_setup(kyokumen* k);

// Fills each kind's hand stack with the ids not on the board (ascending) and
// marks the rest out of play; recounts mochigoma_nonfu.
void assign_hand_ids(kyokumen* k);
// Rebuilds fu_rank from the unpromoted pawns on the board.
void build_fu_files(kyokumen* k);
// Rebuilds the whole nearest-piece table from ban.
void build_ray_table(kyokumen* k);
// Rebuilds the ray table and every attack record from the pieces on the board.
void build_kiki(kyokumen* k);
