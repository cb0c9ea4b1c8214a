/*
 * Builds the node loads of the pile rows for one load case or combination, plus the axial force
 * that global loads leave at the pile heads. DISTCASE and DISTCOMB start from the zeroed tables of
 * DISTCLEAR and pass them to DISTAPPLY, which only adds, so several cases can accumulate in one
 * set of tables. DISTAPPLY expands each load into pile rows, skips rows without usable nodes, and
 * applyToRow samples the load sets node by node through distributedLoadAt. The store is only read;
 * results live in the caller's tables.
 */
#include "input/distributed_load_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pilecap {

namespace {

// Any other axis code is treated as local, so its load goes to the node tables without rotation.
constexpr int kGlobalAxis = 1;
// A node this close to the first or last depth of a set takes that point's intensity.
constexpr double kSetEndTolerance = 1.0e-8;

// The rows a distributed load selects, lowest first. A negative increment selects none:
// counting down from the lowest row to the highest never starts.
std::vector<int> loadedRows(const DistributedLoad& load) {
  const int first = load.firstRow;
  // A last row of 0 stands for the first row alone. The ends may come in either order: 5 to 2 is
  // walked as 2 to 5.
  const int last = load.lastRow == 0 ? first : load.lastRow;
  const int low = std::min(first, last);
  const int high = std::max(first, last);
  int step = load.rowIncrement;
  // Without an increment only the two ends are loaded: rows 2 and 6 give a step of 4. Equal ends
  // need the step of 1, since a step of 0 would never leave the loop.
  if (step == 0) step = low == high ? 1 : high - low;
  std::vector<int> rows;
  // A range that starts below row 1 is dropped whole, not trimmed to its valid part.
  if (low < 1 || step < 0) return rows;
  for (int row = low; row <= high; row += step) rows.push_back(row);
  return rows;
}

// Intensities of the Y and Z sets at one node, times their factors and the case factor.
struct NodeIntensity {
  double y = 0.0;
  double z = 0.0;
};

NodeIntensity intensityAt(const ProblemStore& store, const DistributedLoad& load, double factor,
                          double x) {
  // A direction without a set contributes 0 here, because distributedLoadAt returns 0 for set
  // numbers below 1.
  return {distributedLoadAt(store, load.setY, x) * load.factorY * factor,
          distributedLoadAt(store, load.setZ, x) * load.factorZ * factor};
}

// A global load (no vertical component) resolved onto the local axes with the rotation of
// the pile transform; its axial part integrates by trapezoids into the head axial load.
void addSpaceGlobal(const PileRow& pile, const NodeIntensity& q, RowDistributedLoad& row,
                    std::size_t node) {
  const double sinAlpha = std::sin(pile.alpha);
  const double cosAlpha = std::cos(pile.alpha);
  // w1 is the part across the pile within its vertical plane, w2 the horizontal part across that
  // plane; theta then turns both about the pile axis. With alpha and theta 0 and beta 90 degrees,
  // y and z pass through unchanged.
  const double w1 = (q.y * cosAlpha + q.z * sinAlpha) * std::sin(pile.beta);
  const double w2 = q.z * cosAlpha - q.y * sinAlpha;
  row.loadY[node] += w1 * std::cos(pile.theta) + w2 * std::sin(pile.theta);
  row.loadZ[node] += w2 * std::cos(pile.theta) - w1 * std::sin(pile.theta);
}

double spaceAxialIncrement(const PileRow& pile, const NodeIntensity& previous,
                           const NodeIntensity& q, double h) {
  // With alpha 0, beta 60 degrees, y going from 2 to 4 and h = 0.5, the interval adds 6 * 0.5 *
  // 0.5 / 2 = 0.75.
  return ((previous.y + q.y) * std::cos(pile.alpha) + (previous.z + q.z) * std::sin(pile.alpha)) *
         std::cos(pile.beta) * h / 2.0;
}

double planeAxialIncrement(const PileRow& pile, const NodeIntensity& previous,
                           const NodeIntensity& q, double h) {
  return (previous.y + q.y) * std::sin(pile.batterAngle) * h / 2.0;
}

void applyToRow(const ProblemStore& store, const LoadCase& loadCase, const DistributedLoad& load,
                double factor, const PileRow& pile, DistributedLoadTables& tables,
                RowDistributedLoad& row) {
  // hasNodes must have accepted the row first: it guarantees this index and a divisor n of at
  // least 1.
  const PileProperty& property = store.pileProperties[static_cast<std::size_t>(pile.property - 1)];
  const int n = property.increments;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  const bool global = load.axis == kGlobalAxis;
  const bool axialAtHead = global && loadCase.globalAxialAtHead == 1;
  const double h = property.length / n;
  // Assigned, not added: each load on the row gives the same count, and an unloaded row keeps 0.
  row.nodeCount = n + 1;
  NodeIntensity previous;
  for (int k = 1; k <= n + 1; ++k) {
    const std::size_t node = static_cast<std::size_t>(k - 1);
    const double x = (k - 1) * h;
    row.nodeDepth[node] = x;
    const NodeIntensity q = intensityAt(store, load, factor, x);
    if (!global) {
      row.loadY[node] += q.y;
      row.loadZ[node] += q.z;
    } else if (plane) {
      row.loadY[node] += q.y * std::cos(pile.batterAngle);
    } else {
      addSpaceGlobal(pile, q, row, node);
    }
    // The first node has no interval behind it, so n + 1 nodes give n increments. The flag is what
    // lets AXIALHEAD skip tables without axial load.
    if (axialAtHead && k > 1) {
      tables.globalAxial = 1;
      row.headAxialLoad += plane ? planeAxialIncrement(pile, previous, q, h)
                                 : spaceAxialIncrement(pile, previous, q, h);
    }
    previous = q;
  }
}

bool hasNodes(const ProblemStore& store, const PileRow& pile) {
  if (pile.property < 1 || static_cast<std::size_t>(pile.property) > store.pileProperties.size()) {
    return false;
  }
  const int n = store.pileProperties[static_cast<std::size_t>(pile.property - 1)].increments;
  // Strictly below the capacity, because n increments need n + 1 nodes.
  return n >= 1 && n < capacity::kNodesPerPileRow;
}

}  // namespace

