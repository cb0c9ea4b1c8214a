/*
 * Takes one run from opening the files to the closing phase and turns its outcome into a
 * completion code. runEntry checks the caller and claims the process-wide flag through
 * ExclusiveRun, then runAnalysis passes one context and one store through the phases. Each phase
 * depends on what the earlier ones left in them, so a status that is no longer ok skips the rest
 * up to ENDRUN.
 */
#include "run/run_sequence.h"

#include <omp.h>

#include <atomic>
#include <exception>
#include <new>
#include <utility>

#include "engine/completion.h"
#include "engine/open_files.h"
#include "engine/parallel_loop.h"
#include "input/conv_input.h"
#include "input/input_warnings.h"
#include "input/read_input.h"
#include "run/analysis_phase.h"
#include "run/echo_input.h"

namespace pilecap {

namespace {

// A phase that throws (out of memory, a fault of the engine) must not take the caller's
// process down with it: the run ends in order with a message instead.
template <typename Phase>
void guarded(RunContext& context, Phase&& phase) {
  try {
    phase();
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler has to stand first to give its
    // own message.
    failRun(context, CompletionCode::InternalError, {"    NOT ENOUGH MEMORY FOR THE ANALYSIS"});
  } catch (const std::exception& fault) {
    failRun(context, CompletionCode::InternalError,
            {"    INTERNAL ERROR: " + std::string(fault.what())});
  }
}

}  // namespace

std::int32_t runAnalysis(RunContext& context) {
  RunControl& control = context.control;
  control.caseSeconds = context.clock.wallSeconds();
  // Holds the starting time until the phases are over, when it is turned into the elapsed time: a
  // start at 100.0 and an end at 130.5 leave 30.5.
  control.runSeconds = context.clock.wallSeconds();
  control.caseMark = control.parallelSeconds = control.serialSeconds = control.printSeconds = 0.0;

  // The input phases fill the store; from the analysis on it is read only.
  ProblemStore store;
  guarded(context, [&] { OPENFILES(context); });
  if (context.status.ok()) readThreadLimit(context);
  if (context.status.ok()) guarded(context, [&] { READINPUT(context, store); });
  if (context.status.ok()) guarded(context, [&] { WARNINPUT(context, store); });
  // Set whatever the status, so that the thread counts have values when ENDRUN follows a failed
  // input phase.
  control.threadsAvailable = omp_get_max_threads();
  control.threadsUsedCase = 1;
  control.threadsUsedRun = 1;
  if (context.status.ok()) guarded(context, [&] { CONVINPUT(store); });
  if (context.status.ok()) guarded(context, [&] { ECHOINPUT(context, store); });
  if (context.status.ok()) {
    context.runMode = RunMode::Iterating;
    guarded(context, [&] {
      // The last change to the store; the phase after it gets a const view.
      deriveAnalysisTables(store);
      runAnalysisPhase(context, std::as_const(store));
    });
  }
  control.runSeconds = context.clock.wallSeconds() - control.runSeconds;
  ENDRUN(context);
  return context.status.value();
}

namespace {
std::atomic<bool> runInProgress{false};
}  // namespace

// The exchange sets the flag and returns its former value in one atomic step, so of two threads
// arriving together only one reads false and acquires the run.
ExclusiveRun::ExclusiveRun() : acquired_(!runInProgress.exchange(true)) {}

// A refused object must leave the flag alone, or it would release the run that is still going.
ExclusiveRun::~ExclusiveRun() {
  if (acquired_) runInProgress.store(false);
}

std::int32_t runEntry(std::int32_t callerCode) {
  if (callerCode != PILECAP_CALLER_CODE) return codeValue(CompletionCode::WrongCallerCode);
  // Declared outside the try block, so the context is destroyed before the flag is released and
  // the next run cannot start in between.
  const ExclusiveRun exclusive;
  if (!exclusive.acquired()) return codeValue(CompletionCode::RunInProgress);
  try {
    RunContext context;
    return runAnalysis(context);
  } catch (...) {
    return codeValue(CompletionCode::InternalError);
  }
}

}  // namespace pilecap
