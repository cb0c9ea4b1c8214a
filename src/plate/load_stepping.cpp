/*
 * Walks the load level from start to end: the constructor sets the first target, and the caller
 * reports each attempted step through converged() or failed(), which set the next target.
 */
#include "plate/load_stepping.h"

#include <algorithm>
#include <cmath>

namespace pilecap::plate {

namespace {
constexpr double kLevelTolerance = 1.0e-12;  // of the range
}

LoadStepper::LoadStepper(double start, double end, double step, double smallestStep)
    : start_(start), end_(end), step_(step), smallestStep_(smallestStep), last_(start) {
  current_ = snapped(std::min(start + step, end));
}

double LoadStepper::snapped(double level) const {
  return std::abs(level - end_) <= kLevelTolerance * (end_ - start_) ? end_ : level;
}

double LoadStepper::loadFactor() const {
  return end_ == start_ ? 1.0 : (current_ - start_) / (end_ - start_);
}

void LoadStepper::converged() {
  last_ = current_;
  ++number_;
  if (current_ >= end_) {
    reachedEnd_ = true;
    active_ = false;
    return;
  }
  // The step keeps the length failed() left it with; it does not grow back.
  current_ = snapped(std::min(current_ + step_, end_));
}

bool LoadStepper::failed() {
  // With last 0.4, current 0.5 and step 0.2 the retry length is 0.05.
  step_ = std::min(step_, current_ - last_) / 2.0;
  if (step_ < smallestStep_) {
    active_ = false;
    return false;
  }
  current_ = snapped(std::min(last_ + step_, end_));
  return true;
}

}  // namespace pilecap::plate
