/*
 * Runs readSoilLayers on small soil sections and checks either the layers left in the store or the
 * completion code with its message. A section is a heading and a count, then for each layer a type
 * record, the top and bottom x, the size of the parameter rows and the two rows themselves.
 * readSection makes a new context and an empty store each time, so the tables of bad input can
 * call it in a loop, and the log is read back afterwards through runtime.
 */
#include "input/soil_layers.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// ---------------------------------------------------------------------------------------
// Reading

class SoilLayerReader : public testing::RunDirectory {
 protected:
  // Reads the section from `text` and returns the run's completion code.
  int readSection(const std::string& text) {
    testing::writeFile(file(StreamId::InputData), text);
    context_.emplace(openedContext());
    // Without this reset, layers of an earlier call in the same test would still be in the store.
    store_ = ProblemStore{};
    RecordReader reader(*context_);
    readSoilLayers(reader, *context_, store_);
    return context_->status.value();
  }
  const std::vector<SoilLayer>& layers() const { return store_.soilLayers; }
  std::string runtime() {
    // The log is closed first so that everything written to it is in the file before it is read
    // back. Nothing more can be logged until readSection makes a new context.
    context_->files[StreamId::Runtime].close();
    return read(StreamId::Runtime);
  }

  // Empty until readSection has run, so runtime may be called only after it. It is kept as a
  // member because the log is needed after the reader is gone.
  std::optional<RunContext> context_;
  ProblemStore store_;
};

TEST_F(SoilLayerReader, ValuesGoToTheirSlotsAndTheSlotsAfterThemStayZero) {
  ASSERT_EQ(readSection("SOIL LAYERS\n"
                        "2\n"
                        "7 2\n"
                        "0.0 10.0\n"
                        "2 9\n"
                        "62.4 500 0 0 0 0.01 0 0 0\n"
                        "62.4 1000 0 800 0 0.005 0 1.5 2.5\n"
                        "-3 4\n"
                        "12 30\n"
                        "2 3\n"
                        "60 0 30\n"
                        "61 0 36\n"),
            0);
  ASSERT_EQ(layers().size(), 2u);
  const SoilLayer& clay = layers()[0];
  EXPECT_EQ(clay.soilType, 2);
  EXPECT_EQ(clay.topX, 0.0);
  EXPECT_EQ(clay.bottomX, 10.0);
  // The record "2 9" announces two rows of nine values, so the tenth slot must stay 0.
  EXPECT_EQ(clay.top, (SoilRow{62.4, 500, 0, 0, 0, 0.01, 0, 0, 0, 0}));
  EXPECT_EQ(clay.bottom, (SoilRow{62.4, 1000, 0, 800, 0, 0.005, 0, 1.5, 2.5, 0}));
  const SoilLayer& sand = layers()[1];
  EXPECT_EQ(sand.soilType, 4);  // the first integer, -3, is not used
  EXPECT_EQ(sand.topX, 12.0);   // a gap below the clay is allowed
  // Only three values are listed, and the language sets the other seven to 0. The comparison thus
  // also proves that nothing was written after the third slot.
  EXPECT_EQ(sand.top, (SoilRow{60, 0, 30}));
  EXPECT_EQ(sand.bottom, (SoilRow{61, 0, 36}));
}

// Ten values fill a row completely; index 9 is its last slot.
TEST_F(SoilLayerReader, ATenthValueIsStored) {
  ASSERT_EQ(readSection("SOIL LAYERS\n1\n1 5\n0 10\n2 10\n"
                        "0 0 0 0 0 0 0 0 0 9\n0 0 0 0 0 0 0 0 0 8\n"),
            0);
  EXPECT_EQ(layers()[0].top[9], 9.0);
  EXPECT_EQ(layers()[0].bottom[9], 8.0);
}

TEST_F(SoilLayerReader, NoLayers) {
  EXPECT_EQ(readSection("SOIL LAYERS\n0\n"), 0);
  EXPECT_TRUE(layers().empty());
}

