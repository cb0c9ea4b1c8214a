// The plate's global equations: element matrices assembled in element order into one sparse,
// unsymmetric matrix (the pile-head stiffness of the coupled plate is not symmetric) and solved
// by Eigen's SparseLU with prescribed values; reactions are K·u − f at the restrained rows.
//
// The frontal solution this replaces eliminated each variable after the last element holding
// it; its largest front is still reported, computed from the element order alone. A zero pivot
// there ended the analysis; here an exactly or nearly singular system gets the same diagnosis:
// the factorization of the diagonally scaled free equations must succeed, every scaled pivot
// must reach `kPivotLimit` of the largest, the scaled residual must stay below `kResidualLimit`
// and the solution must be finite. The variable named is the one whose pivot failed (or the
// smallest pivot), in the model's numbering: node and degree of freedom.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <Eigen/SparseCore>

namespace pilecap::plate {

// Variable number v = (node − 1)·dofsPerNode + dof, nodes and dofs counted from 1.
struct PlateVariable {
  int node = 0;
  int dof = 0;
  int number = 0;
};

struct ZeroPivot {
  PlateVariable variable;
  double value = 0.0;  // the pivot (scaled), 0 for an exact zero
};

struct PlateSolution {
  std::optional<ZeroPivot> zeroPivot;  // set: no displacements are given
  Eigen::VectorXd displacement;        // every variable, prescribed ones at their values
  Eigen::VectorXd reaction;            // K·u − f at restrained variables, 0 elsewhere
  bool solved() const { return !zeroPivot.has_value(); }
};

class PlateSolver {
 public:
  static constexpr double kPivotLimit = 1.0e-11;
  static constexpr double kResidualLimit = 1.0e-9;

  PlateSolver(int nodeCount, int dofsPerNode);

  // `nodes` in the model's numbering; `stiffness` and `load` ordered node by node, each node's
  // dofs in turn (size nodes·dofsPerNode).
  void addElement(std::span<const int> nodes, const Eigen::MatrixXd& stiffness,
                  const Eigen::VectorXd& load);
  void addLoad(int node, int dof, double value);
  void prescribe(int node, int dof, double value);

  int variableCount() const { return nodeCount_ * dofsPerNode_; }
  PlateVariable variable(int index) const;
  PlateSolution solve() const;

 private:
  int index(int node, int dof) const;

  int nodeCount_;
  int dofsPerNode_;
  std::vector<Eigen::Triplet<double>> entries_;
  Eigen::VectorXd load_;
  std::vector<bool> restrained_;
  Eigen::VectorXd prescribed_;
};

// The largest front of the frontal elimination in this element order: the variables of every
// node that has appeared and whose last element is not yet passed, counted after each element.
int maximumFrontWidth(std::span<const std::vector<int>> elementNodes, int dofsPerNode);

// "NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. …" with the node and degree of freedom.
std::vector<std::string> zeroPivotMessage(const ZeroPivot& pivot);

}  // namespace pilecap::plate
