// A whole run of the small example whose first case asks for increments that would never
// reach the full load: the case ends at the step limit with its failure line, the others
// are untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

class BoundedLoadingRun : public WholeRun {};

// Writes 1 into the stop file after `seconds` unless the run ended first: a loading without
// bounds then ends with the stop code and fails the test instead of hanging it.
class StopWatchdog {
 public:
  StopWatchdog(std::filesystem::path stopFile, std::chrono::seconds seconds)
      : thread_([this, stopFile, seconds] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, seconds, [this] { return done_; })) {
            testing::writeFile(stopFile, "1\n");
          }
        }) {}
  ~StopWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

TEST_F(BoundedLoadingRun, AnIncrementOfTheSmallestSizeEndsTheCaseAtTheStepLimit) {
  // Both factors 1e-300 in the first case: 1e300 steps would be needed. The other analyses
  // are untouched.
  const std::string input = exampleInput("smallgroup");
  const std::string controls = "1.0E-05 1.0E-05 1.0 0.01\nDEAD LOAD";
  const StopWatchdog watchdog(file(StreamId::Stop), std::chrono::seconds(120));
  const RunOutcome run =
      this->run(editedInput(input, controls, "1.0E-05 1.0E-05 1.0E-300 1.0E-300\nDEAD LOAD"));
  EXPECT_NE(run.status.find("LOAD CASE :     1 \n      ANALYSIS DUE TO TOTAL LOAD \n"
                            "    3 NO CONVERGENCE ON PILE CAP\n"),
            std::string::npos)
      << run.status;
  EXPECT_EQ(occurrences(run.status, "    1 ANALYSIS COMPLETED"), 2u);
  const std::string warning =
      "** WARNING **  THE LOADING STOPPED AT ITS LIMIT OF   2000 LOAD STEPS\n";
  EXPECT_NE(run.results.find(warning), std::string::npos);
  EXPECT_NE(
      run.runtime.find(warning + "     THE INCREMENTS ARE TOO SMALL TO REACH THE FULL LOAD\n"),
      std::string::npos);
}

}  // namespace
}  // namespace pilecap
