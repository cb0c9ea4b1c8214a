/*
 * Packs a solved pile into what is kept of it: the record of quantities along the pile, the values
 * at its head, and the secant stiffnesses of the estimation pass. SAVNOD fills a record from the
 * solver's node arrays and ENVNOD merges it into the envelopes; headValues and SAVHED are the same
 * pair of steps for the head. Both envelope steps overwrite maximum and minimum when the counter
 * is 1, so the first case has to come with that value.
 */
#include "pile/lateral_results.h"

#include <algorithm>
#include <cmath>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Below this a head displacement or twist, or a node deflection, counts as none
// (single precision).
constexpr double kSmallMovement = static_cast<double>(1.0e-14f);

// The outputs must be arrays other than the inputs, because x[k] is written before a[k], b[k] and
// c[k] are read for y and z.
void rotate(const Rotation3& r, const SlotArray& a, const SlotArray& b, const SlotArray& c,
            SlotArray& x, SlotArray& y, SlotArray& z) {
  for (int k = 0; k < kResultSlots; ++k) {
    x[k] = r[0][0] * a[k] + r[0][1] * b[k] + r[0][2] * c[k];
    y[k] = r[1][0] * a[k] + r[1][1] * b[k] + r[1][2] * c[k];
    z[k] = r[2][0] * a[k] + r[2][1] * b[k] + r[2][2] * c[k];
  }
}

void resultant(const SlotArray& a, const SlotArray& b, SlotArray& out) {
  for (int k = 0; k < kResultSlots; ++k) out[k] = VECLEN(a[k], b[k]);
}

// Term of a stress or ratio whose divisor may be missing: none then.
double over(double value, double divisor) { return divisor != 0.0 ? value / divisor : 0.0; }

// Deflections are copied over all slots, fictitious nodes included, while the other quantities are
// written at nodes 0 to n and keep the record's zeros elsewhere.
void storePlane(const FinalPassNodes& nodes, int p, AlongPileRecord& record) {
  const SolvedPlane& plane = nodes.plane[p];
  SlotArray& deflection = record.quantity[p == 0 ? along::kDeflectionY : along::kDeflectionZ];
  SlotArray& moment = record.quantity[p == 0 ? along::kMomentY : along::kMomentZ];
  SlotArray& shear = record.quantity[p == 0 ? along::kShearY : along::kShearZ];
  SlotArray& reaction = record.quantity[p == 0 ? along::kReactionY : along::kReactionZ];
  SlotArray& stiffness = record.quantity[p == 0 ? along::kStiffnessY : along::kStiffnessZ];
  SlotArray& load = record.quantity[p == 0 ? along::kLoadY : along::kLoadZ];
  for (int k = 0; k < kResultSlots; ++k) deflection[k] = (*plane.y)[k];
  for (int i = 0; i <= nodes.n; ++i) {
    const int k = entryOf(i);
    // The record's bending moment has the opposite sign to the solution's; the shear keeps its
    // sign.
    moment[k] = -(*plane.moment)[k];
    shear[k] = (*plane.shear)[k];
    reaction[k] = (*nodes.modulus)[k] * (*plane.y)[k];
    stiffness[k] = (*plane.stiffness)[k];
    load[k] = (*plane.load)[k];
  }
}

// With soil movement the reactions lie along the movement: -p s / |s| per plane, p itself as
// the resultant, at every node whose movement is not zero.
void resolveAlongMovement(const FinalPassNodes& nodes, AlongPileRecord& record) {
  SlotArray& resultantReaction = record.quantity[along::kReaction];
  for (int i = 0; i <= nodes.n; ++i) {
    const int k = entryOf(i);
    const double sy = (*nodes.plane[0].movement)[k];
    const double sz = nodes.planes > 1 ? (*nodes.plane[1].movement)[k] : 0.0;
    const double length = std::sqrt(sy * sy + sz * sz);
    // A node whose soil does not move keeps the Es y reactions and the resultant stored before;
    // the divisions below would be 0/0 there.
    if (length == 0.0) continue;
    const double p = (*nodes.pyReaction)[k];
    // With s = (3, 4) and p = 10 the length is 5, so the planes get -6 and -8 and the resultant
    // keeps p with its sign.
    record.quantity[along::kReactionY][k] = -p * sy / length;
    if (nodes.planes > 1) record.quantity[along::kReactionZ][k] = -p * sz / length;
    resultantReaction[k] = p;
  }
}

