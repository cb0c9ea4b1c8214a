#include "pile/pile_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "pile/torsion_response.h"

namespace pilecap {

namespace {

// The base translation step: the same length in both unit systems, as the method holds it
// (single-precision factors widened).
constexpr double kEnglishStep = 1.0000000116860974e-07;             // 1.0e-7 inch
constexpr double kSiStep = 2.539999998986295e-09;                   // 2.54e-9 metre
constexpr double kSmallStepFactor = 9.999999747378752e-05;          // 1.0e-4
constexpr double kLargeCorrectionFactor = 100.0;                    // in base steps
constexpr double kRotationCorrectionLimit = 9.999999864239723e-10;  // 1.0e-9
constexpr double kRotationStep = 9.999999864239723e-12;             // 1.0e-11
constexpr double kSmallRotationStep = 9.999999640722308e-14;        // 1.0e-13
constexpr int kFirstIterationsWithSmallSteps = 2;
constexpr int kPinnedConnection = 1;
// Solutions of a probing analysis: the same for every analysis of one quotient, which is what
// keeps it smooth; more than a few refine the stiffness, not the answer, at the cost of the
// thirteen analyses per pile and iteration.
constexpr int kMinProbeSolutions = 2;
constexpr int kMaxProbeSolutions = 5;
// At the fixed steps the second difference of a smooth response is far below the first, so
// what there is of it is rounding. Near a pile's capacity the deflections are large and the
// pile ill conditioned, and rounding reached 0.9 of the stiffness (a short pile in soft
// clay, whose cap Newton iteration then jumped about); in the bundled examples it stays below
// 0.01. Above kRoundingLimit the quotient is made again with steps kStepGrowth times larger,
// at most kMostStepGrowths times: rounding falls with the step, the truncation error of a
// central difference stays far below it.
constexpr double kRoundingLimit = 0.03;
constexpr double kStepGrowth = 100.0;
constexpr int kMostStepGrowths = 2;

bool pinned(const PileRow& row) {
  return row.connectionZZ == kPinnedConnection || row.connectionYY == kPinnedConnection;
}

bool storesResults(RunMode mode) { return mode != RunMode::Iterating; }

void noteStatus(PileReport& report, CompletionCode status) {
  if (!endsRun(report.status)) report.status = status;
}

void noteAxial(PileReport& report, AxialResponse&& axial) {
  noteStatus(report, axial.status);
  report.solverStatus |= axial.solverStatus;
  for (SoilWarning& warning : axial.curveWarnings) report.soilWarnings.push_back(warning);
  for (std::string& line : axial.tipWarning) report.warningLines.push_back(std::move(line));
  if (axial.warning) report.responseWarnings.axial = axial.warning;
}

void noteGeometry(PileReport& report, const PileGeometry& geometry) {
  if (!endsRun(geometry.status)) return;
  noteStatus(report, geometry.status);
  report.fatalLines = geometry.message;
}

void noteLateral(PileReport& report, LateralOutcome&& lateral) {
  noteStatus(report, lateral.status);
  report.solverStatus |= lateral.solverStatus;
  for (SoilWarning& warning : lateral.soilWarnings) report.soilWarnings.push_back(warning);
  for (const auto status : lateral.criterionStatuses) report.criterionStatuses.push_back(status);
  for (std::string& line : lateral.warningLines) report.warningLines.push_back(std::move(line));
}

template <std::size_t N>
bool allFinite(const DofVector<N>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// A value that is not finite leaves no usable force: the pile adds none, and its report
// says which quantity it was, so that the cap solution rejects the iteration.
void noteNonFinite(PileReport& report, NonFiniteQuantity quantity, int group) {
  report.solverStatus |= SolverStatus::nonFinite;
  if (!report.nonFinite) report.nonFinite = NonFiniteValue{quantity, group};
}

// A response beyond the end of its curve names the end point it passed: one that is not
// finite is a curve without use, reported as such rather than printed.
bool finiteWarning(const std::optional<ResponseWarning>& warning) {
  return !warning || (std::isfinite(warning->value) && std::isfinite(warning->limit) &&
                      std::isfinite(warning->force));
}

// The first head force of the row, m piles each, that is not finite.
std::optional<NonFiniteQuantity> nonFiniteHeadForce(double piles, const LocalHeadForces& local) {
  const std::pair<double, NonFiniteQuantity> values[] = {
      {local.axial, NonFiniteQuantity::AxialForce},
      {local.shearY, NonFiniteQuantity::LateralForce},
      {local.shearZ, NonFiniteQuantity::LateralForce},
      {local.torque, NonFiniteQuantity::Torque},
      {local.momentY, NonFiniteQuantity::Moment},
      {local.momentZ, NonFiniteQuantity::Moment},
  };
  for (const auto& [value, quantity] : values) {
    if (!std::isfinite(piles * value)) return quantity;
  }
  return std::nullopt;
}

// The rotation of coordinates (x, y, z) in a rotation of components: in space its block on
// the translations; in the plane the whole matrix, whose rotation about Z keeps z.
template <std::size_t N>
Rotation3 coordinateRotation(const DofMatrix<N>& matrix) {
  Rotation3 block{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) block[i][j] = matrix[i][j];
  }
  return block;
}

// The head input both solvers share; the caller adds the plane-specific head values.
LateralHeadInput headInput(const PileAnalysisSettings& settings, const PileSlot& slot, int group,
                           double axialForce, std::span<const double> nodeForce,
                           std::span<const double> nodeMovement, CompletionCode status) {
  LateralHeadInput input;
  input.group = group;
  input.axialForce = axialForce;
  input.nodeAxialForce = nodeForce;
  input.nodeAxialDisplacement = nodeMovement;
  input.mode = settings.mode;
  input.multipliers = slot.multipliers.combined;
  input.status = endsRun(settings.runStatus) ? settings.runStatus : status;
  if (settings.mode == RunMode::StiffnessPass) {
    const PileRow& row = settings.store.pileRows[static_cast<std::size_t>(group - 1)];
    input.axialSlopeAtZero = LSSLOP(loadSettlementCurve(settings.store, row).points);
    input.torsionSlopeAtZero = TRSLOP(torqueRotationCurve(settings.store, row).points);
  }
  return input;
}

// The final pass and the stiffness pass repeat the last force analysis: their results are
// those of the map the cap solution balanced.
PileStateUse effectiveUse(RunMode mode, PileStateUse use) {
  return mode == RunMode::Iterating ? use : PileStateUse::Repeat;
}

LateralContinuation continuationOf(PileContinuation& held, PileStateUse use) {
  LateralContinuation continuation;
  switch (use) {
    case PileStateUse::Continue:
      if (held.held) {
        held.start = held.end;
        held.fromStart = true;
        continuation.moduli = &held.start;
      }
      continuation.heldModuli = &held.end;
      break;
    case PileStateUse::Probe:
      if (held.held) {
        continuation.moduli = &held.end;
        continuation.solutions = std::clamp(held.solutions, kMinProbeSolutions, kMaxProbeSolutions);
      }
      break;
    case PileStateUse::Repeat:
      if (held.held) {
        if (held.fromStart) continuation.moduli = &held.start;
        continuation.minimumSolutions = held.solutions;
      }
      break;
  }
  return continuation;
}

// After the lateral analysis, before its outcome is taken apart.
void noteContinuation(PileContinuation& held, PileStateUse use, const LateralOutcome& lateral) {
  if (use != PileStateUse::Continue) return;
  held.held = !endsRun(lateral.status);
  held.solutions = lateral.iterations;
}

// The axial and torsional responses of one pile at the head displacements a loop has met:
// the analyses of one head stiffness mostly share the settlement and the twist, and the
// responses are pure over them, so one met before is taken again, warnings and all.
struct HeadResponses {
  struct Axial {
    double u = 0.0;
    AxialResponse response;
    SlotArray nodeMovement{};
    SlotArray nodeForce{};
  };
  struct Torsion {
    double twist = 0.0;
    TorsionResponse response;
  };
  std::optional<Axial> axial;
  std::optional<Torsion> torsion;
};

// The same bits: a zero keeps its sign.
bool sameValue(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

AxialResponse axialAt(const PileAnalysisSettings& settings, int group, double u,
                      SlotArray& nodeMovement, SlotArray& nodeForce, HeadResponses* met) {
  if (met != nullptr && met->axial && sameValue(met->axial->u, u)) {
    nodeMovement = met->axial->nodeMovement;
    nodeForce = met->axial->nodeForce;
    return met->axial->response;
  }
  AxialResponse axial = AXIAL3(axialInputs(settings.store, group, settings.warningSwitch,
                                           settings.controls.axialVariation),
                               u, nodeMovement, nodeForce, settings.transfer);
  if (met != nullptr) met->axial = HeadResponses::Axial{u, axial, nodeMovement, nodeForce};
  return axial;
}

TorsionResponse torsionAt(const PileAnalysisSettings& settings, int group, double twist,
                          HeadResponses* met) {
  if (met != nullptr && met->torsion && sameValue(met->torsion->twist, twist)) {
    return met->torsion->response;
  }
  TorsionResponse torsion =
      TORSN3(torsionInputs(settings.store, group, settings.warningSwitch), twist);
  if (met != nullptr) met->torsion = HeadResponses::Torsion{twist, torsion};
  return torsion;
}

PileReport analysePile(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                       const DofVector<6>& u, DofVector<6>& force, PileStateUse use,
                       HeadResponses* met);

}  // namespace

DofVector<6> localHeadDisplacement(const PileTransform& transform, const DofVector<6>& u) {
  return transform.rotation * u;
}

DofVector<6> globalHeadForce(const PileTransform& transform, double piles,
                             const LocalHeadForces& local) {
  const DofVector<6> onCap = {-piles * local.axial,  -piles * local.shearY, -piles * local.shearZ,
                              -piles * local.torque, piles * local.momentZ, -piles * local.momentY};
  return transform.rotationTransposed * onCap;
}

PileReport PILANA(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                  const DofVector<6>& u, DofVector<6>& force, PileStateUse use) {
  return analysePile(settings, slot, group, u, force, use, nullptr);
}

namespace {

PileReport analysePile(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                       const DofVector<6>& u, DofVector<6>& force, PileStateUse use,
                       HeadResponses* met) {
  const ProblemStore& store = settings.store;
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group - 1)];
  const PileTransform transform = PILTRF(row);
  const DofVector<6> d = localHeadDisplacement(transform, u);
  PileReport report;
  if (!allFinite(d)) {
    noteGeometry(report, slot.geometry);
    noteNonFinite(report, NonFiniteQuantity::Displacement, group);
    return report;
  }