TEST_F(SoilLayerReader, InvalidLayersEndTheRunNamingLayerAndField) {
  struct Case {
    const char* layers;  // after the heading and the count of 1 or 2
    int line;            // of the record the message names
    const char* message;
  };
  const std::string good = "1 1\n0 10\n2 2\n50 500\n50 500\n";
  const Case cases[] = {
      {"1 15\n", 3, "SOIL LAYER 1: SOIL TYPE MUST BE FROM 1 TO 14, FOUND 15"},
      {"1 0\n", 3, "SOIL LAYER 1: SOIL TYPE MUST BE FROM 1 TO 14, FOUND 0"},
      {"1 1\n10 10\n", 4, "SOIL LAYER 1: BOTTOM X MUST BE BELOW TOP X"},
      {"1 1\n10 5\n", 4, "SOIL LAYER 1: BOTTOM X MUST BE BELOW TOP X"},
      {"1 1\n0 10\n3 2\n", 5, "SOIL LAYER 1: NUMBER OF PARAMETER ROWS MUST BE 2, FOUND 3"},
      {"1 1\n0 10\n1 2\n", 5, "SOIL LAYER 1: NUMBER OF PARAMETER ROWS MUST BE 2, FOUND 1"},
      {"1 1\n0 10\n2 11\n", 5,
       "SOIL LAYER 1: NUMBER OF VALUES PER ROW MUST BE FROM 1 TO 10, FOUND 11"},
      {"1 1\n0 10\n2 0\n", 5,
       "SOIL LAYER 1: NUMBER OF VALUES PER ROW MUST BE FROM 1 TO 10, FOUND 0"},
      {"1 4\n0 10\n2 1\n0\n50\n", 6,
       "SOIL LAYER 1: EFFECTIVE UNIT WEIGHT AT THE TOP MUST BE POSITIVE FOR SOIL TYPE 4"},
      {"1 1\n0 10\n2 1\n50\n-1\n", 7,
       "SOIL LAYER 1: EFFECTIVE UNIT WEIGHT AT THE BOTTOM MUST BE POSITIVE FOR SOIL TYPE 1"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(readSection("SOIL LAYERS\n1\n" + std::string(c.layers)), 44) << c.message;
    EXPECT_TRUE(runtime().ends_with("     INPUT DATA FILE, LINE " + std::to_string(c.line) +
                                    ", SECTION: SOIL LAYERS\n     " + c.message + "\n"))
        << c.message;
  }
  ASSERT_EQ(readSection("SOIL LAYERS\n2\n" + good + "1 1\n8 20\n"), 44);
  EXPECT_TRUE(
      runtime().ends_with("     INPUT DATA FILE, LINE 9, SECTION: SOIL LAYERS\n"
                          "     SOIL LAYER 2: TOP X MUST NOT BE ABOVE THE BOTTOM X OF LAYER 1\n"));
}

TEST_F(SoilLayerReader, UnitWeightMayBeZeroWhereNoCriterionUsesIt) {
  // One value per row is enough here: with "2 1" each row is just the unit weight, 0.
  for (const int type : {5, 12}) {
    EXPECT_EQ(readSection("SOIL LAYERS\n1\n1 " + std::to_string(type) + "\n0 10\n2 1\n0\n0\n"), 0)
        << type;
  }
  // Weak rock reads no unit weight, but needs its modulus and krm.
  EXPECT_EQ(readSection("SOIL LAYERS\n1\n1 9\n0 10\n2 6\n0 500 0 0 1E5 5E-4\n0 500 0 0 1E5 5E-4\n"),
            0);
}

// Values are numbered from 1 in the messages, so value 5 is slot 4 of the row. The second row is
// good in each case, which ties the message to the top one.
TEST_F(SoilLayerReader, WeakRockWithoutModulusOrKrmIsRefused) {
  struct Row {
    const char* values;
    const char* message;
  };
  const Row rows[] = {
      {"0 500 0 0 0 5E-4",
       "WEAK ROCK: YOUNG MODULUS ER (VALUE 5) AT THE TOP MUST BE GREATER THAN 0"},
      {"0 500 0 0 1E5 0", "WEAK ROCK: KRM (VALUE 6) AT THE TOP MUST BE GREATER THAN 0"},
      {"0 500 0 0 1E5 -1", "WEAK ROCK: KRM (VALUE 6) AT THE TOP MUST BE GREATER THAN 0"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(readSection(std::string("SOIL LAYERS\n1\n1 9\n0 10\n2 6\n") + row.values +
                          "\n0 500 0 0 1E5 5E-4\n"),
              44)
        << row.values;
    const std::string log = runtime();
    EXPECT_NE(log.find(row.message), std::string::npos) << log;
  }
}

TEST_F(SoilLayerReader, LayerCountsOutsideTheTable) {
  // One layer more than the capacity of 20 gives 43, while a negative count is an invalid value
  // and gives 44.
  EXPECT_EQ(readSection("SOIL LAYERS\n21\n"), 43);
  EXPECT_EQ(readSection("SOIL LAYERS\n-1\n"), 44);
}

}  // namespace
}  // namespace pilecap
