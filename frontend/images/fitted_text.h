// Text in 8-bit pictures. QPainter cannot draw into an indexed image, so the
// glyphs are rendered into a grey mask of the box and one palette index is
// stamped into the picture wherever the mask is at least half covered.
// Fonts: a Japanese gothic face (IPAGothic / IPAPGothic, Noto Sans CJK JP as
// the fall-back) in place of the faces the program asks for by name.
// Needs a QGuiApplication (fonts), as every window of the program has one.
#pragma once

#include <string_view>

#include "frontend/images/dib_image.h"

#include <QFont>

// A box in picture coordinates, right and bottom exclusive.
struct TextBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Placement flags, the values of the drawing call they stand in for.
enum TextFormat : int {
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextTop = 0x0,
  kTextVCenter = 0x4,
  kTextBottom = 0x8,
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
};

// The gothic face at a pixel height: fixed pitch ("ＭＳゴシック") or
// proportional ("ＭＳＰゴシック"), bold (weight 900) or normal (400).
QFont GothicFont(int pixel_height, bool bold, bool proportional);

// Stamps `text` (UTF-8, lines split at '\n') into the box with `format`,
// moved by (dx, dy), clipped to the box unless kTextNoClip and always to the
// picture. Pixels outside the glyphs keep their index (a transparent draw).
void StampText(CDibImage& image, const TextBox& box, const QFont& font, std::string_view text,
               int format, int index, int dx = 0, int dy = 0);

// The text routine of the problem grid and the board view: the font height
// is the box height divided by the number of lines, the proportional gothic,
// bold or normal, and the text drawn with `format` in palette index `index`.
// An empty box draws nothing.
void DrawFittedText(CDibImage& image, const TextBox& box, bool bold, std::string_view text,
                    int format, int index);
