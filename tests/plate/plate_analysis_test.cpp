#include "plate/plate_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plate/plate_generator.h"
#include "stand_in_piles.h"

namespace pilecap::plate {
namespace {

using testing::coupledStiffness;
using testing::StandInPiles;

struct Layout {
  CapPlateData cap;
  std::vector<std::array<double, 2>> heads;  // global (Y, Z), X = 0
};

std::vector<PileHead> headsOf(const Layout& layout) {
  std::vector<PileHead> heads;
  for (const auto& [y, z] : layout.heads) heads.push_back({0.0, y, z, {1, 0, 0}, false});
  return heads;
}

PlateRead generated(const Layout& layout, const std::array<double, 6>& load, double step = 0.5) {
  const PlateModel model = CAPMSH(layout.cap, load, {step, 0.01, 30, 1e-5}, headsOf(layout));
  PlateRead read = PLREAD(plateModelText(model), {static_cast<int>(layout.heads.size())});
  EXPECT_TRUE(read.model.has_value());
  return read;
}

class Recorder final : public PlateObserver {
 public:
  void stepStarted(int, double level, double) override { levels.push_back(level); }
  void iterated(const IterationNorms& n) override { iterations.push_back(n); }
  std::vector<double> levels;
  std::vector<IterationNorms> iterations;
};

PlateAnalysisResult analyse(const PlateRead& read, PlatePiles& piles, Recorder& recorder) {
  return PLDRIV(*read.model, read, piles, recorder);
}

// The rigid cap with linear piles: Σ Tᵀ·K·T·U = load.
DofVector<6> rigidCap(const Layout& layout, const std::vector<DofMatrix<6>>& k,
                      const std::array<double, 6>& load) {
  Eigen::Matrix<double, 6, 6> total = Eigen::Matrix<double, 6, 6>::Zero();
  for (std::size_t g = 0; g < k.size(); ++g) {
    const DofMatrix<6> t = rigidTransfer<6>({0.0, layout.heads[g][0], layout.heads[g][1]});
    const DofMatrix<6> atOrigin = transposed(t) * (k[g] * t);
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) total(i, j) += atOrigin[i][j];
    }
  }
  const Eigen::Matrix<double, 6, 1> u =
      total.lu().solve(Eigen::Map<const Eigen::Matrix<double, 6, 1>>(load.data()));
  DofVector<6> cap{};
  for (std::size_t i = 0; i < 6; ++i) cap[i] = u(i);
  return cap;
}

double largest(const DofVector<6>& v) {
  double m = 0.0;
  for (const double x : v) m = std::max(m, std::abs(x));
  return m;
}

// The loads at the origin carried by the piles' forces: applied + Σ Tᵀ·F_h.
DofVector<6> outOfBalance(const Layout& layout, const PlateState& state,
                          const std::array<double, 6>& load) {
  DofVector<6> sum{};
  for (std::size_t i = 0; i < 6; ++i) sum[i] = state.loadFactor * load[i];
  for (std::size_t g = 0; g < state.piles.size(); ++g) {
    const DofMatrix<6> t = rigidTransfer<6>({0.0, layout.heads[g][0], layout.heads[g][1]});
    sum += transposed(t) * state.piles[g].force;
  }
  return sum;
}

const Layout kFivePiles{{12.0, 8.0, 1.5, 0.0, 0.0, 3, 2, 3.6e12, 0.2},
                        {{-4.5, -2.5}, {4.2, -2.9}, {3.8, 2.6}, {-4.1, 3.1}, {0.4, 0.2}}};

std::vector<DofMatrix<6>> fivePileStiffness() {
  std::vector<DofMatrix<6>> k;
  for (int g = 0; g < 5; ++g) k.push_back(coupledStiffness(1.0e4 * (1.0 + 0.3 * g)));
  return k;
}

