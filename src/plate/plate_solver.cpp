/*
 * Collects element matrices, loads and supports, splits the variables into free and restrained
 * ones, and solves the free equations by sparse LU after a diagonal scaling. addElement, addLoad
 * and prescribe fill the solver's state; solve() reads it without changing it, so the model must
 * be complete by then. Nodes and degrees of freedom count from 1 at the interface, while vectors
 * and matrices use indices from 0. A singular system comes back as the variable to blame, traced
 * from the factor's column through the free numbering to the node. The front width and the message
 * text at the end use no solver state.
 */
#include "plate/plate_solver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include <Eigen/SparseLU>

#include "format/line_helpers.h"

namespace pilecap::plate {

namespace {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
using LU = Eigen::SparseLU<SparseMatrix, Eigen::COLAMDOrdering<int>>;

// The free variables in ascending order and, for every variable, its place among them (−1 for
// a restrained one).
struct FreeNumbering {
  std::vector<int> variables;
  std::vector<int> place;
};

// With variable 1 of three restrained, `variables` becomes {0, 2} and `place` {0, −1, 1}. The two
// lists are inverse to one another on the free variables, which is how solve() goes to the reduced
// system and back.
FreeNumbering freeNumbering(const std::vector<bool>& restrained) {
  FreeNumbering numbering;
  numbering.place.assign(restrained.size(), -1);
  for (std::size_t v = 0; v < restrained.size(); ++v) {
    if (restrained[v]) continue;
    numbering.place[v] = static_cast<int>(numbering.variables.size());
    numbering.variables.push_back(static_cast<int>(v));
  }
  return numbering;
}

// 1/√|a_ii|, or from the largest entry of the column when the diagonal is 0, so that pivots
// and residuals compare alike whatever the units of each variable.
Eigen::VectorXd equationScales(const SparseMatrix& matrix) {
  // A column without a usable size keeps the scale 1, so an empty column stays zero and is left
  // for the factorization to report.
  Eigen::VectorXd scales = Eigen::VectorXd::Ones(matrix.cols());
  for (int j = 0; j < matrix.outerSize(); ++j) {
    double diagonal = 0.0;
    double largest = 0.0;
    for (SparseMatrix::InnerIterator it(matrix, j); it; ++it) {
      if (it.row() == j) diagonal = std::abs(it.value());
      largest = std::max(largest, std::abs(it.value()));
    }
    // A diagonal of 4 gives the scale 0.5, and scaling rows and columns turns it into 4·0.5·0.5 =
    // 1. With a zero diagonal and a largest entry of 100 the scale is 0.1.
    const double size = diagonal > 0.0 ? diagonal : largest;
    if (size > 0.0 && std::isfinite(size)) scales(j) = 1.0 / std::sqrt(size);
  }
  return scales;
}

// The column (in the factor's order) whose pivot SparseLU found to be zero: the number closes
// its message "… ZERO COLUMN AT n", counted from 1.
std::optional<int> failedColumn(const std::string& message) {
  // The text after the last blank must be a whole number of at least 1: "… AT 7" gives 6. Any
  // other ending gives nothing, and the caller then falls back to column 0.
  const std::size_t at = message.rfind(' ');
  if (at == std::string::npos) return std::nullopt;
  int column = 0;
  const char* first = message.data() + at + 1;
  const char* last = message.data() + message.size();
  const auto [end, error] = std::from_chars(first, last, column);
  if (error != std::errc{} || end != last || column < 1) return std::nullopt;
  return column - 1;
}

// The diagonal of U, in the factor's column order (the diagonal blocks live with L).
Eigen::VectorXd pivots(const LU& lu) {
  // m_mapL is a member of Eigen's own return type, not part of its documented interface, so check
  // this line when Eigen is changed.
  const auto& factor = lu.matrixL().m_mapL;
  using Supernodal = std::remove_cvref_t<decltype(factor)>;
  // A column in which no diagonal entry is found keeps the value 0 and so counts as a zero pivot.
  Eigen::VectorXd values = Eigen::VectorXd::Zero(lu.cols());
  for (int j = 0; j < lu.cols(); ++j) {
    for (typename Supernodal::InnerIterator it(factor, j); it; ++it) {
      if (it.index() == j) {
        values(j) = it.value();
        break;
      }
    }
  }
  return values;
}

// The free variable of a column of the factor.
int originalColumn(const LU& lu, int factorColumn) {
  // indices()(i) holds the new position of column i, so the inverse has to be searched. With {2,
  // 0, 1}, factor column 0 belongs to free variable 1.
  const auto& order = lu.colsPermutation().indices();
  for (int i = 0; i < order.size(); ++i) {
    if (order(i) == factorColumn) return i;
  }
  return factorColumn;
}

double largestEntry(const SparseMatrix& matrix) {
  double largest = 0.0;
  for (int j = 0; j < matrix.outerSize(); ++j) {
    for (SparseMatrix::InnerIterator it(matrix, j); it; ++it) {
      largest = std::max(largest, std::abs(it.value()));
    }
  }
  return largest;
}

// The largest sum of absolute values in a row. The matrix is stored by columns, so the sums grow
// side by side; the empty case is caught because maxCoeff needs at least one entry.
double rowSumNorm(const SparseMatrix& matrix) {
  Eigen::VectorXd sums = Eigen::VectorXd::Zero(matrix.rows());
  for (int j = 0; j < matrix.outerSize(); ++j) {
    for (SparseMatrix::InnerIterator it(matrix, j); it; ++it) sums(it.row()) += std::abs(it.value());
  }
  return sums.size() == 0 ? 0.0 : sums.maxCoeff();
}

// The failing variable is a place among the free ones, not a model number; solve() translates it.
// `values` is already scaled back, and is empty after a failure.
struct FreeSolution {
  std::optional<std::pair<int, double>> failure;  // free variable, scaled pivot
  Eigen::VectorXd values;
};

// Solves the scaled free equations and applies the singularity tests.
FreeSolution solveFree(const SparseMatrix& matrix, const Eigen::VectorXd& rhs) {
  const Eigen::VectorXd scales = equationScales(matrix);
  // With S the diagonal of scales, the system solved is (S·K·S)·y = S·f, and the displacements are
  // u = S·y. The last return must therefore multiply by the scales again.
  const SparseMatrix scaled = scales.asDiagonal() * matrix * scales.asDiagonal();
  const Eigen::VectorXd scaledRhs = scales.asDiagonal() * rhs;
  LU lu;
  lu.analyzePattern(scaled);
  lu.factorize(scaled);
  if (lu.info() != Eigen::Success) {
    const int column = failedColumn(lu.lastErrorMessage()).value_or(0);
    return {std::pair{originalColumn(lu, column), 0.0}, {}};
  }
  const Eigen::VectorXd diagonal = pivots(lu);
  Eigen::Index smallest = 0;
  const double smallestPivot = diagonal.cwiseAbs().minCoeff(&smallest);
  const double reference = largestEntry(scaled);
  const auto failure = std::pair{originalColumn(lu, static_cast<int>(smallest)),
                                 diagonal(smallest)};
  // Written as a negated "greater than" so that a pivot that is not a number fails too. With a
  // largest entry of 1, a pivot of 5e-12 fails and one of 2e-11 passes. At least one free variable
  // is needed for minCoeff, which solve() ensures.
  if (!(smallestPivot > PlateSolver::kPivotLimit * reference)) return {failure, {}};
  const Eigen::VectorXd scaledSolution = lu.solve(scaledRhs);
  const double residual = (scaled * scaledSolution - scaledRhs).lpNorm<Eigen::Infinity>();
  const double size = rowSumNorm(scaled) * scaledSolution.lpNorm<Eigen::Infinity>() +
                      scaledRhs.lpNorm<Eigen::Infinity>();
  // The residual is measured against the size of the terms it comes from. The comparison admits
  // equality because an unloaded plate gives 0 on both sides and is a valid solution. The residual
  // points to no variable, so the one with the smallest pivot is named.
  if (!scaledSolution.allFinite() || !(residual <= PlateSolver::kResidualLimit * size)) {
    return {failure, {}};
  }
  return {std::nullopt, scales.asDiagonal() * scaledSolution};
}

}  // namespace

// Variables start free, with zero load and a zero prescribed value; solve() relies on these zeros
// when it multiplies the matrix by `prescribed_`.
PlateSolver::PlateSolver(int nodeCount, int dofsPerNode)
    : nodeCount_(nodeCount),
      dofsPerNode_(dofsPerNode),
      load_(Eigen::VectorXd::Zero(nodeCount * dofsPerNode)),
      restrained_(static_cast<std::size_t>(nodeCount * dofsPerNode), false),
      prescribed_(Eigen::VectorXd::Zero(nodeCount * dofsPerNode)) {}

// With 6 degrees of freedom per node, node 3 and dof 2 give index 13; variable(13) leads back to
// node 3, dof 2, number 14.
int PlateSolver::index(int node, int dof) const { return (node - 1) * dofsPerNode_ + dof - 1; }

PlateVariable PlateSolver::variable(int index) const {
  return {index / dofsPerNode_ + 1, index % dofsPerNode_ + 1, index + 1};
}

void PlateSolver::addElement(std::span<const int> nodes, const Eigen::MatrixXd& stiffness,
                             const Eigen::VectorXd& load) {
  const int size = static_cast<int>(nodes.size()) * dofsPerNode_;
  std::vector<int> rows(static_cast<std::size_t>(size));
  // Row k of the element belongs to its node k / dofsPerNode_: with 6 per node, k = 8 is the third
  // degree of freedom of the second node.
  for (int k = 0; k < size; ++k) rows[k] = index(nodes[k / dofsPerNode_], k % dofsPerNode_ + 1);
  for (int j = 0; j < size; ++j) {
    load_(rows[j]) += load(j);
    for (int i = 0; i < size; ++i) {
      // Contributions of elements sharing a node stay separate triplets here and are summed by
      // setFromTriplets. Zeros are left out to keep the pattern sparse; row and column must not be
      // swapped, since the matrix may be unsymmetric.
      if (stiffness(i, j) != 0.0) entries_.emplace_back(rows[i], rows[j], stiffness(i, j));
    }
  }
}

void PlateSolver::addLoad(int node, int dof, double value) { load_(index(node, dof)) += value; }

// A second call for the same variable replaces the value, whereas addLoad adds up.
void PlateSolver::prescribe(int node, int dof, double value) {
  restrained_[index(node, dof)] = true;
  prescribed_(index(node, dof)) = value;
}

PlateSolution PlateSolver::solve() const {
  const int n = variableCount();
  SparseMatrix matrix(n, n);
  matrix.setFromTriplets(entries_.begin(), entries_.end());
  const FreeNumbering numbering = freeNumbering(restrained_);
  const int free = static_cast<int>(numbering.variables.size());

  // Starts with the prescribed values and fills in the free ones below. If nothing is free, the
  // solve is skipped and the reactions are still formed.
  Eigen::VectorXd displacement = prescribed_;
  if (free > 0) {
    // K_ff·u_f = f_f − K_fr·u_r
    const Eigen::VectorXd known = matrix * prescribed_;
    std::vector<Eigen::Triplet<double>> freeEntries;
    for (int j = 0; j < matrix.outerSize(); ++j) {
      for (SparseMatrix::InnerIterator it(matrix, j); it; ++it) {
        const int row = numbering.place[it.row()];
        const int column = numbering.place[j];
        // Restrained rows are left out because they yield the reactions, and restrained columns
        // because their effect is already in `known`.
        if (row >= 0 && column >= 0) freeEntries.emplace_back(row, column, it.value());
      }
    }
    SparseMatrix freeMatrix(free, free);
    freeMatrix.setFromTriplets(freeEntries.begin(), freeEntries.end());
    Eigen::VectorXd rhs(free);
    for (int k = 0; k < free; ++k) {
      const int v = numbering.variables[k];
      // A support moved by 0.01 and tied to this row by a stiffness of 500 takes 5 off the
      // right-hand side.
      rhs(k) = load_(v) - known(v);
    }
    const FreeSolution solution = solveFree(freeMatrix, rhs);
    if (solution.failure) {
      const auto [place, value] = *solution.failure;
      return {ZeroPivot{variable(numbering.variables[place]), value}, {}, {}};
    }
    for (int k = 0; k < free; ++k) displacement(numbering.variables[k]) = solution.values(k);
  }
  // Uses the full matrix and the full load, so a load applied directly at a support enters its
  // reaction. At free variables the difference is mere rounding and is reported as 0.
  const Eigen::VectorXd unbalance = matrix * displacement - load_;
  Eigen::VectorXd reaction = Eigen::VectorXd::Zero(n);
  for (int v = 0; v < n; ++v) {
    if (restrained_[v]) reaction(v) = unbalance(v);
  }
  return {std::nullopt, displacement, reaction};
}

// For elements {1,2}, {2,3}, {1,3} and 6 degrees of freedom, node 1 stays active until the third
// element, so the second sees three nodes and the result is 18.
int maximumFrontWidth(std::span<const std::vector<int>> elementNodes, int dofsPerNode) {
  std::vector<std::size_t> first;
  std::vector<std::size_t> last;
  for (std::size_t e = 0; e < elementNodes.size(); ++e) {
    for (const int node : elementNodes[e]) {
      if (node < 1) continue;
      const auto n = static_cast<std::size_t>(node);
      if (n >= last.size()) {
        // A node number that no element uses keeps the element count as its first element, which
        // lies past the last one, so gaps in the numbering add nothing to the front.
        first.resize(n + 1, elementNodes.size());
        last.resize(n + 1, 0);
      }
      first[n] = std::min(first[n], e);
      last[n] = std::max(last[n], e);
    }
  }
  int largest = 0;
  for (std::size_t e = 0; e < elementNodes.size(); ++e) {
    int active = 0;
    for (std::size_t n = 0; n < last.size(); ++n) {
      // A node still counts in its last element, because its variables can be eliminated only
      // after that element is assembled.
      if (first[n] <= e && last[n] >= e) ++active;
    }
    largest = std::max(largest, active * dofsPerNode);
  }
  return largest;
}

std::vector<std::string> zeroPivotMessage(const ZeroPivot& pivot) {
  static constexpr const char* kDofNames[] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
  LineBuilder first;
  PUTTEXT(first, " NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.");
  PUTINT(first, 6, pivot.variable.number);
  PUTTEXT(first, " OF VALUE");
  PUTSCIENTIFIC(first, 13, 5, pivot.value);
  LineBuilder second;
  PUTTEXT(second, "     NODE");
  PUTINT(second, 6, pivot.variable.node);
  PUTTEXT(second, "  DEGREE OF FREEDOM");
  PUTINT(second, 2, pivot.variable.dof);
  const int dof = pivot.variable.dof;
  // Guards the name table; a degree of freedom beyond 6 is printed by its number alone.
  if (dof >= 1 && dof <= 6) {
    PUTTEXT(second, " ");
    PUTTEXT(second, kDofNames[dof - 1]);
  }
  return {first.take(), second.take()};
}

}  // namespace pilecap::plate
