#include "plate/plate_solver.h"

#include <gtest/gtest.h>

#include <random>

#include <Eigen/LU>

namespace pilecap::plate {
namespace {

constexpr int kDofs = 2;

struct RandomElement {
  std::vector<int> nodes;
  Eigen::MatrixXd stiffness;
  Eigen::VectorXd load;
};

// An unsymmetric element matrix whose rows of each component add up to zero in every column:
// the element's forces balance, as a plate element's (and a pile's) do.
Eigen::MatrixXd balancedMatrix(int nodeCount, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  const int size = nodeCount * kDofs;
  Eigen::MatrixXd matrix(size, size);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) matrix(i, j) = value(random) + (i == j ? 4.0 : 0.0);
  }
  for (int c = 0; c < kDofs; ++c) {
    for (int j = 0; j < size; ++j) {
      double sum = 0.0;
      for (int n = 0; n < nodeCount; ++n) sum += matrix(n * kDofs + c, j);
      for (int n = 0; n < nodeCount; ++n) matrix(n * kDofs + c, j) -= sum / nodeCount;
    }
  }
  return matrix;
}

std::vector<RandomElement> randomElements(int nodeCount, int elementCount, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<RandomElement> elements;
  for (int e = 0; e < elementCount; ++e) {
    // Overlapping windows of three nodes, so that every node is shared and the system joined.
    const int start = 1 + e % (nodeCount - 2);
    RandomElement element{{start, start + 1, start + 2}, balancedMatrix(3, random), {}};
    element.load = Eigen::VectorXd::NullaryExpr(3 * kDofs, [&] { return value(random); });
    elements.push_back(element);
  }
  return elements;
}

struct Prescribed {
  int node;
  int dof;
  double value;
};

// Dense oracle: the same assembly by hand and a partial-pivot LU of the free equations.
Eigen::VectorXd denseSolution(int nodeCount, const std::vector<RandomElement>& elements,
                              const std::vector<Prescribed>& prescribed) {
  const int n = nodeCount * kDofs;
  Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
  Eigen::VectorXd f = Eigen::VectorXd::Zero(n);
  for (const RandomElement& element : elements) {
    for (int a = 0; a < element.stiffness.rows(); ++a) {
      const int row = (element.nodes[a / kDofs] - 1) * kDofs + a % kDofs;
      f(row) += element.load(a);
      for (int b = 0; b < element.stiffness.cols(); ++b) {
        k(row, (element.nodes[b / kDofs] - 1) * kDofs + b % kDofs) += element.stiffness(a, b);
      }
    }
  }
  std::vector<bool> fixed(n, false);
  Eigen::VectorXd u = Eigen::VectorXd::Zero(n);
  for (const Prescribed& p : prescribed) {
    const int v = (p.node - 1) * kDofs + p.dof - 1;
    fixed[v] = true;
    u(v) = p.value;
  }
  std::vector<int> free;
  for (int v = 0; v < n; ++v) {
    if (!fixed[v]) free.push_back(v);
  }
  const Eigen::VectorXd rhsAll = f - k * u;
  Eigen::MatrixXd kff(free.size(), free.size());
  Eigen::VectorXd rhs(free.size());
  for (std::size_t i = 0; i < free.size(); ++i) {
    rhs(i) = rhsAll(free[i]);
    for (std::size_t j = 0; j < free.size(); ++j) kff(i, j) = k(free[i], free[j]);
  }
  const Eigen::VectorXd uf = kff.partialPivLu().solve(rhs);
  for (std::size_t i = 0; i < free.size(); ++i) u(free[i]) = uf(i);
  return u;
}

PlateSolver assembled(int nodeCount, const std::vector<RandomElement>& elements,
                      const std::vector<Prescribed>& prescribed) {
  PlateSolver solver(nodeCount, kDofs);
  for (const RandomElement& element : elements) {
    solver.addElement(element.nodes, element.stiffness, element.load);
  }
  for (const Prescribed& p : prescribed) solver.prescribe(p.node, p.dof, p.value);
  return solver;
}

