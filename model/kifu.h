// The game record: a doubly linked list of KifuNodes under a head node, one
// node per move or record marker, each with the seconds spent, the notation
// text made when it was appended and, for a computer move, the engine's
// strategy id and predicted reply. Also the two walks that take moves back and
// play them again on a position, which navigation and the record writers use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/banmen.h"
#include "model/sashite.h"

class KifuListSink;

class KifuNode {
 public:
  Sashite move;              // the move or marker
  KifuNode* prev = nullptr;  // null at the head
  KifuNode* next = nullptr;  // null at the tail
  int32_t ply = 0;           // head 0, each node its predecessor's + 1 (markers count)
  int32_t senkei = 0;        // strategy id the engine chose with this move
  uint32_t yosoku = 0;       // engine's predicted reply (packed), 0 when none
  int32_t seconds = 0;       // seconds spent on this move
  std::string text;          // notation (UTF-8), made when the node was appended

  KifuNode() = default;
  KifuNode(const KifuNode&) = delete;
  KifuNode& operator=(const KifuNode&) = delete;

  // A fresh node for a move or marker: links null, numbers 0, empty text.
  void InitMove(const Sashite& move, int seconds);
  // Copies move, ply, senkei, yosoku, seconds and text; links become null.
  void CopyFrom(const KifuNode& other);
  // Links `node` after this node (which must be the last one), numbers it and
  // writes its notation on `position`, the position before node's move.
  void Link(const Banmen& position, KifuNode* node);
};

// The notation text of a record node's move played on `before`, with 同
// relative to the previous node (none, or a marker, gives no 同).
std::string MakeNodeNotationText(const Banmen& before, const KifuNode& node,
                                 const KifuNode* previous);

class Kifu {
 public:
  Kifu();
  ~Kifu();
  Kifu(const Kifu&) = delete;
  Kifu& operator=(const Kifu&) = delete;

  // Deep copy of another record, texts included.
  void CopyFrom(const Kifu& other);
  // Deletes every node after the head.
  void Clear();
  // Deletes trailing marker nodes back to the last move or the head.
  void DropResults();
  // Appends a node for `move` with its seconds; `position` is the position
  // before the move (the caller plays the move afterwards). Returns the node.
  KifuNode* Append(const Sashite& move, const Banmen& position, int seconds);
  // Unlinks the last node and hands it over; null when only the head is left.
  std::unique_ptr<KifuNode> PopLast();
  // The node of index n (0 the head); null outside 0 .. Count() - 1.
  KifuNode* At(int n);
  const KifuNode* At(int n) const;

  // Repetition test on the position reached after the last node:
  // 0, or kSashiteSennichite (11), kSashiteSenteRenzokuOute (13, the first
  // player gave perpetual check) or kSashiteGoteRenzokuOute (14).
  int CheckSennichite(const Banmen& position) const;

  // Writes "=== 棋譜 ===" and one "%d手：%s" line per node into the list.
  void FillList(KifuListSink& sink) const;

  KifuNode* Head() { return &head_; }
  const KifuNode* Head() const { return &head_; }
  KifuNode* Tail() { return tail_; }
  const KifuNode* Tail() const { return tail_; }
  // Nodes including the head: the record holds Count() - 1 moves and markers.
  int Count() const { return count_; }

 private:
  KifuNode head_;
  KifuNode* tail_;
  int32_t count_ = 1;
};

// Takes back up to n nodes on `position`, walking backward from `node`
// (markers are passed over); 1, or 0 at the first move that does not fit,
// the position then left as far as it got.
int UndoMoves(Banmen& position, const KifuNode* node, int n);
// Plays up to n nodes following `node` with the strict rules (markers are
// passed over); 1, or 0 at the first move refused.
int RedoMoves(Banmen& position, const KifuNode* node, int n);
