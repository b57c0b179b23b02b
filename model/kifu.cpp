// The game record's list operations, the notation of its nodes, and the
// walks that take moves back and play them again on a position.
#include "model/kifu.h"

#include <string>
#include <utility>

#include "model/kifu_list.h"
#include "model/notation.h"

std::string MakeNodeNotationText(const Banmen& before, const KifuNode& node, const KifuNode* previous) {
  if (previous == nullptr || !previous->move.IsMove())
    return MakeNotationText(before, node.move, 0, 0);
  return MakeNotationText(before, node.move, previous->move.to_file, previous->move.to_rank);
}

int Banmen::MakeNodeNotation(const KifuNode* node, char* buffer, const KifuNode* previous) const {
  if (node == nullptr) {
    buffer[0] = '\0';
    return 1;
  }
  const bool same_square = previous != nullptr && previous->move.IsMove();
  return MakeNotation(node->move, buffer, same_square ? previous->move.to_file : 0,
                      same_square ? previous->move.to_rank : 0);
}

void KifuNode::InitMove(const Sashite& m, int secs) {
  move = m;
  prev = next = nullptr;
  ply = 0;
  senkei = 0;
  yosoku = 0;
  seconds = secs;
  text.clear();
}

void KifuNode::CopyFrom(const KifuNode& other) {
  move = other.move;
  prev = next = nullptr;
  ply = other.ply;
  senkei = other.senkei;
  yosoku = other.yosoku;
  seconds = other.seconds;
  text = other.text;
}

void KifuNode::Link(const Banmen& position, KifuNode* node) {
  node->prev = this;
  node->next = nullptr;
  next = node;
  node->ply = ply + 1;
  node->text = MakeNodeNotationText(position, *node, this);
}

Kifu::Kifu() : tail_(&head_) { head_.move = Sashite::Marker(kSashiteKifuHead, 0); }

Kifu::~Kifu() { Clear(); }

void Kifu::Clear() {
  while (PopLast()) {
  }
}

void Kifu::CopyFrom(const Kifu& other) {
  if (&other == this) return;
  Clear();
  for (const KifuNode* from = other.head_.next; from; from = from->next) {
    KifuNode* node = new KifuNode;
    node->CopyFrom(*from);
    node->prev = tail_;
    tail_->next = node;
    tail_ = node;
    ++count_;
  }
}

void Kifu::DropResults() {
  while (tail_ != &head_ && !tail_->move.IsMove()) PopLast();
}

KifuNode* Kifu::Append(const Sashite& move, const Banmen& position, int seconds) {
  KifuNode* node = new KifuNode;
  node->InitMove(move, seconds);
  tail_->Link(position, node);
  tail_ = node;
  ++count_;
  return node;
}

std::unique_ptr<KifuNode> Kifu::PopLast() {
  if (tail_ == &head_) return nullptr;
  std::unique_ptr<KifuNode> last(tail_);
  tail_ = last->prev;
  tail_->next = nullptr;
  last->prev = nullptr;
  --count_;
  return last;
}

const KifuNode* Kifu::At(int n) const {
  if (n < 0 || n >= count_) return nullptr;
  const KifuNode* node;
  if (2 * n >= count_) {
    node = tail_;
    for (int i = count_ - 1; i > n; --i) node = node->prev;
  } else {
    node = &head_;
    for (int i = 0; i < n; ++i) node = node->next;
  }
  return node;
}

KifuNode* Kifu::At(int n) { return const_cast<KifuNode*>(std::as_const(*this).At(n)); }

void Kifu::FillList(KifuListSink& sink) const {
  sink.Clear();
  sink.AddLine(MakeMarkerText(head_.move));
  int number = 1;
  for (const KifuNode* node = head_.next; node; node = node->next, ++number)
    sink.AddLine(std::to_string(number) + "手：" + node->text);
}

namespace {

// Takes back one recorded move. The side to move is set to the mover first,
// so that a marker in between (which changes nothing on the board) cannot
// leave it wrong; a refusal leaves the position as it was.
int UndoRecordedMove(Banmen& position, const Sashite& move) {
  const int32_t teban = position.teban;
  position.teban = 1 - move.Side();
  if (position.UndoMove(move)) return 1;
  position.teban = teban;
  return 0;
}

}  // namespace

int UndoMoves(Banmen& position, const KifuNode* node, int n) {
  for (; node && n > 0; node = node->prev, --n)
    if (node->move.IsMove() && !UndoRecordedMove(position, node->move)) return 0;
  return 1;
}

int RedoMoves(Banmen& position, const KifuNode* node, int n) {
  for (node = node ? node->next : nullptr; node && n > 0; node = node->next, --n)
    if (node->move.IsMove() && !position.DoMove(node->move, 1)) return 0;
  return 1;
}

int Kifu::CheckSennichite(const Banmen& position) const {
  if (count_ <= 1) return 0;
  Banmen copy = position;
  uint32_t reference[2];
  copy.Hash(reference);
  const int side_to_move = copy.teban;

  // checked_every_turn[s]: side s was in check at each of its turns walked so
  // far; the side that did not move last is learnt at its first turn.
  bool checked_every_turn[2] = {true, true};
  checked_every_turn[side_to_move] = copy.IsOute(side_to_move);

  int occurrences = 1;
  for (const KifuNode* node = tail_; node != &head_; node = node->prev) {
    if (!node->move.IsMove()) continue;
    if (!UndoRecordedMove(copy, node->move)) return 0;
    const int mover = copy.teban;
    if (checked_every_turn[mover]) checked_every_turn[mover] = copy.IsOute(mover);
    // The same position means the same board, hands and side to move.
    if (mover != side_to_move) continue;
    uint32_t key[2];
    copy.Hash(key);
    if (key[0] != reference[0] || key[1] != reference[1]) continue;
    if (++occurrences < 4) continue;
    if (checked_every_turn[0]) return kSashiteGoteRenzokuOute;
    if (checked_every_turn[1]) return kSashiteSenteRenzokuOute;
    return kSashiteSennichite;
  }
  return 0;
}
