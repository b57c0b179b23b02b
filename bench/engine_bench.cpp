// Google Benchmark of the engine core's hot path: make and unmake, the general
// generator, the check and evasion generators and the bulk legal-move count,
// on a few typical positions.
#include <benchmark/benchmark.h>

#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/kyokumen_sfen.h"
#include "engine/legal_te.h"
#include "engine/perft.h"

namespace {

const char* const positions[] = {
    SFEN_HIRATE,
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "ln1g3nl/1r1sg1k2/p1ppppsp1/1p4p1p/9/2P1P1PP1/PPSP1P2P/2G1KS1R1/LN3G1NL b Bb 1",
};

kyokumen position(int index) {
  kyokumen k;
  sfen_to_kyokumen(positions[index], &k);
  return k;
}

// Every pseudo-legal move of the position made and unmade.
void BM_DoUndo(benchmark::State& state) {
  kyokumen k = position(static_cast<int>(state.range(0)));
  te moves[TE_LIST_CAPACITY];
  int n = legal_te(&k, moves, TE_LIST_CAPACITY);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      do_te(&k, &moves[i], 0);
      undo_te(&k, &moves[i], 0);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DoUndo)->DenseRange(0, 2);

void BM_DoUndoTracked(benchmark::State& state) {
  kyokumen k = position(static_cast<int>(state.range(0)));
  te moves[TE_LIST_CAPACITY];
  int n = legal_te(&k, moves, TE_LIST_CAPACITY);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      do_te(&k, &moves[i], 1);
      undo_te(&k, &moves[i], 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DoUndoTracked)->DenseRange(0, 2);

template <te* (*generate)(const kyokumen*, int*, te*, int)>
void BM_Generate(benchmark::State& state) {
  kyokumen k = position(static_cast<int>(state.range(0)));
  te list[TE_LIST_CAPACITY];
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(generate(&k, &n, list, TE_LIST_CAPACITY));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Generate<gen_all_te>)->DenseRange(0, 2);
BENCHMARK(BM_Generate<gen_oute>)->DenseRange(0, 2);

void BM_Evasions(benchmark::State& state) {
  kyokumen k;
  sfen_to_kyokumen("8k/9/9/9/4r4/9/9/3G5/4K4 b SBP 1", &k);
  te list[TE_LIST_CAPACITY];
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(gen_oute_nige(&k, &n, list, TE_LIST_CAPACITY));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Evasions);

// The bulk count of one position's legal moves, and the same with the
// evasion filter (the position in check): the leaf work of bulk perft.
void BM_CountLegalQuick(benchmark::State& state) {
  kyokumen k = position(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = count_legal_te_quick(&k));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CountLegalQuick)->DenseRange(0, 2);

void BM_CountLegalQuickInCheck(benchmark::State& state) {
  kyokumen k;
  sfen_to_kyokumen("8k/9/9/9/4r4/9/9/3G5/4K4 b SBP 1", &k);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = count_legal_te_quick(&k));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CountLegalQuickInCheck);

// Perft to depth 3 of the middle-game position: generation, legality and make/unmake together.
void BM_Perft3(benchmark::State& state) {
  kyokumen k = position(1);
  std::uint64_t leaves = 0;
  for (auto _ : state) leaves = perft(&k, 3, false);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(leaves));
}
BENCHMARK(BM_Perft3)->Unit(benchmark::kMillisecond);

// The same with the last ply counted in bulk.
void BM_Perft3Bulk(benchmark::State& state) {
  kyokumen k = position(1);
  std::uint64_t leaves = 0;
  for (auto _ : state) leaves = perft(&k, 3, true);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(leaves));
}
BENCHMARK(BM_Perft3Bulk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