  SlotArray nodeMovement{};
  SlotArray nodeForce{};
  AxialResponse axial = axialAt(settings, group, d[Dof::X], nodeMovement, nodeForce, met);
  const double axialForce = axial.force * row.axialLoadFactor;
  if (!finiteWarning(axial.warning)) {
    noteNonFinite(report, NonFiniteQuantity::LoadSettlementCurve, group);
    axial.warning.reset();
  }
  noteAxial(report, std::move(axial));

  double torque = 0.0;
  if (!pinned(row)) {
    TorsionResponse torsion = torsionAt(settings, group, d[Dof::AboutX], met);
    torque = torsion.torque;
    if (!finiteWarning(torsion.warning)) {
      noteNonFinite(report, NonFiniteQuantity::TorqueRotationCurve, group);
      torsion.warning.reset();
    }
    if (torsion.warning) report.responseWarnings.torsion = torsion.warning;
  }

  noteGeometry(report, slot.geometry);
  LateralHeadInput input =
      headInput(settings, slot, group, axialForce, nodeForce, nodeMovement, report.status);
  input.deflectionY = d[Dof::Y];
  input.slopeY = d[Dof::AboutZ];
  input.deflectionZ = d[Dof::Z];
  input.slopeZ = -d[Dof::AboutY];
  input.torque = torque;
  input.localDisplacement = d;
  input.localToGlobal = coordinateRotation(transform.rotationTransposed);
  use = effectiveUse(settings.mode, use);
  input.continuation = continuationOf(slot.continuation, use);
  LateralOutcome lateral = LATPIL({store, slot.geometry, settings.controls}, input, slot.py,
                                  storesResults(settings.mode) ? &slot.results : nullptr);
  noteContinuation(slot.continuation, use, lateral);
  const LocalHeadForces local{axialForce,     torque,          lateral.shearY,
                              lateral.shearZ, lateral.momentY, lateral.momentZ};
  noteLateral(report, std::move(lateral));
  if (endsRun(report.status) || report.nonFinite) return report;
  if (const auto quantity = nonFiniteHeadForce(row.pilesInRow, local)) {
    noteNonFinite(report, *quantity, group);
    return report;
  }

