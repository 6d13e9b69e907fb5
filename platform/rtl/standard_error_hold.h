// Keeps what libraries print on standard error while they start out of the player's terminal.
#pragma once

namespace rtl {

// While it lives, standard error goes to memory; at its end the program's own problem lines
// written meanwhile (by any thread) are passed on, the libraries' lines are dropped. Where memory
// cannot take standard error, it stays as it is.
class StandardErrorHold {
 public:
  StandardErrorHold();
  ~StandardErrorHold();
  StandardErrorHold(const StandardErrorHold&) = delete;
  StandardErrorHold& operator=(const StandardErrorHold&) = delete;

 private:
  int held_ = -1;
  int terminal_ = -1;
};

}  // namespace rtl
