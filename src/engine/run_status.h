// The run's completion code: set once by the phase that finds a condition, never reset,
// and returned by the entry point.
#pragma once

#include <cstdint>
#include <ostream>

namespace pilecap {

// Every code a run can end with. A soil criterion or a curve lookup that fails gives its
// code here too: the failure ends the run with it.
enum class CompletionCode : std::int32_t {
  Completed = 0,
  WrongCallerCode = 1,
  RunInProgress = 2,
  PileBelowProfile = 3,  // space analysis
  StoppedByUser = 4,
  PileBelowProfile2D = 13,  // plane analysis
  WeakRockStrengthZero = 21,
  // A depth below the deepest row of a profile table.
  UnitWeightBeyondProfile = 22,
  StrengthBeyondProfile = 23,
  FrictionAngleBeyondProfile = 24,  // p-y curves
  SideFrictionBeyondProfile = 25,
  TipResistanceBeyondProfile = 26,
  AxialFrictionAngleBeyondProfile = 27,  // axial and torsional curves
  SiltFrictionAngleZero = 28,
  SiltSlopeAboveFrictionAngle = 29,
  SandFrictionAngleZero = 30,
  // The tip of a generated load-settlement or torque-rotation curve.
  NoE50LoadSettlement = 32,
  NoCohesionLoadSettlement = 33,
  NoE50TorqueRotation = 34,
  NoCohesionTorqueRotation = 35,
  InputUnreadable = 40,
  NamesFileUnusable = 41,
  RunFileUnusable = 42,
  CapacityExceeded = 43,
  InvalidInput = 44,
  InternalError = 45,
  // The input asks for an analysis option that this version does not provide yet.
  OptionNotAvailable = 46,
};

// The integer the entry point returns and the messages print.
constexpr std::int32_t codeValue(CompletionCode code) { return static_cast<std::int32_t>(code); }

// Anything but Completed ends the run.
constexpr bool endsRun(CompletionCode code) { return code != CompletionCode::Completed; }

inline std::ostream& operator<<(std::ostream& out, CompletionCode code) {
  return out << codeValue(code);
}

class RunStatus {
 public:
  CompletionCode code() const { return code_; }
  std::int32_t value() const { return codeValue(code_); }
  bool ok() const { return !endsRun(code_); }
  // Keeps the first code that ends the run: a later condition never hides it.
  void raise(CompletionCode code) {
    if (ok()) code_ = code;
  }

 private:
  CompletionCode code_ = CompletionCode::Completed;
};

}  // namespace pilecap
