#include "engine/dof_vector.h"

#include <gtest/gtest.h>

namespace pilecap {
namespace {

// Products of small integers and halves: every value below is exact.

TEST(RigidTransfer, TranslationAtAPointIsUPlusThetaCrossR) {
  struct Row {
    const char* statics;
    Point3 r;
    DofVector<6> origin;  // U_X, U_Y, U_Z, theta_X, theta_Y, theta_Z
    DofVector<6> atPoint;
  };
  const Row rows[] = {
      // theta x r = (theta_Y Z - theta_Z Y, theta_Z X - theta_X Z, theta_X Y - theta_Y X).
      {"a translation moves every point alike", {3, -2, 5}, {1, 2, 3, 0, 0, 0}, {1, 2, 3, 0, 0, 0}},
      {"theta_X turns Y into Z and Z into -Y",
       {0, 2, 4},
       {0, 0, 0, 0.5, 0, 0},
       {0, -2, 1, 0.5, 0, 0}},
      {"theta_Y turns Z into X and X into -Z",
       {2, 0, 4},
       {0, 0, 0, 0, 0.5, 0},
       {2, 0, -1, 0, 0.5, 0}},
      {"theta_Z turns X into Y and Y into -X",
       {2, 4, 0},
       {0, 0, 0, 0, 0, 0.5},
       {-2, 1, 0, 0, 0, 0.5}},
      {"all at once", {1, 2, 3}, {1, 1, 1, 1, 2, 4}, {1 + 6 - 8, 1 + 4 - 3, 1 + 2 - 2, 1, 2, 4}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rigidTransfer<6>(row.r) * row.origin, row.atPoint) << row.statics;
  }
}

TEST(RigidTransfer, ItsTransposeCarriesAForceToTheOriginWithItsMoment) {
  // F_Y = 10 at Z = 3: M_X = Y F_Z - Z F_Y = -30 about the origin. F_X = 4 at Y = 2: M_Z =
  // X F_Y - Y F_X = -8.
  const DofVector<6> alongY = {0, 10, 0, 0, 0, 0};
  EXPECT_EQ(transposed(rigidTransfer<6>({0, 0, 3})) * alongY, (DofVector<6>{0, 10, 0, -30, 0, 0}));
  const DofVector<6> alongXWithMoment = {4, 0, 0, 0, 0, 1};
  EXPECT_EQ(transposed(rigidTransfer<6>({0, 2, 0})) * alongXWithMoment,
            (DofVector<6>{4, 0, 0, 0, 0, 1 - 8}));
}

TEST(RigidTransfer, TransfersCompose) {
  const Point3 a = {1, -2, 3};
  const Point3 b = {0.5, 4, -1};
  EXPECT_EQ(rigidTransfer<6>(a) * rigidTransfer<6>(b), rigidTransfer<6>({1.5, 2, 2}));
}

TEST(RigidTransfer, PlaneFormIsTheSpaceFormInTheXYPlane) {
  // u = (U_X - theta Y, U_Y + theta X, theta) at (X, Y) = (2, 4).
  const DofVector<3> origin = {1, 2, 0.5};
  EXPECT_EQ(rigidTransfer<3>({2, 4, 0}) * origin, (DofVector<3>{1 - 2, 2 + 1, 0.5}));
  EXPECT_EQ(planeComponents(rigidTransfer<6>({2, 4, 0}) * spaceComponents(origin)),
            rigidTransfer<3>({2, 4, 0}) * origin);
}

TEST(DofProducts, SumInSlotOrder) {
  // 1 + 1e16 rounds back to 1e16: from the first slot on the sum is 0, from the last it is 1.
  // The reports stay the same to the last bit only with the order of the loops they replace.
  DofMatrix<3> ones{};
  ones[PlaneDof::X] = {1, 1, 1};
  const DofVector<3> v = {1, 1e16, -1e16};
  EXPECT_EQ((ones * v)[PlaneDof::X], 0.0);
  DofMatrix<3> column{};
  for (std::size_t k = 0; k < 3; ++k) column[k][0] = v[k];
  EXPECT_EQ((ones * column)[0][0], 0.0);
}

}  // namespace
}  // namespace pilecap