  const DofVector<6> head = globalHeadForce(transform, row.pilesInRow, local);
  if (!allFinite(head)) {
    noteNonFinite(report, NonFiniteQuantity::Force, group);
    return report;
  }
  force += head;
  return report;
}

}  // namespace

DifferenceSteps differenceSteps(const UnitSystem& units, const StiffnessSteps& steps) {
  const double base = units.si() ? kSiStep : kEnglishStep;
  if (steps.fixedStep) return {base, kRotationStep};
  if (steps.iteration <= kFirstIterationsWithSmallSteps) {
    return {base * kSmallStepFactor, kRotationStep};
  }
  const bool smallTranslation =
      translationNorm(steps.lastCorrection) < kLargeCorrectionFactor * base;
  const bool smallRotation = rotationNorm(steps.lastCorrection) < kRotationCorrectionLimit;
  return {smallTranslation ? base * kSmallStepFactor : base,
          smallRotation ? kSmallRotationStep : kRotationStep};
}

namespace {

// One central difference at `delta` around u, whose force `atU` is known.
struct DifferencePass {
  DofMatrix<6> first{};   // (F(u + s) - F(u - s)) / 2s, column by column
  DofMatrix<6> second{};  // (F(u + s) + F(u - s) - 2 F(u)) / 2s
  PileReport report;
};

DifferencePass differencePass(const PileAnalysisSettings& iterating, PileSlot& slot, int group,
                              const DofVector<6>& u, const DofVector<6>& atU,
                              const DifferenceSteps& delta, HeadResponses* met) {
  DifferencePass pass;
  for (std::size_t j = 0; j < 6; ++j) {
    const double step = j < 3 ? delta.translation : delta.rotation;
    DofVector<6> plus = u;
    plus[j] += step;
    DofVector<6> minus = u;
    minus[j] -= step;
    DofVector<6> forcePlus{};
    DofVector<6> forceMinus{};
    pass.report.add(
        analysePile(iterating, slot, group, plus, forcePlus, PileStateUse::Probe, met));
    pass.report.add(
        analysePile(iterating, slot, group, minus, forceMinus, PileStateUse::Probe, met));
    for (std::size_t i = 0; i < 6; ++i) {
      pass.first[i][j] = (forcePlus[i] - forceMinus[i]) / (2.0 * step);
      pass.second[i][j] = (forcePlus[i] + forceMinus[i] - 2.0 * atU[i]) / (2.0 * step);
      if (!std::isfinite(pass.first[i][j])) {
        noteNonFinite(pass.report, NonFiniteQuantity::Stiffness, group);
      }
    }
  }
  return pass;
}

// The largest second difference of a bending plane against its stiffness, in pile axes, each
// entry against the geometric mean of the diagonal terms it couples. A pinned plane has no
// rotation term.
double roundingShare(const PileRow& row, const PileTransform& transform,
                     const DifferencePass& pass) {
  const DofMatrix<6> first = transform.rotation * pass.first * transform.rotationTransposed;
  const DofMatrix<6> second = transform.rotation * pass.second * transform.rotationTransposed;
  struct Plane {
    Dof translation;
    Dof rotation;
    int connection;
  };
  const Plane planes[] = {{Dof::Y, Dof::AboutZ, row.connectionZZ},
                          {Dof::Z, Dof::AboutY, row.connectionYY}};
  double share = 0.0;
  for (const Plane& plane : planes) {
    const std::size_t terms[] = {static_cast<std::size_t>(plane.translation),
                                 static_cast<std::size_t>(plane.rotation)};
    const std::size_t count = plane.connection == kPinnedConnection ? 1 : 2;
    for (std::size_t a = 0; a < count; ++a) {
      for (std::size_t b = 0; b < count; ++b) {
        const std::size_t i = terms[a];
        const std::size_t j = terms[b];
        const double scale = std::sqrt(std::fabs(first[i][i] * first[j][j]));
        if (scale > 0.0) share = std::max(share, std::fabs(second[i][j]) / scale);
      }
    }
  }
  return share;
}

}  // namespace

