// The load levels of the plate analysis: TCUR from TINI to TEND by DT, a failed step retried
// with half its length from the last converged level, down to DTMIN.
//
// Choices made here, each against a fault of the plain rules:
// - The first level is min(TINI + DT, TEND): a DT longer than the range still runs one step.
// - A level within 1e-12 of the range from TEND is TEND, so that ten steps of 0.1 end at 1
//   instead of making an eleventh of 1e-16.
// - A retry halves the step actually taken (a last step clamped to TEND is shorter than DT)
//   and starts from the last converged level, so it always lies above that level.
#pragma once

namespace pilecap::plate {

class LoadStepper {
 public:
  LoadStepper(double start, double end, double step, double smallestStep);

  bool active() const { return active_; }
  bool finished() const { return reachedEnd_; }  // TEND converged
  double level() const { return current_; }      // TCUR of the step in progress
  double step() const { return step_; }          // DT
  double lastConverged() const { return last_; }
  int stepNumber() const { return number_; }    // from 1, counts converged steps
  bool anyConverged() const { return number_ > 1; }
  // (TCUR − TINI)/(TEND − TINI), or 1 when TEND = TINI.
  double loadFactor() const;

  void converged();
  // False when the halved step is below DTMIN: stepping stops.
  bool failed();

 private:
  double snapped(double level) const;

  double start_;
  double end_;
  double step_;
  double smallestStep_;
  double current_;
  double last_;
  int number_ = 1;
  bool active_ = true;
  bool reachedEnd_ = false;
};

}  // namespace pilecap::plate