// Random unsymmetric sequences with prescribed values, against the dense oracle; the element
// forces balance, so the reactions and the loads add up to zero, component by component.
TEST(PlateSolver, MatchesDenseLuAndBalancesReactionsOnRandomUnsymmetricSystems) {
  std::mt19937 random(2027);
  for (int trial = 0; trial < 20; ++trial) {
    const int nodeCount = 5 + trial % 6;
    const auto elements = randomElements(nodeCount, nodeCount + trial % 4, random);
    const std::vector<Prescribed> prescribed{
        {1, 1, 0.0}, {1, 2, 0.01 * trial}, {nodeCount, 1, -0.02}, {nodeCount / 2, 2, 0.0}};
    const PlateSolution solution = assembled(nodeCount, elements, prescribed).solve();
    ASSERT_TRUE(solution.solved()) << "trial " << trial;
    const Eigen::VectorXd oracle = denseSolution(nodeCount, elements, prescribed);
    EXPECT_LT((solution.displacement - oracle).lpNorm<Eigen::Infinity>(),
              1e-10 * (1.0 + oracle.lpNorm<Eigen::Infinity>()))
        << "trial " << trial;
    for (int c = 0; c < kDofs; ++c) {
      double sum = 0.0;
      double size = 0.0;
      for (const RandomElement& element : elements) {
        for (int n = 0; n < 3; ++n) sum += element.load(n * kDofs + c);
      }
      for (int node = 1; node <= nodeCount; ++node) {
        const double r = solution.reaction((node - 1) * kDofs + c);
        sum += r;
        size += std::abs(r);
      }
      EXPECT_NEAR(sum, 0.0, 1e-12 * (1.0 + size)) << "trial " << trial << " component " << c;
    }
  }
}

TEST(PlateSolver, AllRestrainedSystemGivesReactionsWithoutSolving) {
  std::mt19937 random(7);
  const auto elements = randomElements(4, 2, random);
  std::vector<Prescribed> prescribed;
  for (int node = 1; node <= 4; ++node) {
    for (int dof = 1; dof <= kDofs; ++dof) prescribed.push_back({node, dof, 0.001 * node});
  }
  const PlateSolution solution = assembled(4, elements, prescribed).solve();
  ASSERT_TRUE(solution.solved());
  const Eigen::VectorXd oracle = denseSolution(4, elements, prescribed);
  EXPECT_EQ(solution.displacement, oracle);
  EXPECT_GT(solution.reaction.lpNorm<Eigen::Infinity>(), 0.0);
}

// A variable that no element stiffens: an exact zero pivot, named in the model's numbering.
TEST(PlateSolver, ExactZeroPivotNamesItsNodeAndDegreeOfFreedom) {
  std::mt19937 random(11);
  auto elements = randomElements(6, 6, random);
  // Node 4, dof 2 (variable 8) loses its row and column in every element.
  for (RandomElement& element : elements) {
    for (int a = 0; a < 3; ++a) {
      if (element.nodes[a] != 4) continue;
      element.stiffness.row(a * kDofs + 1).setZero();
      element.stiffness.col(a * kDofs + 1).setZero();
    }
  }
  const PlateSolution solution = assembled(6, elements, {{1, 1, 0.0}, {1, 2, 0.0}}).solve();
  ASSERT_FALSE(solution.solved());
  EXPECT_EQ(solution.zeroPivot->variable.node, 4);
  EXPECT_EQ(solution.zeroPivot->variable.dof, 2);
  EXPECT_EQ(solution.zeroPivot->variable.number, 8);
  const std::vector<std::string> message = zeroPivotMessage(*solution.zeroPivot);
  EXPECT_NE(message[0].find("NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.     8 OF VALUE"),
            std::string::npos)
      << message[0];
  EXPECT_NE(message[1].find("NODE     4  DEGREE OF FREEDOM 2"), std::string::npos) << message[1];
}

// Balanced elements and no restraint: singular only up to rounding (a rigid movement), which a
// pivot test for exact zero alone would pass and report as a result. A soft but sound support
// (1e-6 of the element stiffness) still solves.
TEST(PlateSolver, NearlySingularSystemGetsTheZeroPivotDiagnosis) {
  std::mt19937 random(13);
  const auto elements = randomElements(7, 8, random);
  const PlateSolution free = assembled(7, elements, {}).solve();
  ASSERT_FALSE(free.solved());
  EXPECT_GE(free.zeroPivot->variable.node, 1);
  EXPECT_LE(free.zeroPivot->variable.node, 7);

  PlateSolver supported = assembled(7, elements, {});
  for (int dof = 1; dof <= kDofs; ++dof) {
    Eigen::MatrixXd spring = Eigen::MatrixXd::Zero(kDofs, kDofs);
    spring(dof - 1, dof - 1) = 1e-6;
    const std::vector<int> node{3};
    supported.addElement(node, spring, Eigen::VectorXd::Zero(kDofs));
  }
  EXPECT_TRUE(supported.solve().solved());
}

TEST(PlateSolver, FrontWidthFollowsTheElementOrder) {
  // A chain 1-2-3-4 of two-node elements keeps two nodes in the front; taken from both ends,
  // node 2 waits for the last element while nodes 3 and 4 come in.
  const std::vector<std::vector<int>> chain{{1, 2}, {2, 3}, {3, 4}};
  const std::vector<std::vector<int>> ends{{1, 2}, {3, 4}, {2, 3}};
  EXPECT_EQ(maximumFrontWidth(chain, 6), 12);
  EXPECT_EQ(maximumFrontWidth(ends, 6), 18);
}

}  // namespace
}  // namespace pilecap::plate