HeadStiffness PILSTF(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                     const DofVector<6>& u, const StiffnessSteps& steps) {
  // Perturbed states are not results: nothing is stored whatever the caller's mode.
  PileAnalysisSettings iterating = settings;
  iterating.mode = RunMode::Iterating;
  const PileRow& row = settings.store.pileRows[static_cast<std::size_t>(group - 1)];
  const PileTransform transform = PILTRF(row);
  DifferenceSteps delta = differenceSteps(settings.store.units, steps);
  HeadStiffness stiffness;
  DofVector<6> atU{};
  HeadResponses met;
  HeadResponses* const reuse = settings.controls.literal ? nullptr : &met;
  stiffness.report = analysePile(iterating, slot, group, u, atU, PileStateUse::Probe, reuse);
  DifferencePass pass = differencePass(iterating, slot, group, u, atU, delta, reuse);
  for (int growth = 0;
       growth < kMostStepGrowths && !pass.report.nonFinite && !endsRun(pass.report.status) &&
       roundingShare(row, transform, pass) > kRoundingLimit;
       ++growth) {
    delta.translation *= kStepGrowth;
    delta.rotation *= kStepGrowth;
    pass = differencePass(iterating, slot, group, u, atU, delta, reuse);
  }
  stiffness.matrix = pass.first;
  stiffness.report.add(std::move(pass.report));
  return stiffness;
}