void storeStressAndRatios(const FinalPassNodes& nodes, AlongPileRecord& record) {
  const SlotArray& my = record.quantity[along::kMomentY];
  const SlotArray& mz = record.quantity[along::kMomentZ];
  const SlotArray& vy = record.quantity[along::kShearY];
  const SlotArray& vz = record.quantity[along::kShearZ];
  for (int i = 0; i <= nodes.n; ++i) {
    const int k = entryOf(i);
    const double position = i * nodes.h;
    const double width = nodes.sections.width(position);
    const double axialStress = over(std::fabs((*nodes.axial)[k]), nodes.sections.area(position));
    const double bendingY = over(my[k] * width, 2.0 * nodes.sections.inertia1(position));
    if (nodes.planes > 1) {
      const double bendingZ = over(mz[k] * width, 2.0 * nodes.sections.inertia2(position));
      record.quantity[along::kStress][k] =
          axialStress + std::sqrt(bendingY * bendingY + bendingZ * bendingZ);
    } else {
      record.quantity[along::kStress][k] = axialStress + std::fabs(bendingY);
    }
    // Outside a load combination the ratios stay at the record's zeros.
    if (!nodes.combination) continue;
    const double momentCapacity = nodes.sections.momentCapacity(position);
    const double shearCapacity = nodes.sections.shearCapacity(position);
    const double moment =
        nodes.planes > 1 ? std::sqrt(my[k] * my[k] + mz[k] * mz[k]) : std::fabs(my[k]);
    const double shear =
        nodes.planes > 1 ? std::sqrt(vy[k] * vy[k] + vz[k] * vz[k]) : std::fabs(vy[k]);
    // The factor reduces the capacity: a moment of 60 against 100 with factor 0.8 gives 0.75.
    record.quantity[along::kMomentRatio][k] =
        momentCapacity <= kCapacityFloor ? 0.0 : moment / momentCapacity / nodes.bendingFactor;
    record.quantity[along::kShearRatio][k] =
        shearCapacity <= kCapacityFloor ? 0.0 : shear / shearCapacity / nodes.shearFactor;
  }
}

}  // namespace

// The order of steps matters: the planes are stored before the resultants and the rotation that
// read them, and the movement step follows the reaction resultant because it replaces it. The
// stresses and ratios need the stored moments and shears.
void SAVNOD(const FinalPassNodes& nodes, AlongPileRecord& record) {
  record = AlongPileRecord{};
  for (int p = 0; p < nodes.planes; ++p) storePlane(nodes, p, record);
  for (int i = 0; i <= nodes.n; ++i) {
    const int k = entryOf(i);
    record.quantity[along::kAxialForce][k] = (*nodes.axial)[k];
    if (nodes.axialDisplacement != nullptr) {
      record.quantity[along::kAxialDisplacement][k] = nodes.axialDisplacement[k];
    }
  }
  auto& q = record.quantity;
  resultant(q[along::kDeflectionY], q[along::kDeflectionZ], q[along::kDeflection]);
  rotate(nodes.localToGlobal, q[along::kAxialDisplacement], q[along::kDeflectionY],
         q[along::kDeflectionZ], q[along::kGlobalX], q[along::kGlobalY], q[along::kGlobalZ]);
  resultant(q[along::kGlobalY], q[along::kGlobalZ], q[along::kGlobalLateral]);
  resultant(q[along::kMomentY], q[along::kMomentZ], q[along::kMoment]);
  resultant(q[along::kShearY], q[along::kShearZ], q[along::kShear]);
  resultant(q[along::kReactionY], q[along::kReactionZ], q[along::kReaction]);
  if (nodes.withMovement) resolveAlongMovement(nodes, record);
  storeStressAndRatios(nodes, record);
}

// Each slot is compared on its own, so the maximum and minimum gather values from different cases
// and need not describe one state of the pile. The record may be result.current itself, as the
// solver passes it; the copy is then a self-assignment.
void ENVNOD(const AlongPileRecord& record, int increments, int envelopeCounter,
            AlongPileResult& result) {
  result.increments = increments;
  result.current = record;
  if (envelopeCounter == 1) {
    result.maximum = record;
    result.minimum = record;
    return;
  }
  for (int q = 0; q < kAlongPileQuantities; ++q) {
    for (int k = 0; k < kResultSlots; ++k) {
      const double value = record.quantity[q][k];
      result.maximum.quantity[q][k] = std::max(result.maximum.quantity[q][k], value);
      result.minimum.quantity[q][k] = std::min(result.minimum.quantity[q][k], value);
    }
  }
}

