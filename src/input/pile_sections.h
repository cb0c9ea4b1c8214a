// The pile arrangement and the pile properties: their sections of the input data file,
// their echo (Tables D and E) and the per-row table that the analysis reads.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Reads the arrangement, heading included, into store.pileGroups in the plane form
// (analysis type 2) or the space form (3). Values stay in the units of the file and angles
// in degrees. A count over its capacity ends the run with code 43; no rows, a head
// connection outside 1-3 or a plane row of no piles end it with code 44. On any failure
// the reading stops; test reader.ok().
void readPileArrangement(RecordReader& reader, RunContext& context, ProblemStore& store);

// Reads the pile properties, heading included, with their sections along the pile into
// store.pileProperties. A count over its capacity ends the run with code 43; increments
// outside 1-100, a length not above 0, a pile type other than 1 or 2, or a section whose
// depth to is not below its depth from end it with code 44. Sections that leave part of
// the pile uncovered are only warned of in the runtime file. Cross-section numbers are
// kept as read.
void readPileProperties(RecordReader& reader, RunContext& context, ProblemStore& store);

// Fills store.pileRows (the arrangement rows in run order, angles in radians, then the cap
// row) and store.pileCount. Runs after the unit conversion: the cap row takes the cap
// thickness and the soil layers in internal units.
void buildPileRows(ProblemStore& store);

// Table D: the arrangement and its geometry, in print units.
void echoPileArrangement(RunContext& context, const ProblemStore& store);

// Table E and "* PILE SECTIONS *", in print units.
void echoPileProperties(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
