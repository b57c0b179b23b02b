// Google Benchmark of the game model's move generation and make/unmake.
#include <benchmark/benchmark.h>

#include "model/banmen_perft.h"
#include "model/banmen_sfen.h"

namespace {

// The second player is to move and both sides hold pieces (R and G against g, s, n and five
// pawns), so drops count in the timings too.
const char* const kMiddleGame = "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1";

void BM_GenMoves(benchmark::State& state) {
  const Banmen position = SfenPosition(kMiddleGame);
  Sashite moves[Banmen::kMaxMoves];
  for (auto _ : state) benchmark::DoNotOptimize(position.GenMoves(moves));
}
BENCHMARK(BM_GenMoves);

void BM_DoUndoAll(benchmark::State& state) {
  Banmen position = SfenPosition(kMiddleGame);
  Sashite moves[Banmen::kMaxMoves];
  const int count = position.GenMoves(moves);
  // The move list is built once, outside the timed loop, and stays valid because each UndoMove
  // comes before the next DoMove.
  for (auto _ : state)
    for (int i = 0; i < count; ++i) {
      position.DoMove(moves[i], 1);
      position.UndoMove(moves[i]);
    }
  // Counts make/unmake pairs, so the reported rate is per move.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DoUndoAll);

void BM_PerftEvenGame3(benchmark::State& state) {
  Banmen position;
  for (auto _ : state) benchmark::DoNotOptimize(model_perft(position, 3));
}
BENCHMARK(BM_PerftEvenGame3);

}  // namespace