namespace {

// The same rotation of the translation part and of the rotation part.
DofVector<6> rotateVector(const Rotation3& r, const DofVector<6>& local) {
  DofVector<6> global{};
  for (int block = 0; block < 2; ++block) {
    for (int row = 0; row < 3; ++row) {
      double sum = 0.0;
      for (int col = 0; col < 3; ++col) sum += r[row][col] * local[3 * block + col];
      global[3 * block + row] = sum;
    }
  }
  return global;
}

void envelope(const DofVector<6>& value, DofVector<6>& maximum, DofVector<6>& minimum) {
  for (std::size_t j = 0; j < value.size(); ++j) {
    maximum[j] = std::max(maximum[j], value[j]);
    minimum[j] = std::min(minimum[j], value[j]);
  }
}

}  // namespace

// Bending in plane y turns the head about z and so fills the last component; bending in plane z
// goes to the component about y with its sign reversed. Without space the forces along z, about x
// and about y stay 0 in local axes, though the rotation can spread the others over the global
// ones.
HeadValues headValues(const DofVector<6>& localDisplacement, const HeadForces& forces,
                      double stress, const Rotation3& localToGlobal, bool space) {
  HeadValues values;
  values.localDisplacement = localDisplacement;
  values.localForce = {forces.axial, forces.shearY, 0.0, 0.0, 0.0, forces.momentY};
  if (space) {
    values.localForce[Dof::Z] = forces.shearZ;
    values.localForce[Dof::AboutX] = forces.torque;
    values.localForce[Dof::AboutY] = -forces.momentZ;
  }
  values.globalDisplacement = rotateVector(localToGlobal, values.localDisplacement);
  values.globalForce = rotateVector(localToGlobal, values.localForce);
  values.stress = stress;
  return values;
}

void SAVHED(const HeadValues& values, int envelopeCounter, PileHeadResult& result) {
  result.current = values;
  if (envelopeCounter == 1) {
    result.maximum = values;
    result.minimum = values;
    return;
  }
  HeadValues& mx = result.maximum;
  HeadValues& mn = result.minimum;
  envelope(values.localDisplacement, mx.localDisplacement, mn.localDisplacement);
  envelope(values.localForce, mx.localForce, mn.localForce);
  envelope(values.globalDisplacement, mx.globalDisplacement, mn.globalDisplacement);
  envelope(values.globalForce, mx.globalForce, mn.globalForce);
  mx.stress = std::max(mx.stress, values.stress);
  mn.stress = std::min(mn.stress, values.stress);
}

// Both head stiffnesses are secants, force over displacement, which has no meaning at a head that
// barely moved; the slope at zero is used there. The axial slope is multiplied by the load factor
// because the axial force already carries it. A pinned pile leaves the torsional value as the
// reset made it.
void equivalentStiffness(const StiffnessPassInput& input, PileEquivalentStiffness& out) {
  out = PileEquivalentStiffness{};
  out.axialForce = input.axialForce;
  out.axial = std::fabs(input.axialDisplacement) <= kSmallMovement
                  ? input.axialSlopeAtZero * input.axialLoadFactor
                  : input.axialForce / input.axialDisplacement;
  if (!input.pinned) {
    out.torsional = std::fabs(input.twist) <= kSmallMovement ? input.torsionSlopeAtZero
                                                             : input.torque / input.twist;
  }
  out.increment = input.h;
  out.increments = input.n;
  for (int i = 0; i <= input.n; ++i) {
    const int k = entryOf(i);
    out.depth[i] = i * input.h;
    const auto ratio = [&](const NodeArray* y) {
      if (y == nullptr || std::fabs((*y)[k]) <= kSmallMovement) return 0.0;
      // The soil reaction over the deflection, which is Es up to rounding; nodes with next to no
      // deflection get 0 instead.
      return (*input.modulus)[k] * (*y)[k] / (*y)[k];
    };
    out.ratioY[i] = ratio(input.y[0]);
    out.ratioZ[i] = input.planes > 1 ? ratio(input.y[1]) : 0.0;
  }
}

}  // namespace pilecap