// A plate far stiffer than its piles is the rigid cap: each load component alone gives the
// rigid cap's head displacements and forces. A wrong map, rotation sign, tangent sign, residual
// or torque ring misses by far more than 1e-4.
TEST(PlateAnalysis, StiffPlateIsTheRigidCapUnderEachComponent) {
  const std::vector<DofMatrix<6>> k = fivePileStiffness();
  for (std::size_t component = 0; component < 6; ++component) {
    std::array<double, 6> load{};
    load[component] = component < 3 ? 200.0 : 900.0;
    const PlateRead read = generated(kFivePiles, load, 1.0);
    StandInPiles piles(k);
    Recorder recorder;
    const PlateAnalysisResult result = analyse(read, piles, recorder);
    ASSERT_EQ(result.outcome, PlateOutcome::Completed) << component;
    ASSERT_TRUE(result.final.has_value());
    const DofVector<6> cap = rigidCap(kFivePiles, k, load);
    double displacementError = 0.0, forceError = 0.0, displacementScale = 0.0, forceScale = 0.0;
    for (std::size_t g = 0; g < k.size(); ++g) {
      const DofMatrix<6> t =
          rigidTransfer<6>({0.0, kFivePiles.heads[g][0], kFivePiles.heads[g][1]});
      const DofVector<6> head = t * cap;
      const DofVector<6> force = -(k[g] * head);
      displacementError = std::max(displacementError, largest(result.final->heads[g] - head));
      forceError = std::max(forceError, largest(result.final->piles[g].force - force));
      displacementScale = std::max(displacementScale, largest(head));
      forceScale = std::max(forceScale, largest(force));
    }
    EXPECT_LT(displacementError, 1e-4 * displacementScale) << "component " << component;
    EXPECT_LT(forceError, 1e-4 * forceScale) << "component " << component;
  }
}

// Softening piles under all six components: at convergence the piles carry the applied load
// in every component.
TEST(PlateAnalysis, EquilibriumAtConvergenceWithSofteningPiles) {
  const std::array<double, 6> load{4000.0, -900.0, 700.0, 1500.0, -2500.0, 3000.0};
  Layout layout = kFivePiles;
  layout.cap.youngsModulus = 3.6e6;
  const PlateRead read = generated(layout, load, 0.3);
  StandInPiles piles(fivePileStiffness(), 0.02);
  Recorder recorder;
  const PlateAnalysisResult result = analyse(read, piles, recorder);
  ASSERT_EQ(result.outcome, PlateOutcome::Completed);
  const DofVector<6> rest = outOfBalance(layout, *result.final, load);
  EXPECT_LT(largest(rest), 1e-7 * 4000.0) << rest[0] << " " << rest[3];
  const std::vector<double> levels{0.3, 0.6, 0.9, 1.0};
  ASSERT_EQ(recorder.levels.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(recorder.levels[i], levels[i], 1e-15);
  EXPECT_GT(result.iterations, 8);  // softening: more than two iterations somewhere
}

const Layout kSquareFour{{10.0, 10.0, 1.5, 0.0, 0.0, 2, 2, 3.6e6, 0.2},
                         {{-3.0, -3.0}, {3.0, -3.0}, {3.0, 3.0}, {-3.0, 3.0}}};

TEST(PlateAnalysis, SymmetricLayoutUnderCentralLoadSharesItEqually) {
  const std::array<double, 6> load{1000.0, 0, 0, 0, 0, 0};
  const PlateRead read = generated(kSquareFour, load);
  std::vector<DofMatrix<6>> k(4, coupledStiffness(1e4));
  for (DofMatrix<6>& m : k) {  // symmetric piles: no couplings between components
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) m[i][j] = i == j ? m[i][j] : 0.0;
    }
  }
  StandInPiles piles(k, 0.05);
  Recorder recorder;
  const PlateAnalysisResult result = analyse(read, piles, recorder);
  ASSERT_EQ(result.outcome, PlateOutcome::Completed);
  for (const PileHeadResponse& pile : result.final->piles) {
    EXPECT_NEAR(pile.force[Dof::X], -250.0, 1e-6);
  }
}

