/*
 * Plays scripted outcomes against a LoadStepper, with no plate behind it. While active() holds,
 * each test takes the current level() and answers it with converged() or failed(), and that answer
 * decides the next level. Once stepping has ended, finished() tells whether the end was reached
 * and lastConverged() gives the level that stands.
 */
#include "plate/load_stepping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pilecap::plate {
namespace {

struct SteppingCase {
  const char* name;
  double start, end, step, smallest;
  std::vector<int> failingAttempts;  // attempt numbers (from 1) that fail
  std::vector<double> attempted;     // every TCUR tried, in order
  bool reachesEnd;
  double lastConverged;
};

// In the clamped case 0.8 to 1.0 is a step of 0.2, so its retry is 0.8 + 0.1 = 0.9; halving the
// nominal 0.4 would try 1.0 again.
TEST(LoadStepping, TableOfLevels) {
  const SteppingCase cases[] = {
      {"even steps, the last one shortened", 0, 1, 0.3, 0.01, {}, {0.3, 0.6, 0.9, 1.0}, true, 1.0},
      {"a failure halves from the last level", 0, 1, 0.5, 0.1, {1}, {0.5, 0.25, 0.5, 0.75, 1.0},
       true, 1.0},
      {"below DTMIN stepping stops", 0, 1, 0.5, 0.3, {1}, {0.5}, false, 0.0},
      {"DTMIN after a converged step", 0, 1, 0.5, 0.2, {2, 3}, {0.5, 1.0, 0.75}, false, 0.5},
      {"a failed clamped step retries above its start", 0, 1, 0.4, 0.01, {3},
       {0.4, 0.8, 1.0, 0.9, 1.0}, true, 1.0},
      {"a step longer than the range", 0, 1, 2.5, 0.01, {}, {1.0}, true, 1.0},
      {"TEND = TINI", 2, 2, 0.5, 0.01, {}, {2.0}, true, 2.0},
      {"a shifted range", 1, 2, 0.4, 0.01, {}, {1.4, 1.8, 2.0}, true, 2.0},
  };
  for (const SteppingCase& c : cases) {
    LoadStepper stepper(c.start, c.end, c.step, c.smallest);
    std::vector<double> attempted;
    int attempt = 0;
    // The cap turns a stepper that never stops into a size mismatch below instead of a hang.
    while (stepper.active() && attempt < 100) {
      ++attempt;
      attempted.push_back(stepper.level());
      const bool fails = std::find(c.failingAttempts.begin(), c.failingAttempts.end(), attempt) !=
                         c.failingAttempts.end();
      if (fails) {
        stepper.failed();
      } else {
        stepper.converged();
      }
    }
    // Must abort on a mismatch, because the loop below indexes the expected levels by the number
    // attempted.
    ASSERT_EQ(attempted.size(), c.attempted.size()) << c.name;
    for (std::size_t i = 0; i < attempted.size(); ++i) {
      EXPECT_NEAR(attempted[i], c.attempted[i], 1e-15) << c.name << " attempt " << i + 1;
    }
    EXPECT_EQ(stepper.finished(), c.reachesEnd) << c.name;
    EXPECT_NEAR(stepper.lastConverged(), c.lastConverged, 1e-15) << c.name;
  }
}

// Ten steps of 0.1 add up to 0.9999999999999999: that is TEND, not a level below it.
TEST(LoadStepping, TenStepsOfATenthEndAtTheEnd) {
  LoadStepper stepper(0.0, 1.0, 0.1, 0.01);
  int steps = 0;
  while (stepper.active() && steps < 20) {
    ++steps;
    stepper.converged();
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(stepper.lastConverged(), 1.0);
  // The number runs one ahead of the converged steps.
  EXPECT_EQ(stepper.stepNumber(), 11);
}

TEST(LoadStepping, LoadFactorOfTheLevel) {
  LoadStepper shifted(1.0, 3.0, 0.5, 0.01);
  // (1.5 - 1) / (3 - 1); the flat range below would be 0 / 0 and counts as the full load.
  EXPECT_DOUBLE_EQ(shifted.loadFactor(), 0.25);
  LoadStepper flat(2.0, 2.0, 0.5, 0.01);
  EXPECT_EQ(flat.loadFactor(), 1.0);
}

}  // namespace
}  // namespace pilecap::plate
