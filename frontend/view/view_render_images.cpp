// The board view's pictures: loading the board, background, piece and clock
// sheets of the current design and size, merging their colours into the one
// colour table with the tints the drawing uses, and composing the back buffer.
#include <cstdio>
#include <fstream>

#include "frontend/data/design_config.h"
#include "frontend/ui/texts.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_render_palette.h"
#include "model/taikyoku.h"
#include "platform/message_box.h"

namespace {

// An 8-bit bitmap file, or null when it cannot be read.
std::unique_ptr<CDibImage> read_picture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  auto image = std::make_unique<CDibImage>();
  if (!image->Read(file) || image->IsEmpty()) return nullptr;
  return image;
}

RgbQuad pixel_color(const CDibImage& image, const ColorTable& table, int x, int y) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return {};
  return table[image.Row(y)[x]];
}

}  // namespace

void CKVS2View::RebuildPalette() { CreateIdentityPalette(palette_, colors_); }

void CKVS2View::ShowPictureFailure(const char* text) {
  if (bitmap_failure_shown_) return;
  bitmap_failure_shown_ = true;
  show_exclamation(text);
}

int CKVS2View::LoadBoardBitmaps() {
  ChooseDesignSize();
  if (!design_) return 0;
  const DesignSize& size = design_->current;
  const std::string folder = services_.install_folder + "bitmaps/";

  // The four pictures; the piece set is range-checked like the design.
  Taikyoku* game = ShownGame();
  const auto& sets = services_.designs->piece_sets;
  int piece_set = game ? game->koma_set : 0;
  if (piece_set < 0 || piece_set >= static_cast<int>(sets.size())) {
    piece_set = 0;
    if (game) game->koma_set = 0;
  }
  board_image_ = read_picture(folder + size.board_image);
  if (board_image_) background_image_ = read_picture(folder + design_->background_image);
  if (!board_image_ || !background_image_) {
    board_image_.reset();
    background_image_.reset();
    ShowPictureFailure(kTextBoardBitmapFailed);
    return 0;
  }
  piece_sheet_.reset();
  if (!sets.empty()) {
    char name[96];
    std::snprintf(name, sizeof name, "%02d.bmp", CellSize());
    piece_sheet_ = read_picture(folder + sets[piece_set].sheet_name + name);
  }
  if (piece_sheet_) clock_sheet_ = read_picture(folder + size.clock_image);
  const bool sheets_read = piece_sheet_ && clock_sheet_;
  if (!sheets_read) {
    piece_sheet_.reset();
    clock_sheet_.reset();
  }

  // One table for the pictures there are (the board and the background are
  // shown without pieces when a sheet is missing); black and the key colours.
  int used = 0;
  for (CDibImage* image :
       {piece_sheet_.get(), board_image_.get(), background_image_.get(), clock_sheet_.get()}) {
    if (image)
      used = MergeImagePalette(colors_, *image, kMergeFirstEntry, kMergeEntries, used) -
             kMergeFirstEntry;
  }
  colors_[kBlackEntry] = RgbQuad{};
  if (sheets_read) {
    piece_sheet_->ReplaceColor(0, 0, 0, kBlackEntry);
    piece_sheet_->ReplaceColor(136, 255, 8, kKeyEntry);
    clock_sheet_->ReplaceColor(0, 0, 0, kBlackEntry);
    clock_sheet_->ReplaceColor(192, 192, 192, kKeyEntry);
  }

  // The tints, sampled where the size variant itself puts the squares.
  ComputeTints();
  for (CDibImage* image :
       {piece_sheet_.get(), board_image_.get(), background_image_.get(), clock_sheet_.get()}) {
    if (image) image->Colors() = colors_;
  }
  if (!sheets_read) {
    ShowPictureFailure(kTextSheetBitmapFailed);
    return 0;
  }

  // The window's palette from the table.
  if (!CreateIdentityPalette(palette_, colors_)) {
    show_message(kTextPaletteFailed);
    return 0;
  }
  PlaceRecordWindow();
  bitmap_failure_shown_ = false;
  return 1;
}

void CKVS2View::ComputeTints() {
  const auto& k = design_->sizes[size_index_].k;
  const CDibImage& board = *board_image_;
  colors_[kGridEntry] = pixel_color(board, colors_, k[7] - 1, k[8] - 1);
  colors_[kCornerEntry] = pixel_color(board, colors_, k[7], k[8]);
  const int c = 4 * size_index_ + 10;
  long red = 0, green = 0, blue = 0;
  for (int y = k[8] + 1; y <= k[8] + c; ++y) {
    for (int x = k[7] + 1; x <= k[7] + c; ++x) {
      const RgbQuad color = pixel_color(board, colors_, x, y);
      red += color.red;
      green += color.green;
      blue += color.blue;
    }
  }
  const long area = static_cast<long>(c) * c;
  colors_[kSquareEntry] =
      RgbQuad{static_cast<uint8_t>(blue / area), static_cast<uint8_t>(green / area),
              static_cast<uint8_t>(red / area), 0};
  colors_[kMarkEntry] =
      RgbQuad{static_cast<uint8_t>(blue * 2 / area / 3), static_cast<uint8_t>(green * 2 / area / 3),
              static_cast<uint8_t>(red * 2 / area / 3), 0};
}

int CKVS2View::CreateBackBuffer() {
  const ViewRect client = ClientArea();
  if (client.Width() <= 0 || client.Height() <= 0) return 0;
  // The back buffer, with the palette made again from the table.
  auto buffer = std::make_unique<CDibImage>();
  if (!buffer->Create(client.Width(), client.Height())) {
    show_message(kTextNoMemory);
    return 0;
  }
  if (!CreateIdentityPalette(palette_, colors_)) return 0;
  back_buffer_ = std::move(buffer);

  // The full picture.
  if (background_image_)
    back_buffer_->TileRect(0, 0, client.Width(), client.Height(), *background_image_);
  if (const DesignSize* layout = Layout(); layout && board_image_) {
    back_buffer_->CopyRect(layout->k[3], layout->k[4], layout->k[1], layout->k[2], *board_image_, 0,
                           0);
  }
  DrawBoardFrame();
  DrawBoardAndHands();
  DrawClocks(2);
  DrawPlayerNames();
  back_buffer_->Colors() = colors_;
  return 1;
}