double distributedLoadAt(const ProblemStore& store, int set, double x) {
  if (set < 1 || static_cast<std::size_t>(set) > store.distributedLoadSets.size()) return 0.0;
  const std::vector<CurvePoint>& points =
      store.distributedLoadSets[static_cast<std::size_t>(set - 1)].curve.points;
  if (points.size() < 2) return 0.0;
  const CurvePoint& first = points.front();
  const CurvePoint& last = points.back();
  // The ends are tested before the range, so a node at 10.000000001 still takes the intensity of a
  // last depth of 10 instead of 0.
  if (std::fabs(x - first.x) < kSetEndTolerance) return first.y;
  if (std::fabs(x - last.x) < kSetEndTolerance) return last.y;
  if (x < first.x || x > last.x) return 0.0;
  for (std::size_t j = 1; j < points.size(); ++j) {
    // The strict comparison keeps b.x above a.x, so the division is defined. At a repeated depth
    // the later point wins: (0,1), (2,1), (2,5), (4,5) gives 5 at x = 2.
    if (points[j].x > x) {
      const CurvePoint& a = points[j - 1];
      const CurvePoint& b = points[j];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return 0.0;  // depths not increasing: no interval holds x
}

DistributedLoadTables DISTCLEAR(const ProblemStore& store) {
  DistributedLoadTables tables;
  tables.rows.resize(store.pileRows.size());
  return tables;
}

DistributedLoadTables DISTCASE(const ProblemStore& store, const LoadCase& loadCase) {
  DistributedLoadTables tables = DISTCLEAR(store);
  DISTAPPLY(store, loadCase, loadCase.scaleFactor, tables);
  return tables;
}

DistributedLoadTables DISTCOMB(const ProblemStore& store, const LoadCombination& combination) {
  DistributedLoadTables tables = DISTCLEAR(store);
  for (const CombinationTerm& term : combination.terms) {
    if (term.loadCase < 1 || static_cast<std::size_t>(term.loadCase) > store.loadCases.size()) {
      continue;
    }
    const LoadCase& loadCase = store.loadCases[static_cast<std::size_t>(term.loadCase - 1)];
    // A scale factor of 1.5 and a combination factor of 0.8 load the tables with 1.2 times the
    // case.
    DISTAPPLY(store, loadCase, loadCase.scaleFactor * term.factor, tables);
  }
  return tables;
}

void DISTAPPLY(const ProblemStore& store, const LoadCase& loadCase, double factor,
               DistributedLoadTables& tables) {
  const int rowCount = std::min({store.pileCount, static_cast<int>(tables.rows.size()),
                                 static_cast<int>(store.pileRows.size())});
  for (const DistributedLoad& load : loadCase.distributedLoads) {
    for (const int u : loadedRows(load)) {
      // The rows ascend, so all later ones are out of range too.
      if (u > rowCount) break;
      const std::size_t index = static_cast<std::size_t>(u - 1);
      const PileRow& pile = store.pileRows[index];
      if (!hasNodes(store, pile)) continue;
      applyToRow(store, loadCase, load, factor, pile, tables, tables.rows[index]);
    }
  }
}

}  // namespace pilecap
