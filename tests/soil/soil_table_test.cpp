/*
 * Checks the text of the soil table against literal expected output. A test fills a ProblemStore
 * with units and layers in internal units, calls deriveAndEchoSoilLayers, then reads back the echo
 * stream, so unit conversion, number format, row choice and estimate marks are checked together.
 * TableF supplies the run directory, context and store; TableFWithPiles adds two piles, which the
 * side and tip estimates depend on. Units must be set before the call, and the echo is read after
 * it, since reading closes the stream. Two tests look past the text, at the derived soil profile
 * and at the run status.
 */
#include "soil/soil_table.h"

#include <gtest/gtest.h>

#include "run/echo_input.h"
#include "soil/soil_profile.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Table F, after the soil profile is derived from the layers.

// Slots 1-9: unit weight, c, phi (degrees), k, Er, e50, J, tip, side; internal units.
SoilLayer layer(int type, double top, double bottom, SoilRow topRow, SoilRow bottomRow) {
  // Nothing is converted here, so callers pass inches and pounds for unit code 1, metres and
  // kilonewtons for code 2. A row may stop early: {64.8 / 1728, 0.0, 30.0} fills slots 1 to 3 and
  // the rest print as zero. A zero in k or e50 counts as not entered, which is how a test asks for
  // an estimate.
  SoilLayer l;
  l.soilType = type;
  l.topX = top;
  l.bottomX = bottom;
  l.top = topRow;
  l.bottom = bottomRow;
  return l;
}

// Each test gets its own directory, context and store, so no echo text or layer data carries over
// from one test to the next.
class TableF : public testing::RunDirectory {
 protected:
  void SetUp() override {
    RunDirectory::SetUp();
    // The optional delays building the context until the base set-up has run; as a plain member it
    // would be built with the fixture, before SetUp.
    opened_.emplace(openedContext());
  }
  // Valid only once SetUp has filled the optional; dereferencing it earlier is undefined
  // behaviour.
  RunContext& context() { return *opened_; }
  ProblemStore store;  // the test's own

  void useUnits(int code, int kips = 0) {
    // Code 1 gives feet and pounds in the table, code 2 metres and kilonewtons. With code 1, kips
    // = 1 turns the pound labels into KIP and divides the printed forces by 1000.
    store.units = UnitSystem{code, kips};
    // The label mode is read from store.units, so the units have to be assigned first; in the
    // other order the labels would follow the previous system.
    store.labels = UNITLABELS(unitLabelMode(store.units), kips);
  }
  std::string echo() {
    // Closing writes out buffered text, so the read sees the whole table. Make this the last step
    // on the stream: a test with several searches keeps the returned string instead of calling
    // again.
    context().files[StreamId::Echo].close();
    return read(StreamId::Echo);
  }

 private:
  std::optional<RunContext> opened_;
};

TEST_F(TableF, WithoutLayers) {
  useUnits(1);
  // An empty layer list is valid input: the heading still appears, followed by one message in
  // place of the layer blocks.
  deriveAndEchoSoilLayers(context(), store);
  EXPECT_EQ(echo(),
            "\n"
            "     * TABLE F *   SOIL DATA\n"
            "\n"
            "  NO SOIL LAYERS DEFINED\n");
  EXPECT_TRUE(store.soilProfile.rows.empty());
}

