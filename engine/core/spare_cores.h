// Processor cores a run leaves idle (fewer pictures left than workers), which the work on
// one picture may borrow to do a part of it in parallel. Results never depend on whether
// a core was borrowed.
#pragma once

#include <functional>

namespace zelu {

// The run loop offers cores that have nothing left to do, and withdraws them at its end.
void OfferSpareCores(int count);
void WithdrawSpareCores(int count);

// Offers count cores for as long as it lives: for work outside a run, such as a dialog's
// preview, while the cores would otherwise stay idle.
class OfferedCores {
 public:
  explicit OfferedCores(int count) : count_(count) { OfferSpareCores(count_); }
  ~OfferedCores() { WithdrawSpareCores(count_); }
  OfferedCores(const OfferedCores&) = delete;
  OfferedCores& operator=(const OfferedCores&) = delete;

 private:
  int count_;
};

// The processor's cores less the calling thread's; 0 on one core.
int IdleCoresBesideThisThread();

// True when a core was free and is now the caller's, until it gives it back.
bool BorrowSpareCore();
void ReturnSpareCore();

// Runs work(first, end) over [0, count) in pieces of grain, one after another on the
// calling thread; whenever a spare core is free, a helper thread joins in and takes pieces
// too (the cores are returned before this returns). An exception of any piece is thrown
// again here.
void ForEachPiece(int count, int grain, const std::function<void(int first, int end)>& work);

}  // namespace zelu
