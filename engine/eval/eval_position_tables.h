// The constant tables of the positional evaluation, by stage (0 opening,
// 1 middle game, 2 endgame) and by distance, rank or piece code (the code
// with both owner bits cleared; 9 is the wall).
#pragma once

extern const int rook_file_distance_value[3][10];   // by distance to the piece straight ahead
extern const int rook_file_end_value[3][9];         // by that piece's own-view rank (0 the far wall)
extern const int rook_file_target_value[3][24];     // by that piece's code, an enemy piece or the wall
extern const int rook_mobility_value[3][14];
extern const int rook_ahead_of_pawn_penalty[3];
extern const int rook_attack_value[9];              // by kind 1..8
extern const double rook_attack_distance_factor[6]; // by distance to the enemy king
extern const int bishop_diagonal_value[3][9];
extern const int bishop_target_value[3][24];
extern const double bishop_xray_factor[3];
inline constexpr int BISHOP_AHEAD_OF_PAWN_PENALTY = 8;
// [side][stage 0-1][class][own-view rank 1..9 at index 1..9]; classes: 0 free
// and undefended, 1 free and defended, 2 blocked or facing and undefended, 3
// blocked or facing and defended.
extern const int pawn_square_value[2][2][4][10];
extern const int knight_pawn_value[2][5];
extern const int hand_pawn_bonus[19];
// [stage 1-2 at index 0-1][file offset + 1][rank offset + 1], rank offset +1 in front of the king.
extern const int king_zone_weight[2][3][3];
extern const int king_zone_control_factor[4];
extern const int king_zone_piece_divisor[2][2];  // [stage 1-2][0 not out-defended, 1 out-defended]