// Stiff clay with free water over sand. The clay's k is estimated at its top only, from
// c = 5 lb/in2 (class 1: 250 static, 100 cyclic); its top e50 from the stiff-clay class 1,
// 0.011. The sand is submerged (64.8 lb/ft3 = 0.0375 lb/in3), k from the cubic piece at
// 29.99997 and 35.99997 degrees (30 and 36 through pi = 3.14159): 34.5447 and 96.5740.
TEST_F(TableF, ClayOverSandInEnglishUnits) {
  useUnits(1);
  // Dividing by 1728 turns lb/ft3 into lb/in3, and the table multiplies back to 57.6000. Depths go
  // from inches to feet (120 to 10) and cohesion from lb/in2 to lb/ft2 (5 x 144 = 720), while k
  // stays per cubic inch. The bottom row enters k = 800 and e50 = 0.005, so both print without a
  // mark beside the estimated top values. The clay estimate needs a second line for its cyclic k;
  // the sand has a static one alone.
  store.soilLayers = {layer(2, 0.0, 120.0, {57.6 / 1728, 5.0, 0.0, 0.0, 0.0, 0.0},
                            {57.6 / 1728, 10.0, 0.0, 800.0, 0.0, 0.005}),
                      layer(4, 120.0, 360.0, {64.8 / 1728, 0.0, 30.0}, {64.8 / 1728, 0.0, 36.0})};
  deriveAndEchoSoilLayers(context(), store);
  EXPECT_EQ(echo(),
            "\n"
            "     * TABLE F *   SOIL DATA\n"
            "\n"
            "     SOILS INFORMATION\n"
            "\n"
            "      GROUND SURFACE          =      0.00000 FT\n"
            "\n"
            "       2 LAYER(S) OF SOIL\n"
            "\n"
            "     LAYER  1\n"
            "         THE SOIL IS A STIFF CLAY WITH FREE WATER\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               0.00000           10.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (LBS/FT**3)        57.6000           57.6000\n"
            "      UNDRAINED COHESION, C         (LBS/FT**2)        720.000           1440.00\n"
            "      P-Y SUBGRADE MODULUS          (LBS/IN**3)        250.000 (K)       800.000\n"
            "                                                       100.000 (C)\n"
            "      STRAIN AT 50% STRESS                           0.0110000 (E)   5.00000E-03\n"
            "      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)        0.00000           0.00000\n"
            "\n"
            "     LAYER  2\n"
            "         THE SOIL IS A SAND\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               10.0000           30.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (LBS/FT**3)        64.8000           64.8000\n"
            "      FRICTION ANGLE                (DEGREES)          30.0000           36.0000\n"
            "      P-Y SUBGRADE MODULUS          (LBS/IN**3)        34.5447 (K)       96.5740 (K)\n"
            "      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)        0.00000           0.00000\n"
            "\n"
            "  Notes :  Program estimated values for listed parameters\n"
            "           if zero input values were entered:\n"
            "                (E) STRAIN AT 50% STRESS\n"
            "                (K) P-Y SUBGRADE MODULUS for Static Loading\n"
            "                (C) P-Y SUBGRADE MODULUS for Cyclic Loading\n");
  // The profile is rebuilt from the layers as they stand after the call, so this ties the stored
  // profile to the layers left in the store.
  EXPECT_EQ(store.soilProfile, buildSoilProfile(store.soilLayers));
}

// The same profile in SI: c = 30 kPa is class 1 (67861.78 and 27144.71 kN/m3); the sand
// (10 kN/m3, submerged) takes the English values times 271.44714: 9377.06 and 26214.7.
TEST_F(TableF, ClayOverSandInSiUnits) {
  useUnits(2);
  // Metres and kilonewtons are both internal and printed units here, so entered values come out
  // unscaled. The entered k of 200000 has six digits before the point and switches to 2.00000E+05,
  // while the estimate 67861.8 still fits the fixed form.
  store.soilLayers = {
      layer(2, 0.0, 3.0, {9.0, 30.0, 0.0, 0.0, 0.0, 0.0}, {9.0, 60.0, 0.0, 200000.0, 0.0, 0.005}),
      layer(4, 3.0, 9.0, {10.0, 0.0, 30.0}, {10.0, 0.0, 36.0})};
  deriveAndEchoSoilLayers(context(), store);
  EXPECT_EQ(echo(),
            "\n"
            "     * TABLE F *   SOIL DATA\n"
            "\n"
            "     SOILS INFORMATION\n"
            "\n"
            "      GROUND SURFACE          =      0.00000  M\n"
            "\n"
            "       2 LAYER(S) OF SOIL\n"
            "\n"
            "     LAYER  1\n"
            "         THE SOIL IS A STIFF CLAY WITH FREE WATER\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  ( M)               0.00000           3.00000\n"
            "      EFFECTIVE UNIT WEIGHT         ( KN/ M**3)        9.00000           9.00000\n"
            "      UNDRAINED COHESION, C         ( KN/ M**2)        30.0000           60.0000\n"
            "      P-Y SUBGRADE MODULUS          ( KN/ M**3)        67861.8 (K)   2.00000E+05\n"
            "                                                       27144.7 (C)\n"
            "      STRAIN AT 50% STRESS                           0.0110000 (E)   5.00000E-03\n"
            "      ULTIMATE UNIT SIDE FRICTION   ( KN/ M**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  ( KN/ M**2)        0.00000           0.00000\n"
            "\n"
            "     LAYER  2\n"
            "         THE SOIL IS A SAND\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  ( M)               3.00000           9.00000\n"
            "      EFFECTIVE UNIT WEIGHT         ( KN/ M**3)        10.0000           10.0000\n"
            "      FRICTION ANGLE                (DEGREES)          30.0000           36.0000\n"
            "      P-Y SUBGRADE MODULUS          ( KN/ M**3)        9377.06 (K)       26214.7 (K)\n"
            "      ULTIMATE UNIT SIDE FRICTION   ( KN/ M**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  ( KN/ M**2)        0.00000           0.00000\n"
            "\n"
            "  Notes :  Program estimated values for listed parameters\n"
            "           if zero input values were entered:\n"
            "                (E) STRAIN AT 50% STRESS\n"
            "                (K) P-Y SUBGRADE MODULUS for Static Loading\n"
            "                (C) P-Y SUBGRADE MODULUS for Cyclic Loading\n");
}

