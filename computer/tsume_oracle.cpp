// The mate-proof oracle over an engine position and the quick mate search's table.
#include "computer/tsume_oracle.h"

#include "engine/do_te.h"
#include "engine/gen_oute.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/common/tsume_key.h"

namespace {

// It holds the walk's position on the engine side. play and undo move position_ along the line and
// back, and mating_checks reads the table for wherever it stands.
class engine_oracle final : public tsume_oracle {
 public:
  explicit engine_oracle(const kyokumen& k) : position_(k), attacker_(k.teban) {}

  std::vector<std::string> mating_checks() const override {
    use_attacker();
    std::vector<std::string> out;
    tsume_key key;
    ntsume_key(&position_, &key);
    te best;
    // The best move comes first, and the loop below can list it a second time.
    if (ntsume_hash_best_te(&position_, key, &best) != PROBE_NONE) out.push_back(te_to_usi(best));
    std::vector<te> checks(1024);
    int count = 0;
    const koma_record& own = position_.koma[position_.teban];
    // The on_board test comes first so that the attack counts are not read for a king without a
    // square. An attacker who is himself in check gets his moves from the other generator.
    bool in_check = on_board(own.x, own.y) && kiki_at(&position_, own.x, own.y).direct_count[position_.teban ^ 1] > 0;
    if (in_check) gen_gyaku_oute(&position_, &count, checks.data(), 1024);
    else gen_oute(&position_, &count, checks.data(), 1024);
    for (int i = 0; i < count; ++i) {
      tsume_key after = ntsume_key_after(key, &checks[i]);
      std::uint32_t pn, dn;
      int mark;
      if (ntsume_hash_probe(after, &pn, &dn, &mark) != PROBE_NONE && ntsume_dn_settled(dn))
        out.push_back(te_to_usi(checks[i]));
    }
    return out;
  }

  bool play(const std::string& usi) override {
    te t;
    if (!usi_to_te(&position_, usi, &t)) return false;
    // The stored element is the one handed to do_te and later to undo_te. A refused move stores
    // nothing, so it must not be undone.
    made_.push_back(t);
    do_te(&position_, &made_.back(), 0);
    return true;
  }

  void undo() override {
    // This needs an earlier successful play that is not yet undone, as back() on an empty vector
    // is undefined.
    undo_te(&position_, &made_.back(), 0);
    made_.pop_back();
  }

 private:
  // Keys carry the attacking side: the table was filled with the root's.
  void use_attacker() const {
    tsume_set_attacker(attacker_);
  }

  kyokumen position_;
  int attacker_;
  std::vector<te> made_;
};

}  // namespace

std::unique_ptr<tsume_oracle> tsume_oracle::create(std::string_view sfen, std::string* error) {
  auto k = std::make_unique<kyokumen>();
  if (!sfen_to_kyokumen(sfen, k.get(), error)) return nullptr;
  return std::make_unique<engine_oracle>(*k);
}
