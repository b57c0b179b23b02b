// Empty bodies of the drawing and input operations the game flow calls,
// until the rendering and input code of the view is in place. Every drawing
// operation does nothing while its pictures are missing, which these do always.
#include "frontend/view/kvs2_view.h"

int CKVS2View::LoadBoardBitmaps() { return 0; }
int CKVS2View::CreateBackBuffer() { return 0; }
void CKVS2View::DrawBoardFrame() {}
void CKVS2View::DrawBoardAndHands() {}
void CKVS2View::DrawSquare(int, int, bool) {}
void CKVS2View::DrawClocks() {}
void CKVS2View::DrawClock(int) {}
void CKVS2View::DrawPlayerNames() {}
void CKVS2View::ShowSideToMove() {}
void CKVS2View::BlitAll() {}
void CKVS2View::BlitClocks() {}
void CKVS2View::PlaceRecordWindow() {}
void CKVS2View::OnReverseBoard() { orientation_ = 1 - orientation_; }
void CKVS2View::CancelDrag() {}
