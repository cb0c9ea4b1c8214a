// Pile cross sections: their section of the input data file, the numbering of the
// moment-curvature sets of nonlinear sections, their echo, and the per-property section
// stiffness table that the lateral analysis reads.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Reads the cross-section section, heading included, into store.crossSections (values
// in the units of the file). A count over its capacity ends the run with code 43 (44
// when negative); a behaviour, elastic shape, nonlinear type or layout code outside its
// values ends it with code 44. On any failure the reading stops; test reader.ok().
void readCrossSections(RecordReader& reader, RunContext& context, ProblemStore& store);

// Numbers the moment-curvature sets of the nonlinear sections whose curves the front end
// generates (types 1-9), after the user sets: one set each in a plane analysis, a pair
// (about z, then about y) in a space analysis. Type-10 sections keep the numbers read.
void assignMomentCurvatureSets(ProblemStore& store);

// Writes "* PILE CROSS SECTIONS *" and "* PILE CROSS SECTIONS PROPERTIES *" into the
// echo file, values in print units. Runs after the unit conversion.
void echoCrossSections(RunContext& context, const ProblemStore& store);

// Fills store.sectionStiffness: per pile property and section along it, the depth range
// and the stiffness values at the section's top and bottom, taken from its cross
// section. Runs after the unit conversion and the set numbering. A section whose cross
// section does not exist, or whose bending stiffness is not positive at its top or
// bottom, ends the run with code 44.
void buildSectionStiffness(RunContext& context, ProblemStore& store);

}  // namespace pilecap
