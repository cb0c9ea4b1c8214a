/*
 * Puts a raw item number into a fresh ControlOptions and checks what its accessors make of it. The
 * options keep the plain integer, and the meaning is worked out when an accessor is called, so no
 * reader or input file is needed here.
 */
#include "input/store_control.h"

#include <gtest/gtest.h>

namespace pilecap {
namespace {

// The analysis reads items 2, 3 and 8 through their accessors; a value outside the entered
// range (the zeros of a store before reading) is the item's first choice.
TEST(ControlOptions, ItemTwoIsSpaceOnlyForThree) {
  // The 0 is the value in a store that has not been read yet, and it must give a plane analysis
  // like the 2.
  const struct {
    int item;
    AnalysisType type;
  } cases[] = {{2, AnalysisType::Plane}, {3, AnalysisType::Space}, {0, AnalysisType::Plane}};
  for (const auto& c : cases) {
    ControlOptions control;
    control.analysisType = c.item;
    EXPECT_EQ(control.analysis(), c.type) << c.item;
  }
}

// Besides the three valid items, the rows take the nearest value on each side, -1 and 3.
TEST(ControlOptions, ItemThreeNamesTheCapOption) {
  const struct {
    int item;
    CapOption option;
  } cases[] = {{0, CapOption::NotConsidered},
               {1, CapOption::Embedded},
               {2, CapOption::EmbeddedPassive},
               {-1, CapOption::NotConsidered},
               {3, CapOption::NotConsidered}};
  for (const auto& c : cases) {
    ControlOptions control;
    control.capOption = c.item;
    EXPECT_EQ(control.cap(), c.option) << c.item;
  }
}

TEST(ControlOptions, ItemEightTellsWhatTheFactorsFollowAndWhereTheyComeFrom) {
  // Items 1 and 2 follow the cap, 3 and 4 define the movement, and no item does both. Within each
  // pair the odd one is computed and the even one comes from the user: item 3 gives false, true,
  // true. For 0 and 5 all three answers are false.
  const struct {
    int item;
    GroupReduction reduction;
    bool followsCap;
    bool definesMovement;
    bool computed;
  } cases[] = {{0, GroupReduction::None, false, false, false},
               {1, GroupReduction::ComputedForLoad, true, false, true},
               {2, GroupReduction::UserForLoad, true, false, false},
               {3, GroupReduction::ComputedForMovement, false, true, true},
               {4, GroupReduction::UserForMovement, false, true, false},
               {5, GroupReduction::None, false, false, false}};
  for (const auto& c : cases) {
    ControlOptions control;
    control.groupReduction = c.item;
    EXPECT_EQ(control.reduction(), c.reduction) << c.item;
    EXPECT_EQ(control.reductionFollowsCap(), c.followsCap) << c.item;
    EXPECT_EQ(control.reductionDefinesMovement(), c.definesMovement) << c.item;
    EXPECT_EQ(control.reductionComputed(), c.computed) << c.item;
  }
}

}  // namespace
}  // namespace pilecap