// A plate softer than rigid carries the central load mostly on the centre pile and deflects
// most there.
TEST(PlateAnalysis, FlexiblePlateSpreadsLoadFromTheCentre) {
  Layout layout{{12.0, 12.0, 1.0, 0.0, 0.0, 4, 4, 3.6e7, 0.2}, {}};
  for (const double y : {-4.0, 0.0, 4.0}) {
    for (const double z : {-4.0, 0.0, 4.0}) layout.heads.push_back({y, z});
  }
  const PlateRead read = generated(layout, {9000.0, 0, 0, 0, 0, 0});
  StandInPiles piles(std::vector<DofMatrix<6>>(9, coupledStiffness(1e4)));
  Recorder recorder;
  const PlateAnalysisResult result = analyse(read, piles, recorder);
  ASSERT_EQ(result.outcome, PlateOutcome::Completed);
  const PlateState& s = *result.final;
  const double centre = -s.piles[4].force[Dof::X];
  const double corner = -s.piles[0].force[Dof::X];
  EXPECT_GT(centre, 1.2 * corner);
  EXPECT_GT(s.heads[4][Dof::X], 1.2 * s.heads[0][Dof::X]);
  double carried = 0.0;
  for (const PileHeadResponse& pile : s.piles) carried -= pile.force[Dof::X];
  EXPECT_NEAR(carried, 9000.0, 1e-6);
}

// What a pile evaluation meets: a status that ends the run ends the analysis at once and is
// handed back; a lateral solution that did not close rejects the iteration and halves the step.
TEST(PlateAnalysis, PileStatusesEndOrRejectNeverComplete) {
  const std::array<double, 6> load{1000.0, 100, 0, 0, 0, 0};
  const PlateRead read = generated(kSquareFour, load);
  struct Case {
    const char* name;
    std::function<void(const PileEvaluation&, std::vector<PileHeadResponse>&, int)> fault;
    PlateOutcome outcome;
    CompletionCode runStatus;
    std::vector<double> levels;
  };
  const Case cases[] = {
      {"run status 3 in the second evaluation",
       [](const PileEvaluation&, std::vector<PileHeadResponse>& r, int n) {
         if (n == 2) r[2].runStatus = CompletionCode::PileBelowProfile;
       },
       PlateOutcome::PileRunEnded, CompletionCode::PileBelowProfile, {0.5}},
      {"a criterion status in the final pass",
       [](const PileEvaluation& e, std::vector<PileHeadResponse>& r, int) {
         if (e.call == PileCall::Final) r[0].runStatus = CompletionCode::SandFrictionAngleZero;
       },
       PlateOutcome::PileRunEnded, CompletionCode::SandFrictionAngleZero, {0.5, 1.0}},
      {"not closed once: the step is halved",
       [](const PileEvaluation&, std::vector<PileHeadResponse>& r, int n) {
         if (n == 1) r[1].solverStatus = SolverStatus::notClosed;
       },
       PlateOutcome::Completed, CompletionCode::Completed, {0.5, 0.25, 0.5, 0.75, 1.0}},
      {"a p-y set too short at the converged state",
       [](const PileEvaluation& e, std::vector<PileHeadResponse>& r, int n) {
         if (e.call == PileCall::ConvergedState && n < 5) r[3].solverStatus = SolverStatus::pyCurveSetTooShort;
       },
       PlateOutcome::Completed, CompletionCode::Completed, {0.5, 0.25, 0.5, 0.75, 1.0}},
      {"never closed", 
       [](const PileEvaluation&, std::vector<PileHeadResponse>& r, int) {
         r[0].solverStatus = SolverStatus::notClosed;
       },
       PlateOutcome::NoStepConverged, CompletionCode::Completed,
       {0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625}},
  };
  for (const Case& c : cases) {
    StandInPiles piles(std::vector<DofMatrix<6>>(4, coupledStiffness(1e4)));
    piles.fault = [&](const PileEvaluation& e, std::vector<PileHeadResponse>& r) {
      c.fault(e, r, piles.evaluations);
    };
    Recorder recorder;
    const PlateAnalysisResult result = analyse(read, piles, recorder);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.runStatus, c.runStatus) << c.name;
    EXPECT_EQ(recorder.levels, c.levels) << c.name;
    EXPECT_EQ(result.final.has_value(), c.outcome == PlateOutcome::Completed) << c.name;
  }
}

