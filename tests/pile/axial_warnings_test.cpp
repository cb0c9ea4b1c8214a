/*
 * Compares the text of the response warnings, character by character, with blocks written out by
 * hand, and checks the counts returned with them. The fixture's helper writes a list to the
 * warnings file and reads it back; the per-pile writer is tested on the same constants, so both
 * must produce the same blocks. FailureCounts is then tested alone, without a file. Its three
 * numbers stand in the order bearing, pull-out, torsion.
 */
#include "pile/axial_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::RunDirectory;

ResponseWarning warningOf(FailureKind kind, std::string_view message, int group, double value,
                          double limit, double force) {
  return ResponseWarning{kind, message, group, value, limit, force};
}

const ResponseWarning kBearing =
    warningOf(FailureKind::Bearing, "APPARENT FAILURE IN BEARING    ,", 7, 1.5, 1.0, 0.0);
const ResponseWarning kPullOut =
    warningOf(FailureKind::PullOut, "MAXIMUM LOAD REACHED IN PULLOUT  ", 123, -0.7, -0.5, -100.0);
const ResponseWarning kTorsion =
    warningOf(FailureKind::Torsion, "MAXIMUM MOMENT REACHED IN TORSION ", 12, 0.025, 0.02, 300.0);

// Five blanks, the banner, the message with its trailing blanks, two blanks, the group in
// five columns; then twenty blanks and the values in E12.4.
const std::string kBearingBlock =
    "\n"
    "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    7\n"
    "                    AX. DISP.=  0.1500E+01 >   0.1000E+01     AX. FORCE=  0.0000E+00\n";
const std::string kPullOutBlock =
    "\n"
    "     ** WARNING **  MAXIMUM LOAD REACHED IN PULLOUT    PILE GROUP  123\n"
    "                    AX. DISP.= -0.7000E+00 >  -0.5000E+00     AX. FORCE= -0.1000E+03\n";
// The torque label follows the limit without a gap.
const std::string kTorsionBlock =
    "\n"
    "     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP   12\n"
    "                    ROTATION =  0.2500E-01 >   0.2000E-01T. MOMENT=  0.3000E+03\n";

class AxialWarnings : public RunDirectory {
 protected:
  std::string written(const std::vector<ResponseWarning>& warnings, FailureCounts& counts) {
    ReportStream file;
    EXPECT_TRUE(file.open(this->file(StreamId::AxialWarnings).string()));
    counts = writeResponseWarnings(file, warnings);
    // Closed before the read, so that the whole text is in the file.
    file.close();
    return read(StreamId::AxialWarnings);
  }
};

TEST_F(AxialWarnings, EachBlockIsAnEmptyLineAndTwoLinesOfText) {
  struct Case {
    const ResponseWarning& warning;
    const std::string& text;
  };
  // The three passes write to the same file, so each open has to start it empty for the text to
  // match one block.
  for (const Case& c : {Case{kBearing, kBearingBlock}, Case{kPullOut, kPullOutBlock},
                        Case{kTorsion, kTorsionBlock}}) {
    FailureCounts counts;
    EXPECT_EQ(written({c.warning}, counts), c.text);
  }
}

TEST_F(AxialWarnings, BlocksAreWrittenInTheOrderGivenWithOneCountEach) {
  FailureCounts counts;
  const std::string text = written({kBearing, kTorsion, kPullOut, kBearing}, counts);
  EXPECT_EQ(text, kBearingBlock + kTorsionBlock + kPullOutBlock + kBearingBlock);
  EXPECT_EQ(counts, (FailureCounts{2, 1, 1}));
}

TEST_F(AxialWarnings, PileBlocksFollowPileOrderAxialBeforeTorsion) {
  // Each entry holds an optional axial warning, then an optional torsion warning; an absent one
  // writes and counts nothing.
  const std::vector<PileWarnings> piles = {
      {kBearing, kTorsion}, {}, {std::nullopt, kTorsion}, {kPullOut, std::nullopt}};
  ReportStream file;
  ASSERT_TRUE(file.open(this->file(StreamId::AxialWarnings).string()));
  const FailureCounts counts = writePileWarnings(file, piles);
  file.close();
  EXPECT_EQ(read(StreamId::AxialWarnings),
            kBearingBlock + kTorsionBlock + kTorsionBlock + kPullOutBlock);
  EXPECT_EQ(counts, (FailureCounts{1, 1, 2}));
}

TEST(FailureCounts, SumOverPilesAndReportAny) {
  FailureCounts total;
  EXPECT_FALSE(total.any());
  const std::vector<std::vector<ResponseWarning>> piles = {{kBearing, kTorsion}, {}, {kPullOut}};
  for (const auto& pile : piles) total += countFailures(pile);
  EXPECT_EQ(total, (FailureCounts{1, 1, 1}));
  EXPECT_TRUE(total.any());
  EXPECT_TRUE((FailureCounts{0, 0, 1}).any());
}

}  // namespace
}  // namespace pilecap
