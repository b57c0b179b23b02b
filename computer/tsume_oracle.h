// The engine side of the mate-proof check, behind an interface
// without engine types, so that the check itself works with the game model's
// headers alone.
// It follows the moves of the walk on an engine position and says which
// checks the quick mate search's table holds as mating there.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class tsume_oracle {
 public:
  virtual ~tsume_oracle() = default;
  // An oracle on the SFEN position, whose side to move is the attacker; null
  // (and *error) on a bad SFEN.
  static std::unique_ptr<tsume_oracle> create(std::string_view sfen, std::string* error);
  // The table's best move, then every check whose position after it the
  // table holds as mated, in USI (attacker to move).
  virtual std::vector<std::string> mating_checks() const = 0;
  // Makes a USI move; false when the engine cannot build it on its position.
  virtual bool play(const std::string& usi) = 0;
  // Takes back the last move made.
  virtual void undo() = 0;
};