// Rows of the J clay, the elastic subgrade and weak rock, with forces in kips: soft-clay
// e50 for c = 2 lb/in2 is 0.02; weak-rock strength and modulus print per square inch.
// The entered e50 of 0.01 takes the exponent form: log10 = -2 asks for 8 decimals, over 7.
TEST_F(TableF, RowsOfEachSoilTypeWithForcesInKips) {
  // The second argument selects kips: a unit weight of 0.0625 lb/in3 prints as 0.0625 x 1728 /
  // 1000 = 0.108.
  useUnits(1, 1);
  // The meaning of a slot depends on the soil type. In the elastic subgrade, slot 2 holds the
  // maximum stress transfer (2 x 144 / 1000 = 0.288) and slot 4 the modulus. In weak rock, slot 2
  // is the compressive strength, slot 6 prints as KRM and slot 7 as RQD. The J clay leaves k at
  // zero but has no k row, so the notes list (E) alone.
  store.soilLayers = {layer(13, 0.0, 60.0, {0.0625, 2.0, 0.0, 0.0, 0.0, 0.0, 0.5},
                            {0.0625, 2.0, 0.0, 0.0, 0.0, 0.01, 0.5}),
                      layer(12, 60.0, 120.0, {0.0, 0.0, 0.0, 200.0}, {0.0, 2.0, 0.0, 200.0}),
                      layer(9, 120.0, 240.0, {0.08, 1000.0, 0.0, 0.0, 50000.0, 0.0005, 50.0},
                            {0.08, 1000.0, 0.0, 0.0, 50000.0, 0.0005, 50.0})};
  deriveAndEchoSoilLayers(context(), store);
  EXPECT_EQ(echo(),
            "\n"
            "     * TABLE F *   SOIL DATA\n"
            "\n"
            "     SOILS INFORMATION\n"
            "\n"
            "      GROUND SURFACE          =      0.00000 FT\n"
            "\n"
            "       3 LAYER(S) OF SOIL\n"
            "\n"
            "     LAYER  1\n"
            "         THE SOIL IS A SOFT CLAY WITH USER DEFINED J\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               0.00000           5.00000\n"
            "      EFFECTIVE UNIT WEIGHT         (KIP/FT**3)        0.10800           0.10800\n"
            "      UNDRAINED COHESION, C         (KIP/FT**2)        0.28800           0.28800\n"
            "      STRAIN AT 50% STRESS                           0.0200000 (E)   1.00000E-02\n"
            "      J FACTOR                                         0.50000           0.50000\n"
            "      ULTIMATE UNIT SIDE FRICTION   (KIP/FT**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (KIP/FT**2)        0.00000           0.00000\n"
            "\n"
            "     LAYER  2\n"
            "         THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               5.00000           10.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (KIP/FT**3)        0.00000           0.00000\n"
            "      MAXIMUM STRESS TRANSFER       (KIP/FT**2)        0.00000           0.28800\n"
            "      ELASTIC SUBGRADE MODULUS      (KIP/IN**3)        0.20000           0.20000\n"
            "      ULTIMATE UNIT SIDE FRICTION   (KIP/FT**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (KIP/FT**2)        0.00000           0.00000\n"
            "\n"
            "     LAYER  3\n"
            "         THE LAYER IS A WEAK ROCK\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               10.0000           20.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (KIP/FT**3)        0.13824           0.13824\n"
            "      UNIAXIAL COMPRESSIVE STRENGTH (KIP/IN**2)        1.00000           1.00000\n"
            "      YOUNG MODULUS,ER              (KIP/IN**2)        50.0000           50.0000\n"
            "      KRM                                          5.00000E-04       5.00000E-04\n"
            "      RQD                           (%)                50.0000           50.0000\n"
            "      ULTIMATE UNIT SIDE FRICTION   (KIP/FT**2)        0.00000           0.00000\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (KIP/FT**2)        0.00000           0.00000\n"
            "\n"
            "  Notes :  Program estimated values for listed parameters\n"
            "           if zero input values were entered:\n"
            "                (E) STRAIN AT 50% STRESS\n");
}

