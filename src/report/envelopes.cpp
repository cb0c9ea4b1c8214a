/*
 * Keeps the running minimum and maximum of the cap's load and displacement over a series of
 * analyses, and prints one of the two sets together with the pile envelopes. Each component is
 * folded on its own, so a printed set may mix values from different analyses. Plane results are
 * widened to six components and share the space fold. For printing, the space and plane entry
 * points both lead to printEnvelope, where the analysis type selects the cap blocks and pile
 * tables.
 */
#include "report/envelopes.h"

#include <string_view>

#include "format/line_helpers.h"
#include "report/pile_tables.h"

namespace pilecap {
namespace {

constexpr int kHeaderIndent = 5;
constexpr int kHeaderGap = 3;            // empty lines before the header
constexpr int kEnvelopeNumberWidth = 1;  // one digit
constexpr int kStatusNameIndent = 6;

struct EnvelopeTexts {
  std::string_view label;  // "LOAD CASE ENV : "
  std::string_view name;   // "CASE NAME     : "
};

constexpr EnvelopeTexts kCaseEnvelope = {"LOAD CASE ENV : ", "CASE NAME     : "};
constexpr EnvelopeTexts kCombinationEnvelope = {"LOAD COMB. ENV : ", "COMB. NAME     : "};

std::string_view envelopeName(EnvelopeNumber number) {
  return number == EnvelopeNumber::Minimum ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
}

// An indent of 0 writes no blanks, which starts the label in the first column of the output report
// and the status file.
void labelLine(ReportStream& out, int indent, std::string_view label, EnvelopeNumber number) {
  if (indent > 0) PUTBLANKS(out, indent);
  out.put(label);
  PUTINT(out, kEnvelopeNumberWidth, static_cast<int>(number));
  ENDLINE(out);
}

// The files get different amounts of heading: results and summary the label and the name after
// empty lines, the output report the label alone, and the status file the label, the name and an
// outcome line.
void writeHeaders(RunContext& context, const EnvelopeTexts& texts, EnvelopeNumber number) {
  RunFiles& files = context.files;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = files[id];
    for (int i = 0; i < kHeaderGap; ++i) out.writeEmptyLine();
    labelLine(out, kHeaderIndent, texts.label, number);
    PUTBLANKS(out, kHeaderIndent);
    out.put(texts.name);
    out.put(envelopeName(number));
    ENDLINE(out);
  }
  labelLine(files[StreamId::OutputReport], 0, texts.label, number);
  ReportStream& status = files[StreamId::Status];
  labelLine(status, 0, texts.label, number);
  PUTLINE(status, kStatusNameIndent, envelopeName(number));
  status.writeLine("    1 CALCULATED AND PRINTED");  // as the other outcome lines
}

// `first` overrides the comparison because the sets start at zero: a first value of 12 would
// otherwise leave the minimum at 0, which no analysis gave.
void foldMinimum(DofVector<6>& minimum, const DofVector<6>& value, bool first) {
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (first || value[k] < minimum[k]) minimum[k] = value[k];
  }
}

// Values compare with their sign, not by size: after -8 and -3 the maximum is -3 and the minimum
// -8.
void foldMaximum(DofVector<6>& maximum, const DofVector<6>& value, bool first) {
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (first || value[k] > maximum[k]) maximum[k] = value[k];
  }
}

// ENVEWR and ENVEWR2D: the same steps, the cap blocks and pile tables of `analysis`.
void printEnvelope(RunContext& context, const ProblemStore& store, AnalysisType analysis,
                   EnvelopeKind kind, EnvelopeNumber number, const CapEnvelopes& cap,
                   std::span<const PileResults> piles, const AnalysisControls& current) {
  const bool combinations = kind == EnvelopeKind::Combinations;
  const bool minimum = number == EnvelopeNumber::Minimum;
  const CapEnvelopeSet& set = minimum ? cap.minimum : cap.maximum;
  // The calls from here on run in the order of the printed blocks, so moving one moves its block
  // in the files.
  writeHeaders(context, combinations ? kCombinationEnvelope : kCaseEnvelope, number);
  printEnvelopeCapTables(context, store, set.load, set.displacement, analysis);
  writePileTableTitles(context);
  writeOutputReportCap(context.files[StreamId::OutputReport], set.load, set.displacement, analysis);
  const PileTableOptions options = envelopeTableOptions(
      store, current, combinations, minimum ? ResultSet::Minimum : ResultSet::Maximum);
  // These are the four-argument overloads for the pile tables, not the envelope functions at the
  // end of the file, so nothing recurses. `options` carries the choice of the minimum or maximum
  // set to them.
  if (analysis == AnalysisType::Plane) {
    ENVEWR2D(context, store, piles, options);
  } else {
    ENVEWR(context, store, piles, options);
  }
}

}  // namespace

// The caller owns the counter and must restart it at 1 for each new series; that call overwrites
// whatever the sets held before. All four vectors take the same flag and so start together.
void foldCapEnvelopes(CapEnvelopes& envelopes, const DofVector<6>& load,
                      const DofVector<6>& displacement, int envelopeCounter) {
  const bool first = envelopeCounter == 1;
  foldMinimum(envelopes.minimum.load, load, first);
  foldMinimum(envelopes.minimum.displacement, displacement, first);
  foldMaximum(envelopes.maximum.load, load, first);
  foldMaximum(envelopes.maximum.displacement, displacement, first);
}

void foldPlaneCapEnvelopes(CapEnvelopes& envelopes, const DofVector<3>& load,
                           const DofVector<3>& displacement, int envelopeCounter) {
  foldCapEnvelopes(envelopes, spaceComponents(load), spaceComponents(displacement),
                   envelopeCounter);
}

void ENVEWR(RunContext& context, const ProblemStore& store, EnvelopeKind kind,
            EnvelopeNumber number, const CapEnvelopes& cap, std::span<const PileResults> piles,
            const AnalysisControls& current) {
  printEnvelope(context, store, AnalysisType::Space, kind, number, cap, piles, current);
}

void ENVEWR2D(RunContext& context, const ProblemStore& store, EnvelopeKind kind,
              EnvelopeNumber number, const CapEnvelopes& cap, std::span<const PileResults> piles,
              const AnalysisControls& current) {
  printEnvelope(context, store, AnalysisType::Plane, kind, number, cap, piles, current);
}

}  // namespace pilecap
