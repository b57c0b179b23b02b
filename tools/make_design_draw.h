// The pictures of the board designs, piece sets and shared artwork, painted
// full-colour from their sources; the generator quantises them afterwards.
// Every position comes from the layout numbers of the size variant, so the
// pictures and the configuration the board view reads always agree.
#pragma once

#include <QImage>
#include <array>

#include "tools/make_design_paint.h"
#include "tools/make_design_sources.h"

namespace design_draw {

// The transparency keys the board view turns into index 0.
inline constexpr QRgb kPieceKey = qRgb(136, 255, 8);
inline constexpr QRgb kClockKey = qRgb(192, 192, 192);

inline constexpr int kNinteiSize = 360;
inline constexpr int kToolbarButton = 24;

// Board picture of one size variant (k1 x k2): the table, the wooden board
// with its grid, star points and label strips, the hand stands, the name
// plates, the clock panels and the place of the record window.
QImage draw_board(const design_source::DesignSource& design, const design_source::SizeSource& size);

// The tile repeated behind the board picture (seamless).
QImage draw_background(const design_source::DesignSource& design);

// Clock glyph sheet of one size variant, three rows of k36 on the key
// kClockKey: row 0 the five labels (label n at n x k34); row 1 the digits 0-9
// at n x k33, '/' at 10 x k33, ':' at 11 x k33 (k33 / 2 wide), the
// extra-minute mark at 12 x k33 (k31 wide) and the state marker at 13 x k33
// (k35 wide); row 2 the digits of the hours format at n x k32, '/' at
// 10 x k32 and ':' at 11 x k32 (k32 / 2 wide).
QImage draw_clock_sheet(const design_source::DesignSource& design,
                        const design_source::SizeSource& size,
                        const design_source::CommonSource& common, const design_paint::Fonts& fonts);

// Piece sheet of one cell size: 16 x 2 cells on the key kPieceKey.
QImage draw_piece_sheet(const design_source::PieceSetSource& set, int cell,
                        const design_paint::Fonts& fonts);

// One piece, pointing up, centred on (0, 0) of the painter, `cell` its
// cell size; kind 13 (or an empty text) is the blank piece.
void paint_piece(QPainter& painter, const design_source::PieceSetSource& set, int kind,
                 const QString& text, double cell, const design_paint::Fonts& fonts);

// The start-menu panel, normal [0] and highlighted [1].
std::array<QImage, 2> draw_menu(const design_source::DesignSource& design,
                                const design_source::PieceSetSource& pieces,
                                const design_paint::Fonts& fonts);

// A certification grid picture (360 x 360).
QImage draw_nintei(const design_source::NinteiSource& nintei,
                   const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts);

// The toolbar strip (13 buttons of 24 x 24, in toolbar order) and the icon.
QImage draw_toolbar(const design_source::CommonSource& common,
                    const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts);
QImage draw_icon(const design_source::CommonSource& common,
                 const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts);

}  // namespace design_draw
