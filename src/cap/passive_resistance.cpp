/*
 * Computes the soil resistance on a pile cap's face, and its derivative with respect to the cap
 * displacement, by one of two routes that passiveMethod selects. The load route asks a callback
 * for the soil at a displacement, forms a pressure trapezoid and splits it by the direction of
 * movement. The spring route builds a member once; PASSPR then finds the node displacements, gets
 * moduli from the p-y walk, sums them in PASFCE and carries the result to the origin. Both
 * tangents shift one displacement component at a time and stop at the first failed evaluation.
 */
#include "cap/passive_resistance.h"

#include <cmath>
#include <cstddef>


namespace pilecap {

namespace {

// Thresholds and steps as the method holds them, in single precision widened.
constexpr double kEmbedded = -9.999999974752427e-07;   // -1.0e-6: a mean offset below embeds
constexpr double kNoMovement = 9.9999998245167e-15;    // 1.0e-14: lateral movement at most this
constexpr double kEnglishStep = 1.0000000116860974e-07;  // 1.0e-7 inch
constexpr double kSiStep = 2.539999998986295e-09;        // 2.54e-9 metre
constexpr double kRotationStep = 1.0000000091613401e-13;  // 1.0e-13
constexpr double kTranslationFactor = 9.999999747378752e-05;  // 1.0e-4
constexpr double kRotationFactor = 0.009999999776482582;      // 1.0e-2
constexpr double kCorrectionSteps = 100.0;
constexpr int kFirstIterationsWithSmallSteps = 2;

// The resistance opposes the movement.
double opposing(double movement) { return movement >= 0.0 ? -1.0 : 1.0; }

PassiveLoadReport reportOf(const DofVector<6>& force, const PassiveLoadCap& cap) {
  PassiveLoadReport report;
  report.forceY = std::fabs(force[Dof::Y]);
  report.forceZ = std::fabs(force[Dof::Z]);
  // Both branches give -b / c of equivalentLateralLoad, because the movement sign and the share r
  // or 1 - r occur in moment and force alike and cancel. The tests also keep the divisor from
  // being zero.
  if (report.forceY > 0.0) {
    report.position = force[Dof::AboutZ] / force[Dof::Y];
  } else if (report.forceZ > 0.0) {
    report.position = -force[Dof::AboutY] / force[Dof::Z];
  } else {
    report.position = cap.headX;
  }
  return report;
}

// Column j of a central difference from the forces at u + step e_j and u - step e_j.
void putColumn(DofMatrix<6>& matrix, std::size_t j, const DofVector<6>& plus,
               const DofVector<6>& minus, double step) {
  // Forces of 10 and 6 at steps of +0.5 and -0.5 give (10 - 6) * 0.5 / 0.5 = 4, the slope over the
  // full distance of 1.
  for (std::size_t i = 0; i < 6; ++i) matrix[i][j] = (plus[i] - minus[i]) * 0.5 / step;
}

DofVector<6> perturbed(const DofVector<6>& u, std::size_t j, double step) {
  DofVector<6> v = u;
  v[j] += step;
  return v;
}

double stepOf(const DifferenceSteps& steps, std::size_t j) {
  return j < 3 ? steps.translation : steps.rotation;
}

}  // namespace

PassiveMethod passiveMethod(const ProblemStore& store) {
  if (store.control.cap() == CapOption::NotConsidered) return PassiveMethod::None;
  return store.cap.lateralModel != 0 ? PassiveMethod::EquivalentSpring
                                     : PassiveMethod::EquivalentLoad;
}

PassiveLoadCap passiveLoadCap(const ProblemStore& store) {
  PassiveLoadCap cap;
  cap.thickness = store.cap.thickness;
  if (store.pileCount > 0) {
    // Row n sits at index n - 1. Without rows the head X keeps its default of 0.
    cap.headX = store.pileRows[static_cast<std::size_t>(store.pileCount) - 1].headX;
  }
  return cap;
}

FacePressure facePressure(const CapLevelSoil& soil, const PassiveLoadCap& cap) {
  FacePressure face;
  const double offset = soil.meanGroundOffset;
  // Embedded heads have negative offsets. Returning here leaves a face of zeros and keeps the
  // divisor embedment away from zero.
  if (offset >= kEmbedded) return face;
  const double embedment = std::fabs(offset);
  const double bottom = soil.meanReaction;
  const double t = cap.thickness;
  // A cap thinner than the embedment lies wholly in the soil, so its top carries pressure too:
  // embedment 4, t = 3 and P = 8 give (4 - 3) * 8 / 4 = 2 there.
  if (t < embedment) {
    face.top = (embedment - t) * bottom / embedment;
    face.height = t;
  } else {
    face.top = 0.0;
    face.height = embedment;
  }
  const double f = face.top;
  const double h = face.height;
  face.force = (bottom + f) / 2.0 * h;
  // Rectangle f acts at h / 2 above the bottom, the remaining triangle at h / 3. Continuing the
  // example with headX = 0, the force is 5 * 3 = 15 and the moment (1.5 * 2 + 0.5 * 6 * 1) * 3 =
  // 18, so the resultant lies 18 / 15 = 1.2 above the bottom.
  face.moment = ((h / 2.0 - cap.headX) * f + 0.5 * (bottom - f) * (h / 3.0 - cap.headX)) * h;
  return face;
}

PassiveLoadReport restingPassiveLoad(const PassiveLoadCap& cap) {
  return {0.0, 0.0, cap.headX};
}

PassiveLoad equivalentLateralLoad(const CapLevelSoil& soil, const PassiveLoadCap& cap,
                                  const DofVector<6>& u) {
  const FacePressure face = facePressure(soil, cap);
  PassiveLoad load;
  const double uy = u[Dof::Y];
  const double uz = u[Dof::Z];
  // Without this exit the split below would be 0 / 0 when neither component moves.
  if (std::sqrt(uy * uy + uz * uz) <= kNoMovement) {
    load.report = restingPassiveLoad(cap);
    return load;
  }
  // For uy = 3 and uz = -1, r is 3 / 4, so Y receives -0.75 c and Z +0.25 c.
  const double r = std::fabs(uy) / (std::fabs(uy) + std::fabs(uz));
  const double sy = opposing(uy);
  const double sz = opposing(uz);
  const double c = face.force;
  const double b = face.moment;
  load.force[Dof::Y] = sy * c * r;
  load.force[Dof::Z] = sz * c * (1.0 - r);
  // A force at X gives X * F_Y about Z but -X * F_Z about Y, hence the opposite signs in front of
  // the same b = -X c.
  load.force[Dof::AboutZ] = -sy * b * r;
  load.force[Dof::AboutY] = sz * b * (1.0 - r);
  load.report = reportOf(load.force, cap);
  return load;
}

std::optional<PassiveLoad> PASLOD(const CapLevelSoilAt& soilAt, const PassiveLoadCap& cap,
                                  const DofVector<6>& u) {
  const std::optional<CapLevelSoil> soil = soilAt(u);
  if (!soil) return std::nullopt;
  return equivalentLateralLoad(*soil, cap, u);
}

PassiveLoadTangent PASLDK(const CapLevelSoilAt& soilAt, const PassiveLoadCap& cap,
                          const DofVector<6>& u, const DifferenceSteps& steps) {
  PassiveLoadTangent tangent;
  for (std::size_t j = 0; j < 6; ++j) {
    const double step = stepOf(steps, j);
    const std::optional<PassiveLoad> plus = PASLOD(soilAt, cap, perturbed(u, j, step));
    if (!plus) {
      tangent.runEnded = true;
      return tangent;
    }
    const std::optional<PassiveLoad> minus = PASLOD(soilAt, cap, perturbed(u, j, -step));
    if (!minus) {
      tangent.runEnded = true;
      return tangent;
    }
    putColumn(tangent.stiffness, j, plus->force, minus->force, step);
    // Overwritten for each column, so at the end it holds the report with the sixth component
    // shifted down, not the one at u itself.
    tangent.last = minus->report;
  }
  return tangent;
}

CapMember makeCapMember(const ProblemStore& store) {
  CapMember member;
  // The member's row follows the real rows directly, so pileRows must hold at least pileCount + 1
  // entries.
  member.row = store.pileRows[static_cast<std::size_t>(store.pileCount)];
  member.segments = store.cap.springIncrements;
  member.width = store.cap.analysisWidth;
  PileProperty face;
  face.length = store.cap.thickness;
  face.increments = member.segments;
  PileGeometryOptions options;
  options.adjustBatterDepth = store.control.adjustBatterDepth != 0;
  options.belowProfileStatus = CompletionCode::PileBelowProfile;
  member.geometry = PILGEO(member.row, face, store.soilProfile, options, store.units, store.labels);
  // This is the node spacing h for both PASSPR and PASFCE. A geometry status is not acted on here;
  // PASSPR returns it at each evaluation.
  member.segment = member.geometry.increment;
  member.transform = PILTRF(member.row);
  return member;
}

FaceIntegral PASFCE(std::span<const double> moduli, std::span<const double> y,
                    std::span<const double> z, double h) {
  FaceIntegral face;
  // Requires at least two nodes, and y and z as long as moduli; an empty span would wrap m round
  // to a huge value.
  const std::size_t m = moduli.size() - 1;
  face.nodes.reserve(moduli.size());
  for (std::size_t i = 0; i <= m; ++i) {
    const bool first = i == 0;
    const bool last = i == m;
    const double weight = first || last ? h / 2.0 : h;
    // With m = 2, h = 1 and a uniform reaction of 2, weights 0.5, 1, 0.5 and arms 0.25, 1, 1.75
    // give force 4 and moment 0.25 + 2 + 1.75 = 4, so the resultant acts at 1, the middle of the
    // face.
    double arm = static_cast<double>(i) * h;
    if (first) arm = h / 4.0;
    if (last) arm = (static_cast<double>(m) - 0.25) * h;
    SpringNode node;
    node.modulus = moduli[i];
    node.y = y[i];
    node.z = z[i];
    node.reactionY = moduli[i] * y[i];
    node.reactionZ = moduli[i] * z[i];
    face.forceY += weight * node.reactionY;
    face.forceZ += weight * node.reactionZ;
    face.momentY += weight * node.reactionY * arm;
    face.momentZ += weight * node.reactionZ * arm;
    node.forceY = face.forceY;
    node.forceZ = face.forceZ;
    node.momentY = face.momentY;
    node.momentZ = face.momentZ;
    face.nodes.push_back(node);
  }
  return face;
}

DofVector<6> memberForceAtOrigin(const CapMember& member, const FaceIntegral& face) {
  const double piles = member.row.pilesInRow;
  const DofVector<6> local = {0.0, -face.forceY, -face.forceZ, 0.0, face.momentZ, -face.momentY};
  // The sums are for a single member, so they are scaled by the piles in the row. Rotation must
  // precede the transfer, the reverse of the order in which PASSPR brings the displacement to the
  // member.
  const DofVector<6> global = member.transform.rotationTransposed * (local * piles);
  return member.transform.transferTransposed * global;
}

PassiveSpring PASSPR(const ProblemStore& store, const CapMember& member, const PyLoading& loading,
                     PilePyState& soil, const DofVector<6>& u) {
  PassiveSpring spring;
  spring.segment = member.segment;
  if (endsRun(member.geometry.status)) {
    spring.status = member.geometry.status;
    spring.fatalLines = member.geometry.message;
    return spring;
  }
  const DofVector<6> head = localHeadDisplacement(member.transform, member.transform.transfer * u);
  const std::size_t nodes = static_cast<std::size_t>(member.segments) + 1;
  std::vector<double> y(nodes), z(nodes), deflection(nodes), moduli(nodes), reaction(nodes);
  for (std::size_t i = 0; i < nodes; ++i) {
    const double below = static_cast<double>(i) * member.segment;
    y[i] = head[Dof::Y] + below * head[Dof::AboutZ];
    z[i] = head[Dof::Z] - below * head[Dof::AboutY];
    // The resultant selects one modulus for both directions: y = 3 and z = 4 use the modulus at 5,
    // and the reactions 3 Es and 4 Es combine to 5 Es along the movement.
    deflection[i] = std::sqrt(y[i] * y[i] + z[i] * z[i]);
  }
  const double width = member.width;
  const PyWalkInputs inputs{.geometry = member.geometry,
                            .row = member.row,
                            .layers = store.soilLayers,
                            .profile = store.soilProfile,
                            .units = store.units,
                            .loading = loading,
                            .multipliers = PyFactors{},
                            .depthFactors = nullptr,
                            .y = deflection,
                            .movementY = {},
                            .movementZ = {},
                            .userCurves = {},
                            .diameter = [width](double) { return width; },
                            .capOption = store.control.cap(),
                            .capWidth = width,
                            .capMember = true};
  PyWalkResult walked = PYCURV(inputs, soil, {moduli, reaction, {}});
  // Taken over before the status check, so a failed evaluation still carries its warnings while
  // its force stays zero and its face empty.
  spring.warnings = std::move(walked.warnings);
  spring.criterionStatuses = std::move(walked.criterionStatuses);
  spring.status = walked.status;
  spring.solverStatus = walked.solverStatus;
  if (endsRun(spring.status) || !spring.solverStatus.ok()) return spring;
  spring.face = PASFCE(moduli, y, z, member.segment);
  spring.force = memberForceAtOrigin(member, spring.face);
  return spring;
}

DifferenceSteps passiveSpringSteps(const UnitSystem& units, const StiffnessSteps& steps) {
  const double start = units.si() ? kSiStep : kEnglishStep;
  if (steps.fixedStep) return {start, kRotationStep};
  if (steps.iteration <= kFirstIterationsWithSmallSteps) {
    return {start * kTranslationFactor, kRotationStep};
  }
  // In inches the limit is 100 * 1e-7 = 1e-5: a translation correction of 1e-6 shrinks the step to
  // 1e-11, one of 1e-3 keeps 1e-7. Rotation is judged separately.
  const bool smallTranslation = kCorrectionSteps * start > translationNorm(steps.lastCorrection);
  const bool smallRotation = kCorrectionSteps * kRotationStep > rotationNorm(steps.lastCorrection);
  return {smallTranslation ? start * kTranslationFactor : start,
          smallRotation ? kRotationStep * kRotationFactor : kRotationStep};
}

PassiveSpringTangent PASSPK(const SpringAt& springAt, const DofVector<6>& u,
                            const DifferenceSteps& steps) {
  PassiveSpringTangent tangent;
  const auto failed = [](const PassiveSpring& s) {
    return endsRun(s.status) || !s.solverStatus.ok();
  };
  for (std::size_t j = 0; j < 6; ++j) {
    const double step = stepOf(steps, j);
    PassiveSpring plus = springAt(perturbed(u, j, step));
    if (failed(plus)) {
      // Hands over the whole evaluation with its messages. The columns from j on stay zero, so the
      // matrix is usable only when failure is empty.
      tangent.failure = std::move(plus);
      return tangent;
    }
    PassiveSpring minus = springAt(perturbed(u, j, -step));
    if (failed(minus)) {
      tangent.failure = std::move(minus);
      return tangent;
    }
    putColumn(tangent.stiffness, j, plus.force, minus.force, step);
  }
  return tangent;
}

}  // namespace pilecap
