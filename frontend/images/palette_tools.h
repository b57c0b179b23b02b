// The shared colour table of a drawing window and the tools that make all its
// pictures use it. Entries 0-7 and 248-255 hold the sixteen fixed colours;
// each picture's colours are merged into a range inside, and the picture's
// pixels are rewritten as indices of the shared table, so one table serves
// every picture the window draws.
#pragma once

#include "frontend/images/dib_image.h"

// The window's logical palette: a copy of the shared table. There is no
// palette hardware to realise it on; it exists so that the window's colours
// are fixed in one place.
struct IdentityPalette {
  ColorTable entries{};
  bool created = false;
};

// Puts the sixteen fixed colours into entries 0-7 and 248-255 of `table` and
// makes `palette` from the table. Returns nonzero on success.
int CreateIdentityPalette(IdentityPalette& palette, ColorTable& table);

// Merges `image`'s colours into table entries start .. start + count - 1, of
// which the first `used` are taken already (and reused when a colour is there
// or among the fixed colours); rewrites the image's pixels as table indices
// and gives it the table. Colours for which the range has no room become 0.
// Returns start + used + the number of entries added.
int MergeImagePalette(ColorTable& table, CDibImage& image, int start, int count, int used);

// The same for a range taken as empty: only the fixed colours are reused.
void MergeImagePaletteFresh(ColorTable& table, CDibImage& image, int start, int count);
