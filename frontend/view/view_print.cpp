// The print commands of the board view: each prints from a copy of the game
// through the printer set-up the application keeps for the program's run,
// so the board on screen never moves while pages are drawn.
#include "frontend/print/record_print_job.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"

void CKVS2View::OnFilePrint() {
  if (services_.print_jobs) services_.print_jobs->Print(Game());
}

void CKVS2View::OnFilePrintDirect() {
  if (services_.print_jobs) services_.print_jobs->PrintDirect(Game());
}

void CKVS2View::OnFilePrintPreview() {
  if (services_.print_jobs) services_.print_jobs->Preview(Game());
}

void CKVS2View::OnPrintSetup() {
  if (services_.print_jobs) services_.print_jobs->PageSetup();
}
