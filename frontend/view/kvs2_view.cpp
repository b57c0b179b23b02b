// Construction of the board view and the routing of its messages and
// commands to the handlers of each concern.
#include "frontend/view/kvs2_view.h"

CKVS2View::CKVS2View(const ViewServices& services) : services_(services) {
  if (services_.poster) {
    target_ = services_.poster->AddTarget([this](const PostedMessage& m) { OnMessage(m); });
  }
}

CKVS2View::~CKVS2View() {
  if (services_.poster && target_) services_.poster->RemoveTarget(target_);
}

void CKVS2View::OnMessage(const PostedMessage& message) {
  switch (message.message) {
    default:
      break;
  }
}

bool CKVS2View::OnCommand(int id) {
  switch (id) {
    default:
      return false;
  }
}

void CKVS2View::OnUpdate(int hint) { (void)hint; }