TEST_F(TableF, ElasticSubgradeWithoutStressTransferHasNoSuchRow) {
  useUnits(1);
  // Slot 2 is zero at both ends. In the kips test above, a nonzero value at the bottom alone was
  // enough to bring in the row and the longer heading.
  store.soilLayers = {layer(12, 0.0, 60.0, {0.0, 0.0, 0.0, 200.0}, {0.0, 0.0, 0.0, 200.0})};
  deriveAndEchoSoilLayers(context(), store);
  const std::string text = echo();
  // The newline right after SUBGRADE matters: without it the search would also match the heading
  // that goes on with MAXIMUM STRESS TRANSFER.
  EXPECT_NE(text.find("         THE SOIL IS AN ELASTIC SUBGRADE\n"), std::string::npos);
  EXPECT_EQ(text.find("MAXIMUM STRESS TRANSFER"), std::string::npos);
  // The modulus of 200 was entered, so nothing is estimated and the notes block is left out.
  EXPECT_EQ(text.find("Notes"), std::string::npos);
}

// Axial estimates of a stand-in estimator: side friction 1 (driven) and 2 (drilled)
// lb/in2 above X = 200, tip resistance 3 and 4 everywhere.
AxialEchoEstimate standIn(int /*soilType*/, double x) {
  // The status keeps its default, with which the table is completed; the last test sets it to end
  // the run.
  AxialEchoEstimate estimate;
  // The limit at 200 falls inside the fixture's second layer, which runs from 120 to 360, so its
  // top gets a side estimate and its bottom does not.
  estimate.sideEstimated = x < 200.0;
  estimate.sideDriven = 1.0;
  estimate.sideDrilled = 2.0;
  // Offering a tip value at every depth shows that the table itself picks the layers: the upper
  // one still prints zero because no pile tip lies there.
  estimate.tipEstimated = true;
  estimate.tipDriven = 3.0;
  estimate.tipDrilled = 4.0;
  return estimate;
}

class TableFWithPiles : public TableF {
 protected:
  // Pile row 1: driven, 240 long, generated curve; row 2: drilled, 300 long, user curve;
  // both heads at X = 0, so both tips lie in the lower layer.
  void SetUp() override {
    TableF::SetUp();
    useUnits(1);
    // Pile rows refer to these entries by a number starting at 1, so property = 2 means
    // pileProperties[1]. Tips at X = 240 and 300 fall between 120 and 360.
    store.pileProperties.resize(2);
    store.pileProperties[0].length = 240.0;
    store.pileProperties[0].pileType = 1;
    store.pileProperties[1].length = 300.0;
    store.pileProperties[1].pileType = 2;
    store.pileRows.resize(3);  // with the cap row
    store.pileRows[0].property = 1;
    // Zero stands for a generated curve and any other number here for a user curve. This single
    // zero is what calls for axial estimates; the test that replaces it with 1 gets none.
    store.pileRows[0].loadSettlementCurve = 0;
    store.pileRows[1].property = 2;
    store.pileRows[1].loadSettlementCurve = 3;
    store.pileCount = 2;
    // Type 5 has no strength or stiffness rows, which leaves weight, side friction and tip
    // resistance. The ninth slot at the bottom enters a side friction of 0.5 lb/in2, printed as
    // 0.5 x 144 = 72.0000.
    store.soilLayers = {layer(5, 0.0, 120.0, {0.03}, {0.03}),
                        layer(5, 120.0, 360.0, {0.03}, {0.03, 0, 0, 0, 0, 0, 0, 0, 0.5})};
  }
};

