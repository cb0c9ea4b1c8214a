// How one pile row meets its soil: node geometry, section diameters, p-y curve set and
// reduction factors, taken from the problem store once so that the lateral solver, the
// printed curves and the curve data file set a pile up the same way.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "input/problem_store.h"
#include "soil/pile_geometry.h"
#include "soil/py_factors.h"
#include "soil/py_walk.h"

namespace pilecap {

struct PyPileSetup {
  int row = 0;  // pile row, from 1
  PileGeometry geometry;
  std::function<double(double)> diameter;  // section width at a distance along the pile
  std::span<const PyCurve> userCurves;     // the row's p-y curve set, empty without one
  const ReductionFactorSet* depthFactors = nullptr;
};

// True when the row takes its moduli from its own p-y curve set rather than the soil layers.
bool usesAssignedPyCurveSet(const ProblemStore& store, const PileRow& row);

// The section width at `along` from the head; the last section reaches 1.2 × the pile length,
// and a width below 1e-5 takes the last section's.
double sectionWidthAt(const std::vector<SectionStiffness>& sections, double pileLength,
                      double along);

PyLoading currentPyLoading(const AnalysisControls& controls);

// `row` numbered from 1. The geometry carries PILGEO's status when the pile reaches below the
// profile.
PyPileSetup makePyPileSetup(const ProblemStore& store, int row);

// The walk inputs of the row under `loading`; `setup` and `store` outlive them.
PyWalkInputs pyWalkInputs(const ProblemStore& store, const PyPileSetup& setup,
                          const PyLoading& loading, const PyFactors& multipliers,
                          std::span<const double> y);

}  // namespace pilecap