// A prescribed value is the total displacement at every level, not an increment per step or
// iteration; the reactions, taken at the converged state, close the balance with the load and
// the piles in all six components (a reaction is K·u − f, the force the support puts on the plate).
TEST(PlateAnalysis, PrescribedValuesAreTotalsAndReactionsCloseTheBalance) {
  const std::array<double, 6> load{4000.0, -900.0, 700.0, 1500.0, -2500.0, 3000.0};
  Layout layout = kFivePiles;
  layout.cap.youngsModulus = 3.6e6;
  PlateRead read = generated(layout, load, 0.5);
  PlateModel& model = *read.model;
  model.restraints.push_back({1, "001001", {0.0, 0.0, 0.01, 0.0, 0.0, 0.002}});
  model.control.restrainedNodes = 1;
  StandInPiles piles(fivePileStiffness(), 0.02);
  Recorder recorder;
  const PlateAnalysisResult result = PLDRIV(model, read, piles, recorder);
  ASSERT_EQ(result.outcome, PlateOutcome::Completed);
  const PlateState& s = *result.final;
  EXPECT_EQ(s.displacement(2), 0.01);
  EXPECT_EQ(s.displacement(5), 0.002);
  DofVector<6> rest = outOfBalance(layout, s, load);
  Values6 reaction{};
  for (std::size_t d = 0; d < 6; ++d) reaction[d] = s.reaction(static_cast<int>(d));
  const DofVector<6> atNode = headDisplacement(reaction);  // P: plate variables to global
  const DofMatrix<6> t = rigidTransfer<6>({0.0, model.nodes[0].x, model.nodes[0].y});
  rest += transposed(t) * atNode;
  EXPECT_GT(largest(headDisplacement(reaction)), 100.0);
  EXPECT_LT(largest(rest), 1e-7 * 4000.0) << rest[0] << " " << rest[5];
}

// Edge loads and stiffnesses are read but not applied: a model with one is refused, never
// solved without it.
TEST(PlateAnalysis, EdgeRecordsAreRefusedNotDropped) {
  PlateRead read = generated(kSquareFour, {1000.0, 0, 0, 0, 0, 0});
  read.model->edgeLoads.push_back({1, 1, 3, {1, 0, 0, 0, 0, 0}});
  StandInPiles piles(std::vector<DofMatrix<6>>(4, coupledStiffness(1e4)));
  Recorder recorder;
  const PlateAnalysisResult result = analyse(read, piles, recorder);
  EXPECT_EQ(result.outcome, PlateOutcome::NotBuilt);
  EXPECT_EQ(piles.evaluations, 0);
  EXPECT_FALSE(result.final.has_value());
}

TEST(PlateAnalysis, ConvergenceTests) {
  IterationNorms n;
  n.err1 = 2e-4;
  n.correction = 1.0;
  n.increment = 1.0;
  n.rightHandSide = 1.0;
  n.err2 = 1.0;
  n.rotationCorrection = 1.0;
  n.rotationIncrement = 0.0;  // no rotation at all: the rotational test holds
  n.rotationRightHandSide = 1.0;
  EXPECT_FALSE(converged(n));
  n.err1 = 9.9e-5;
  EXPECT_TRUE(converged(n));
  n.rotationIncrement = 1.0;
  EXPECT_FALSE(converged(n));
  n.rotationRightHandSide = 1.0e-10;
  EXPECT_TRUE(converged(n));
}

}  // namespace
}  // namespace pilecap::plate