PileReport planePileForce(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                          const DofVector<3>& capDisplacement, DofVector<3>& force,
                          PileStateUse use) {
  const ProblemStore& store = settings.store;
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group - 1)];
  const PlanePileTransform transform = PILTRF2D(row);
  // Axial, lateral, rotation.
  const DofVector<3> d = transform.rotation * (transform.transfer * capDisplacement);
  PileReport report;
  if (!allFinite(d)) {
    noteNonFinite(report, NonFiniteQuantity::Displacement, group);
    return report;
  }

  SlotArray nodeMovement{};
  SlotArray nodeForce{};
  AxialResponse axial =
      AXIAL2(axialInputs(store, group, settings.warningSwitch, settings.controls.axialVariation),
             d[PlaneDof::X], nodeMovement, nodeForce, settings.transfer);
  const double axialForce = axial.force * row.axialLoadFactor;
  if (!finiteWarning(axial.warning)) {
    noteNonFinite(report, NonFiniteQuantity::LoadSettlementCurve, group);
    axial.warning.reset();
  }
  noteAxial(report, std::move(axial));

  noteGeometry(report, slot.geometry);
  LateralHeadInput input =
      headInput(settings, slot, group, axialForce, nodeForce, nodeMovement, report.status);
  input.deflectionY = d[PlaneDof::Y];
  input.slopeY = d[PlaneDof::AboutZ];
  input.localDisplacement = spaceComponents(d);
  input.localToGlobal = coordinateRotation(transform.rotationTransposed);
  use = effectiveUse(settings.mode, use);
  input.continuation = continuationOf(slot.continuation, use);
  LateralOutcome lateral = LATP2D({store, slot.geometry, settings.controls}, input, slot.py,
                                  storesResults(settings.mode) ? &slot.results : nullptr);
  noteContinuation(slot.continuation, use, lateral);
  const double m = row.pilesInRow;
  const DofVector<3> local = {m * axialForce, m * lateral.shearY, m * lateral.momentY};
  noteLateral(report, std::move(lateral));
  if (endsRun(report.status) || report.nonFinite) return report;
  const NonFiniteQuantity quantities[] = {
      NonFiniteQuantity::AxialForce, NonFiniteQuantity::LateralForce, NonFiniteQuantity::Moment};
  for (std::size_t i = 0; i < local.size(); ++i) {
    if (std::isfinite(local[i])) continue;
    noteNonFinite(report, quantities[i], group);
    return report;
  }

  const DofVector<3> atOrigin =
      transform.transferTransposed * (transform.rotationTransposed * local);
  if (!allFinite(atOrigin)) {
    noteNonFinite(report, NonFiniteQuantity::Force, group);
    return report;
  }
  force += atOrigin;
  return report;
}

}  // namespace pilecap