TEST_F(TableFWithPiles, SideAndTipEstimatesForDrivenPilesAndDrilledShafts) {
  // Driven values take the first line and drilled ones the second, for example 1 x 144 = 144 (P)
  // over 2 x 144 = 288 (S). The drilled pile has a user curve, yet its values are expected too:
  // one generated curve among the piles is enough. The bottom of layer 2 shows the entered 72.0000
  // unmarked.
  deriveAndEchoSoilLayers(context(), store, standIn);
  EXPECT_EQ(echo(),
            "\n"
            "     * TABLE F *   SOIL DATA\n"
            "\n"
            "     SOILS INFORMATION\n"
            "\n"
            "      GROUND SURFACE          =      0.00000 FT\n"
            "\n"
            "       2 LAYER(S) OF SOIL\n"
            "\n"
            "     LAYER  1\n"
            "         THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               0.00000           10.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (LBS/FT**3)        51.8400           51.8400\n"
            "      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        144.000 (P)       144.000 (P)\n"
            "                                                       288.000 (S)       288.000 (S)\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)        0.00000           0.00000\n"
            "\n"
            "     LAYER  2\n"
            "         THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER\n"
            "                                                  TOP OF LAYER    BOTTOM OF LAYER \n"
            "      X COORDINATE                  (FT)               10.0000           30.0000\n"
            "      EFFECTIVE UNIT WEIGHT         (LBS/FT**3)        51.8400           51.8400\n"
            "      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        144.000 (P)       72.0000\n"
            "                                                       288.000 (S)\n"
            "      ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)        432.000 (R)       432.000 (R)\n"
            "                                                       576.000 (T)       576.000 (T)\n"
            "\n"
            "  Notes :  Program estimated values for listed parameters\n"
            "           if zero input values were entered:\n"
            "                (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles\n"
            "                (S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts\n"
            "                (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles\n"
            "                (T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts\n");
}

TEST_F(TableFWithPiles, DrilledShaftsAloneShowTheirEstimatesInTheFirstLine) {
  // Both rows now use the drilled property, so no driven pile is left, while row 1 keeps its
  // generated curve and estimates are still wanted.
  store.pileRows[0].property = 2;
  deriveAndEchoSoilLayers(context(), store, standIn);
  const std::string text = echo();
  // The pattern runs across the line break into the tip row, which proves that no second side
  // friction line follows when one pile kind is present.
  EXPECT_NE(text.find("      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        288.000 (S)       "
                      "72.0000\n      ULTIMATE UNIT TIP RESISTANCE"),
            std::string::npos);
  // The search covers the whole text, so it rules out the mark in the value rows and in the notes.
  EXPECT_EQ(text.find("(P)"), std::string::npos);
  EXPECT_EQ(text.find("(R)"), std::string::npos);
}

TEST_F(TableFWithPiles, NoEstimatesWhenEveryPileHasAUserCurve) {
  // Row 2 already has curve 3, so this removes the last generated curve; the estimator is still
  // passed but leaves no trace in the table.
  store.pileRows[0].loadSettlementCurve = 1;
  deriveAndEchoSoilLayers(context(), store, standIn);
  const std::string text = echo();
  EXPECT_EQ(text.find("(P)"), std::string::npos);
  // The notes list the marks in use, so their absence also covers (S), (R) and (T).
  EXPECT_EQ(text.find("Notes"), std::string::npos);
}

TEST_F(TableFWithPiles, WithoutAnEstimatorTheEnteredValuesArePrinted) {
  // Row 1 still has a generated curve, so estimates would apply, but the empty estimator must be
  // accepted and not called.
  deriveAndEchoSoilLayers(context(), store, {});
  const std::string text = echo();
  // This is the lower layer's side friction: the zero at its top stays zero, and the entered
  // bottom value is converted as usual.
  EXPECT_NE(text.find("      ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2)        0.00000           "
                      "72.0000\n"),
            std::string::npos);
  EXPECT_EQ(text.find("Notes"), std::string::npos);
}

TEST_F(TableFWithPiles, AnEstimatorStatusEndsTheRun) {
  // The estimator ignores its arguments and reports the code on its first call; row 1's generated
  // curve is what makes the table ask for an estimate.
  deriveAndEchoSoilLayers(context(), store, [](int, double) {
    AxialEchoEstimate estimate;
    estimate.status = static_cast<CompletionCode>(25);
    return estimate;
  });
  // The code must reach the context unchanged; the echo text is not examined, as the run ends
  // before the table is complete.
  EXPECT_EQ(context().status.value(), 25);
}

}  // namespace
}  // namespace pilecap
