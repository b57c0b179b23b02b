// The board view's layout: which design and size variant fit the window,
// the centring of the layout, the hand slots, the geometry of squares and
// clock areas, and the first paint, resizing and turning the board round.
#include <algorithm>

#include "frontend/ui/messages.h"
#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/record_window.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"

namespace {

// Layout numbers that the centring moves, x then y of each pair.
constexpr int kMovedX[] = {7, 9, 11, 15, 17, 21, 23, 27};
constexpr int kMovedY[] = {8, 10, 12, 16, 18, 22, 24, 28};

ViewRect rect_of(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

}  // namespace

// Null without a document, so callers test the result before they touch game settings.
Taikyoku* CKVS2View::ShownGame() const { return services_.doc ? &services_.doc->Game() : nullptr; }

ViewRect CKVS2View::ClientArea() const {
  return services_.host ? services_.host->ClientRect() : ViewRect{};
}

// Null until ChooseDesignSize has picked a design. The result is the centred copy, so its k values
// are client coordinates, unlike those in sizes[].
const DesignSize* CKVS2View::Layout() const {
  return design_ && size_index_ >= 0 ? &design_->current : nullptr;
}

// Clears design_ first, so that Layout() gives null if no design is available. It reads the client
// size itself and must run again after every resize.
void CKVS2View::ChooseDesignSize() {
  design_ = nullptr;
  if (!services_.designs || !services_.designs->designs) return;
  Taikyoku* game = ShownGame();

  // The design of the option; a number the chain does not reach falls
  //    back to the first design and is stored so.
  DesignRecord* design = services_.designs->designs.get();
  const int wanted = game ? game->design : 0;
  // A negative number starts with a null walk and so takes the same fallback as one past the end.
  // With two designs, wanted = 2 steps to the second, then to null.
  DesignRecord* walk = wanted >= 0 ? design : nullptr;
  for (int i = 0; walk && i < wanted; ++i) walk = walk->next.get();
  if (walk) {
    design = walk;
  } else if (game) {
    game->design = 0;
  }

  // The largest size whose smallest client size fits.
  const ViewRect client = ClientArea();
  int index = 0;
  // Searched from the largest down, so the first fit wins; index 0 stays when even the smallest
  // does not fit.
  for (int n = kDesignSizeCount - 1; n >= 0; --n) {
    const auto& k = design->sizes[n].k;
    if (k[3] <= client.Width() && k[4] <= client.Height()) {
      index = n;
      break;
    }
  }

  // The centred copy: offsets in k3 and k4, added to every moved field.
  DesignSize& current = design->current;
  // Works on a copy, so repeated resizes never add up their offsets and the size variant keeps its
  // picture coordinates, which ComputeTints samples.
  current = design->sizes[index];
  // A client 1000 wide and a layout 800 wide give dx = 100, so a k[7] of 30 becomes 130. A client
  // smaller than the layout gives a negative offset.
  const int dx = (client.Width() - current.k[1]) / 2;
  const int dy = (client.Height() - current.k[2]) / 2;
  for (int i : kMovedX) current.k[i] += dx;
  for (int i : kMovedY) current.k[i] += dy;
  // In the copy these two fields change meaning, from smallest client size to the board picture's
  // origin, which CreateBackBuffer copies to.
  current.k[3] = dx;
  current.k[4] = dy;
  design_ = design;
  size_index_ = index;

  LayoutHandRects();
}

void CKVS2View::LayoutHandRects() {
  const DesignSize* layout = Layout();
  if (!layout) return;
  const auto& k = layout->k;
  const int g = CellSize();
  const int box_x[2] = {k[9], k[11]};
  const int box_y[2] = {k[10], k[12]};
  for (int side = 0; side < 2; ++side) {
    // Side 0 takes box 0 when orientation_ is nonzero and box 1 otherwise; side 1 takes the other.
    const int box = orientation_ ? side : 1 - side;
    const int x = box_x[box], y = box_y[box];
    hand_rects_[8 * side] = rect_of(x, y, 4 * g, 5 * g);
    for (int kind = 1; kind <= 7; ++kind) {
      // Box 0 is box 1 turned half round: kinds 2 and 3 share row 1 in box 1 but row 2 in box 0,
      // with their columns swapped too.
      const int row = box == 1 ? kind / 2 : 3 - kind / 2;
      const int top = y + g / 2 + row * g;
      if (kind == kFu) {
        hand_rects_[8 * side + kind] = rect_of(x + g / 4, top, g * 7 / 2, g);
      } else {
        const bool right_column = (kind % 2 == 1) == (box == 1);
        hand_rects_[8 * side + kind] =
            rect_of(x + (right_column ? 2 * g : g / 4), top, g * 7 / 4, g);
      }
    }
  }
}

// With orientation_ nonzero, file 7 rank 6 is column 2, row 5; turned round it is column 6, row 3.
ViewRect CKVS2View::SquareRect(int file, int rank) const {
  const DesignSize* layout = Layout();
  if (!layout) return {};
  const auto& k = layout->k;
  const int column = orientation_ ? 9 - file : file - 1;
  const int row = orientation_ ? rank - 1 : 9 - rank;
  return rect_of(k[7] + k[5] * column, k[8] + k[6] * row, k[5], k[6]);
}

ViewRect CKVS2View::ClockRect(int side) const {
  const DesignSize* layout = Layout();
  if (!layout) return {};
  const auto& k = layout->k;
  // The same test as in NameRect, so a side's clock and name change places together.
  const bool area_a = (side == 0) == (orientation_ != 0);
  return rect_of(area_a ? k[15] : k[17], area_a ? k[16] : k[18], k[19], k[20]);
}

ViewRect CKVS2View::NameRect(int side) const {
  const DesignSize* layout = Layout();
  if (!layout) return {};
  const auto& k = layout->k;
  const bool box_a = (side == 0) == (orientation_ != 0);
  return rect_of(box_a ? k[21] : k[23], box_a ? k[22] : k[24], k[25], k[26]);
}

// Pictures come first, because the back buffer is composed from them and takes their merged
// colours.
int CKVS2View::Relayout() {
  if (!LoadBoardBitmaps()) return 0;
  return CreateBackBuffer();
}

void CKVS2View::OnPaint(const ViewRect& dirty) {
  (void)dirty;
  // Only the first paint sets up the view. InitFirstShow sets shown_ even if Relayout failed, so
  // later paints do not retry.
  if (shown_) return;
  RebuildPalette();
  Relayout();
  InitFirstShow();
}

void CKVS2View::InitFirstShow() {
  Taikyoku* game = ShownGame();
  if (RecordWindow* window = services_.record_window) {
    window->Show();
    if (game) {
      game->kifu->FillList(*window);
      window->SelectLine(game->current_ply);
    }
    // Must be set before the call below, since PlaceRecordWindow returns at once while shown_ is
    // 0.
    shown_ = 1;
    PlaceRecordWindow();
  }
  shown_ = 1;
  if (services_.poster && target_) {
    if (services_.host && services_.host->FrameWantsMaximize()) {
      services_.poster->Post(target_, kMsgMaximizeFrame);
    }
    if (services_.start_menu_at_start_up && *services_.start_menu_at_start_up) {
      services_.poster->Post(target_, kMsgOpenStartMenu);
    }
  }
}

void CKVS2View::OnSize(int width, int height) {
  (void)width;
  (void)height;
  const int before = size_index_;
  ChooseDesignSize();
  // Pictures belong to a size variant, so a resize within the same variant only centres again and
  // rebuilds the back buffer.
  if (size_index_ != before) LoadBoardBitmaps();
  if (CreateBackBuffer()) PlaceRecordWindow();
}

void CKVS2View::PlaceRecordWindow() {
  RecordWindow* window = services_.record_window;
  const DesignSize* layout = Layout();
  if (!window || !shown_ || !layout || !services_.host) return;
  const ViewRect screen = services_.host->ClientRectOnScreen();
  const auto& k = layout->k;
  window->Place(screen.left + k[27], screen.top + k[28], k[29], k[30]);
}

void CKVS2View::OnReverseBoard() {
  orientation_ = orientation_ ? 0 : 1;
  // The hand slots are stored, not computed on demand like squares and clocks, so they must be
  // turned before anything is drawn.
  LayoutHandRects();
  DrawBoardFrame();
  DrawBoardAndHands();
  DrawClocks(2);
  DrawPlayerNames();
  if (services_.host) services_.host->Repaint();
}
