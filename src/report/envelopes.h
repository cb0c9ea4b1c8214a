// Envelopes over the load cases, or over the combinations: the cap's extremes folded after
// each analysis's cap tables, and ENVEWR for kinds 1 and 2, which prints them with the pile
// envelopes that the final passes folded.
#pragma once

#include <span>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "pile/pile_results.h"
#include "report/cap_results.h"

namespace pilecap {

// Envelope kind 1 covers the load cases, kind 2 the load combinations.
enum class EnvelopeKind { LoadCases = 1, Combinations = 2 };
// Envelope number 1 is the minimum envelope, 2 the maximum envelope.
enum class EnvelopeNumber { Minimum = 1, Maximum = 2 };

// A plane analysis keeps its three components in the space slots X, Y and about Z, the
// others 0.
struct CapEnvelopeSet {
  DofVector<6> load{};          // equivalent load at the origin
  DofVector<6> displacement{};  // cap displacement at the origin
};

// Zero after a reset, as a set with no analysed case prints it.
struct CapEnvelopes {
  CapEnvelopeSet minimum;
  CapEnvelopeSet maximum;
};

// Folds one analysis in: with the counter at 1 both sets become its values; afterwards each
// component on its own takes a strictly smaller (minimum) or larger (maximum) signed value.
void foldCapEnvelopes(CapEnvelopes& envelopes, const DofVector<6>& load,
                      const DofVector<6>& displacement, int envelopeCounter);
// The same for a plane analysis's (X, Y, about Z).
void foldPlaneCapEnvelopes(CapEnvelopes& envelopes, const DofVector<3>& load,
                           const DofVector<3>& displacement, int envelopeCounter);

// ENVEWR for an envelope: the headers, the cap tables of the set, the Table M titles, then
// the per-pile output and the tables of all piles from each pile's envelope set, with the
// envelope's print options and columns. `piles` holds every pile's results, in pile order;
// `current` are the controls of the last analysis.
void ENVEWR(RunContext& context, const ProblemStore& store, EnvelopeKind kind,
            EnvelopeNumber number, const CapEnvelopes& cap, std::span<const PileResults> piles,
            const AnalysisControls& current);
// ENVEWR2D for an envelope: the same with the plane cap blocks and pile tables.
void ENVEWR2D(RunContext& context, const ProblemStore& store, EnvelopeKind kind,
              EnvelopeNumber number, const CapEnvelopes& cap, std::span<const PileResults> piles,
              const AnalysisControls& current);

}  // namespace pilecap
