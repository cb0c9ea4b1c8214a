/*
 * Solves the plate on its piles by load steps, with Newton iterations inside each. The constant
 * parts are integrated once into a FixedSystem; an iteration then evaluates the piles at the
 * current displacement, assembles a fresh global system and solves for a correction. A step that
 * meets the norms is evaluated again without tangents, and only if the piles accept it does its
 * displacement become the new base. A failed step leaves the base alone, so the shorter retry
 * starts from the last converged state. If some step converged, a last pile evaluation follows at
 * that state.
 */
#include "plate/plate_analysis.h"

#include <cmath>
#include <cstddef>

#include "plate/load_stepping.h"
#include "plate/model_element.h"

namespace pilecap::plate {

namespace {

// What does not change within the analysis, element by element: the plate's stiffness with the
// distributed and concentrated springs, the loads at λ = 1, and the attachments in the element.
struct ElementPart {
  // Numbers from 1 in the element's own order; the stiffness and load hold six rows for each entry
  // here.
  std::vector<int> nodes;
  Eigen::MatrixXd stiffness;
  Eigen::VectorXd load;
  std::vector<std::size_t> attachments;  // pile groups, from 0
};

// Elements sit at element number - 1 and attachments at the pile group from 0, the same index that
// the heads and responses use later.
struct FixedSystem {
  std::vector<ElementPart> elements;
  std::vector<Attachment> attachments;
  int variables = 0;
};

// ∫ N_i·N_j·k dA on each variable, k per unit area.
Eigen::MatrixXd distributedStiffness(const NodeCoordinates& nodes, const Values6& perArea,
                                     int gaussPoints) {
  const int size = kDofsPerNode * static_cast<int>(nodes.size());
  Eigen::MatrixXd k = Eigen::MatrixXd::Zero(size, size);
  const GaussRule rule = gaussRule(gaussPoints);
  for (std::size_t i = 0; i < rule.points.size(); ++i) {
    for (std::size_t j = 0; j < rule.points.size(); ++j) {
      const std::optional<CartesianPoint> point = JACOB2(nodes, rule.points[i], rule.points[j]);
      if (!point) continue;
      Matrix6 diagonal = Matrix6::Zero();
      for (int d = 0; d < 6; ++d) diagonal(d, d) = perArea[static_cast<std::size_t>(d)];
      // The scratch matrix starts at zero because addPointStiffness() only adds; it receives
      // N_i·N_j·k at this point, which is then scaled by the Gauss weights and detJ.
      Eigen::MatrixXd part = Eigen::MatrixXd::Zero(size, size);
      addPointStiffness(point->shape, diagonal, part);
      k += rule.weights[i] * rule.weights[j] * point->detJ * part;
    }
  }
  return k;
}

Matrix6 diagonalOf(const Values6& values) {
  Matrix6 m = Matrix6::Zero();
  for (int d = 0; d < 6; ++d) m(d, d) = values[static_cast<std::size_t>(d)];
  return m;
}

Shape shapeAt(const PlateModel& model, const LocatedPoint& point) {
  return shapeFunctions(model.control.nodesPerElement, point.xi, point.eta);
}

// The element loop must come first, since the later loops add to its entries. They find an element
// by position, so model.elements has to be in element-number order.
FixedSystem fixedSystem(const PlateModel& model, const PlateRead& located) {
  FixedSystem system;
  system.variables = kDofsPerNode * model.control.nodes;
  const int gauss = model.control.gaussPoints;
  for (const ElementRecord& record : model.elements) {
    ElementPart part;
    part.nodes = record.nodes;
    part.stiffness =
        *elementStiffness(elementCoordinates(model, record), elementMaterial(model, record), gauss);
    part.load = Eigen::VectorXd::Zero(part.stiffness.rows());
    system.elements.push_back(std::move(part));
  }
  for (const ElementValues& d : model.distributedLoads) {
    ElementPart& part = system.elements[static_cast<std::size_t>(d.element - 1)];
    part.load += *elementLoad(elementCoordinates(model, model.elements[d.element - 1]), d.values, gauss);
  }
  for (const ElementValues& d : model.distributedStiffnesses) {
    ElementPart& part = system.elements[static_cast<std::size_t>(d.element - 1)];
    part.stiffness += distributedStiffness(elementCoordinates(model, model.elements[d.element - 1]),
                                           d.values, gauss);
  }
  // The located points run parallel to the model's records: entry i gives the element and local
  // coordinates of load i.
  for (std::size_t i = 0; i < model.pointLoads.size(); ++i) {
    const LocatedPoint& at = located.pointLoads[i];
    addPointForce(shapeAt(model, at), model.pointLoads[i].values,
                  system.elements[static_cast<std::size_t>(at.element - 1)].load);
  }
  for (std::size_t i = 0; i < model.pointStiffnesses.size(); ++i) {
    const LocatedPoint& at = located.pointStiffnesses[i];
    addPointStiffness(shapeAt(model, at), diagonalOf(model.pointStiffnesses[i].values),
                      system.elements[static_cast<std::size_t>(at.element - 1)].stiffness);
  }
  // Without coupling no attachment is stored; evaluatePiles() then returns an empty round and the
  // plate is solved alone.
  if (model.control.coupling > 0) {
    for (std::size_t i = 0; i < located.attachments.size(); ++i) {
      const LocatedPoint& at = located.attachments[i];
      system.attachments.push_back({at.element, shapeAt(model, at)});
      system.elements[static_cast<std::size_t>(at.element - 1)].attachments.push_back(i);
    }
  }
  return system;
}

Eigen::VectorXd elementPart(const std::vector<int>& nodes, const Eigen::VectorXd& global) {
  Eigen::VectorXd part(kDofsPerNode * static_cast<int>(nodes.size()));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    part.segment<6>(kDofsPerNode * static_cast<int>(i)) =
        global.segment<6>(kDofsPerNode * (nodes[i] - 1));
  }
  return part;
}

// Node and dof count from 1, the result from 0: node 3, dof 2 gives 6·2 + 2 - 1 = 13.
int variableIndex(int node, int dof) { return kDofsPerNode * (node - 1) + dof - 1; }

// Position d of a code belongs to dof d + 1, and a code shorter than six characters restrains
// nothing in the rest: "101" at node 2 marks variables 6 and 8.
std::vector<bool> restrainedVariables(const PlateModel& model, int variables) {
  std::vector<bool> restrained(static_cast<std::size_t>(variables), false);
  for (const RestraintRecord& r : model.restraints) {
    for (std::size_t d = 0; d < r.code.size() && d < 6; ++d) {
      if (r.code[d] == '1') {
        restrained[static_cast<std::size_t>(variableIndex(r.node, static_cast<int>(d) + 1))] = true;
      }
    }
  }
  return restrained;
}

// The pile heads at a plate state, each from its attachment's element.
std::vector<DofVector<6>> headsAt(const FixedSystem& system, const Eigen::VectorXd& u) {
  std::vector<DofVector<6>> heads;
  for (const Attachment& a : system.attachments) {
    const ElementPart& part = system.elements[static_cast<std::size_t>(a.element - 1)];
    heads.push_back(headDisplacement(interpolated(a.shape, elementPart(part.nodes, u))));
  }
  return heads;
}

// One evaluation of the groups, with heads and responses under the same group index. It stays
// empty, with default statuses, when nothing is attached.
struct PileRound {
  std::vector<DofVector<6>> heads;
  std::vector<PileHeadResponse> responses;
  SolverStatus solverStatus{};
  CompletionCode runStatus = CompletionCode::Completed;  // the first, in group order
};

PileRound evaluatePiles(const FixedSystem& system, PlatePiles& piles, const Eigen::VectorXd& u,
                        const PileEvaluation& evaluation) {
  PileRound round;
  if (system.attachments.empty()) return round;
  round.heads = headsAt(system, u);
  round.responses = piles.evaluate(round.heads, evaluation);
  for (const PileHeadResponse& r : round.responses) {
    // Solver flags accumulate over the groups, while the run status stops changing once it holds a
    // code that ends the run.
    round.solverStatus = round.solverStatus | r.solverStatus;
    if (!endsRun(round.runStatus)) round.runStatus = r.runStatus;
    // The tangent is scanned in force-only calls too, so an implementation must leave finite
    // values there; the default zeros pass.
    bool finite = true;
    for (const double v : r.force) finite = finite && std::isfinite(v);
    for (const auto& row : r.tangent) {
      for (const double v : row) finite = finite && std::isfinite(v);
    }
    if (!finite) round.solverStatus = round.solverStatus | SolverStatus::nonFinite;
  }
  return round;
}

// The element's tangent and right-hand side at u: the fixed part, then its piles in group order.
void elementSystem(const ElementPart& part, const std::vector<Attachment>& attachments,
                   const PileRound& piles, bool withTangent, double loadFactor,
                   const Eigen::VectorXd& u, Eigen::MatrixXd& stiffness, Eigen::VectorXd& rhs) {
  stiffness = part.stiffness;
  // The right-hand side is the load not yet balanced at u: with load 10 at factor 0.5, stiffness
  // 100 and u = 0.02 the fixed part leaves 5 - 2 = 3.
  rhs = loadFactor * part.load - part.stiffness * elementPart(part.nodes, u);
  for (const std::size_t group : part.attachments) {
    const Shape& shape = attachments[group].shape;
    const PileHeadResponse& response = piles.responses[group];
    addPointForce(shape, plateForce(response.force), rhs);
    // A pile resisting with force -500·u has the tangent -500; the minus sign makes it add 500 to
    // the stiffness.
    if (withTangent) addPointStiffness(shape, -plateStiffness(response.tangent), stiffness);
  }
}

// The global right-hand side (restrained rows included) and, when asked, the solver with the
// tangent; nodal springs and loads after the elements.
struct Assembly {
  // Held apart from the solver because stateAt() reads the reactions from it with no solver built,
  // and iterationNorms() reads it after the solve.
  Eigen::VectorXd rhs;
  std::optional<PlateSolver> solver;
};

Assembly assemble(const PlateModel& model, const FixedSystem& system, const PileRound& piles,
                  bool withTangent, double loadFactor, const Eigen::VectorXd& u) {
  Assembly assembly;
  assembly.rhs = Eigen::VectorXd::Zero(system.variables);
  if (withTangent) assembly.solver.emplace(model.control.nodes, kDofsPerNode);
  Eigen::MatrixXd k;
  Eigen::VectorXd f;
  for (const ElementPart& part : system.elements) {
    elementSystem(part, system.attachments, piles, withTangent, loadFactor, u, k, f);
    for (std::size_t i = 0; i < part.nodes.size(); ++i) {
      assembly.rhs.segment<6>(kDofsPerNode * (part.nodes[i] - 1)) +=
          f.segment<6>(kDofsPerNode * static_cast<int>(i));
    }
    // The solver gets the same f that was added to rhs; springs and nodal loads below also go to
    // both, so the two stay equal.
    if (withTangent) assembly.solver->addElement(part.nodes, k, f);
  }
  for (const NodeValues& s : model.nodalStiffnesses) {
    const int first = variableIndex(s.node, 1);
    const Matrix6 spring = diagonalOf(s.values);
    // The spring acts on the whole displacement u, not on the step's increment, and is not scaled
    // by the load factor as the loads are.
    const Eigen::VectorXd force = -(spring * u.segment<6>(first));
    assembly.rhs.segment<6>(first) += force;
    if (withTangent) assembly.solver->addElement(std::vector<int>{s.node}, spring, force);
  }
  for (const NodeValues& l : model.nodalLoads) {
    for (int d = 1; d <= 6; ++d) {
      const double value = loadFactor * l.values[static_cast<std::size_t>(d - 1)];
      assembly.rhs(variableIndex(l.node, d)) += value;
      if (withTangent) assembly.solver->addLoad(l.node, d, value);
    }
  }
  return assembly;
}

// Translations and rotations have different units, so one sum over both would have no meaning.
struct SplitNorms {
  double translation = 0.0;
  double rotation = 0.0;
};

// The variable's place within its node picks the sum: index 8 is 8 % 6 = 2, a translation of node
// 2, and index 9 a rotation. Entries marked in skip count in neither.
SplitNorms norms(const Eigen::VectorXd& v, const std::vector<bool>* skip = nullptr) {
  double t = 0.0, r = 0.0;
  for (int i = 0; i < v.size(); ++i) {
    if (skip && (*skip)[static_cast<std::size_t>(i)]) continue;
    (i % kDofsPerNode < 3 ? t : r) += v(i) * v(i);
  }
  return {std::sqrt(t), std::sqrt(r)};
}

IterationNorms iterationNorms(int iteration, const Eigen::VectorXd& correction,
                              const Eigen::VectorXd& increment, const Eigen::VectorXd& rhs,
                              const std::vector<bool>& restrained) {
  // Only the right-hand side leaves out the restrained rows: they hold the support reactions,
  // which do not vanish at equilibrium.
  const SplitNorms d = norms(correction), u = norms(increment), f = norms(rhs, &restrained);
  IterationNorms n;
  n.iteration = iteration;
  n.correction = d.translation;
  n.increment = u.translation;
  n.rightHandSide = f.translation;
  // A correction of 0.002 on an increment of 0.5 gives 0.004; with a zero increment the correction
  // itself is the measure, which avoids a division by zero.
  n.err1 = u.translation == 0.0 ? d.translation : d.translation / u.translation;
  n.rotationCorrection = d.rotation;
  n.rotationIncrement = u.rotation;
  n.rotationRightHandSide = f.rotation;
  n.err2 = u.rotation == 0.0 ? d.rotation : d.rotation / u.rotation;
  return n;
}

// Failed lets the stepper try a shorter step; Ended stops the analysis, with the outcome already
// stored in result_.
enum class StepEnd { Converged, Failed, Ended };

// Holds one run. total_ is the displacement of the last accepted step and converged_ the full
// state there; both change only in convergedStep(). The model, piles and observer are references
// and must outlive the object.
class Analysis {
 public:
  Analysis(const PlateModel& model, const PlateRead& located, PlatePiles& piles,
           PlateObserver& observer)
      : model_(model),
        system_(fixedSystem(model, located)),
        piles_(piles),
        observer_(observer),
        restrained_(restrainedVariables(model, system_.variables)),
        total_(Eigen::VectorXd::Zero(system_.variables)) {}

  PlateAnalysisResult run() {
    const PlateStepping& s = model_.stepping;
    LoadStepper stepper(s.start, s.end, s.step, s.smallestStep);
    result_.lastLevel = s.start;
    while (stepper.active()) {
      observer_.stepStarted(stepper.stepNumber(), stepper.level(), stepper.step());
      const StepEnd end = runStep(stepper);
      // Ended skips the final evaluation even if earlier steps converged; result_ still gives the
      // last converged level.
      if (end == StepEnd::Ended) return result_;
      if (end == StepEnd::Converged) {
        stepper.converged();
        continue;
      }
      // failed() also sets the next level; when it returns false it has cleared active(), so the
      // loop ends after this report.
      if (!stepper.failed()) observer_.belowSmallestStep();
    }
    // This return must come before finalEvaluation(), which dereferences converged_, still empty
    // here.
    if (!stepper.anyConverged()) {
      result_.outcome = PlateOutcome::NoStepConverged;
      return result_;
    }
    result_.outcome = stepper.finished() ? PlateOutcome::Completed : PlateOutcome::StoppedAtLevel;
    finalEvaluation();
    return result_;
  }

 private:
  StepEnd runStep(const LoadStepper& stepper) {
    // Each attempt starts from a zero increment, so nothing of a failed attempt enters the retry.
    Eigen::VectorXd increment = Eigen::VectorXd::Zero(system_.variables);
    const double factor = stepper.loadFactor();
    for (int iteration = 1; iteration <= model_.stepping.maxIterations; ++iteration) {
      ++result_.iterations;
      const Eigen::VectorXd u = total_ + increment;
      const PileRound round = evaluatePiles(system_, piles_, u, {PileCall::Iteration, iteration, factor});
      result_.solverStatus = round.solverStatus;
      // A code that ends the run is tested first, so it takes precedence over a retry with a
      // shorter step.
      if (endsAnalysis(round)) return StepEnd::Ended;
      if (round.solverStatus.rejectsIteration()) return StepEnd::Failed;
      Assembly assembly = assemble(model_, system_, round, true, factor, u);
      for (const RestraintRecord& r : model_.restraints) {
        for (std::size_t d = 0; d < r.code.size() && d < 6; ++d) {
          if (r.code[d] != '1') continue;
          const int dof = static_cast<int>(d) + 1;
          // The unknown is a correction, so what is prescribed is the gap still open: a target of
          // 0.01 with u at 0.004 prescribes 0.006. The target is not scaled by the load factor.
          assembly.solver->prescribe(r.node, dof, r.values[d] - u(variableIndex(r.node, dof)));
        }
      }
      const PlateSolution solution = assembly.solver->solve();
      if (!solution.solved()) {
        result_.outcome = PlateOutcome::ZeroPivot;
        result_.pivot = solution.zeroPivot;
        return StepEnd::Ended;
      }
      // The correction is added before the norms are taken, so the ratios compare it with the
      // increment that includes it; the right-hand side still belongs to the displacement before
      // it.
      increment += solution.displacement;
      const IterationNorms n =
          iterationNorms(iteration, solution.displacement, increment, assembly.rhs, restrained_);
      observer_.iterated(n);
      // In the first iteration the correction is the whole increment and each ratio with a nonzero
      // increment is 1, so at least two solves are required.
      if (iteration >= 2 && converged(n)) return convergedStep(stepper, increment);
    }
    return StepEnd::Failed;
  }

  // Besides answering, it stores the outcome and the code in result_, so a caller that gets true
  // only has to leave.
  bool endsAnalysis(const PileRound& round) {
    if (!endsRun(round.runStatus)) return false;
    result_.outcome = PlateOutcome::PileRunEnded;
    result_.runStatus = round.runStatus;
    return true;
  }

  // The state at u with its reactions and pile forces; none when the piles reject it.
  std::optional<PlateState> stateAt(const Eigen::VectorXd& u, const LoadStepper& stepper,
                                    double factor, PileCall call) {
    const PileRound round = evaluatePiles(system_, piles_, u, {call, 0, factor});
    result_.solverStatus = round.solverStatus;
    if (endsAnalysis(round) || round.solverStatus.rejectsIteration()) return std::nullopt;
    // No solver is built here: the right-hand side alone is enough for the reactions.
    const Assembly assembly = assemble(model_, system_, round, false, factor, u);
    PlateState state;
    state.step = stepper.stepNumber();
    state.level = stepper.level();
    state.loadFactor = factor;
    state.displacement = u;
    state.reaction = Eigen::VectorXd::Zero(system_.variables);
    for (int i = 0; i < system_.variables; ++i) {
      // A support supplies the opposite of what loads, springs and piles leave unbalanced: a
      // right-hand side of -50 gives a reaction of 50. Free variables keep zero.
      if (restrained_[static_cast<std::size_t>(i)]) state.reaction(i) = -assembly.rhs(i);
    }
    state.heads = round.heads;
    state.piles = round.responses;
    return state;
  }

  StepEnd convergedStep(const LoadStepper& stepper, const Eigen::VectorXd& increment) {
    const Eigen::VectorXd u = total_ + increment;
    std::optional<PlateState> state = stateAt(u, stepper, stepper.loadFactor(), PileCall::ConvergedState);
    // An empty state has two causes, told apart by the outcome: endsAnalysis() has set
    // PileRunEnded, or the piles rejected the state and the step is retried.
    if (!state) return result_.outcome == PlateOutcome::PileRunEnded ? StepEnd::Ended : StepEnd::Failed;
    // The base moves only after the piles have accepted the state; the returns above leave it at
    // the previous step.
    total_ = u;
    result_.lastLevel = stepper.level();
    result_.loadFactor = stepper.loadFactor();
    // The observer is called before the move below, which would leave the state's vectors emptied.
    observer_.stepConverged(*state);
    converged_ = std::move(state);
    return StepEnd::Converged;
  }

  void finalEvaluation() {
    const PlateState& last = *converged_;
    const PileRound round =
        evaluatePiles(system_, piles_, last.displacement, {PileCall::Final, 0, last.loadFactor});
    // A code that ends the run replaces the outcome run() has just set, and result_.final stays
    // empty.
    if (endsAnalysis(round)) return;
    PlateState state = last;
    // Only the pile responses are renewed; displacements and reactions remain those of the
    // converged state. With no piles attached the round is empty.
    if (!round.responses.empty()) state.piles = round.responses;
    observer_.finalEvaluation(state);
    result_.final = std::move(state);
  }

  const PlateModel& model_;
  // Declared before restrained_ and total_, whose initialisers read system_.variables; members are
  // initialised in the order of declaration.
  FixedSystem system_;
  PlatePiles& piles_;
  PlateObserver& observer_;
  std::vector<bool> restrained_;
  Eigen::VectorXd total_;
  std::optional<PlateState> converged_;
  PlateAnalysisResult result_;
};

}  // namespace

// Translations and rotations must both pass, each by any one of its four tests. The absolute tests
// let a plate with almost no rotation converge although the ratio of two tiny numbers may stay
// large. A NaN passes no comparison.
bool converged(const IterationNorms& n) {
  const auto small = [](double value) { return value <= kPlateSmallNorm; };
  const bool translations = n.err1 <= kPlateTolerance || small(n.correction) ||
                            small(n.increment) || small(n.rightHandSide);
  const bool rotations = n.err2 <= kPlateTolerance || small(n.rotationCorrection) ||
                         small(n.rotationIncrement) || small(n.rotationRightHandSide);
  return translations && rotations;
}

// fixedSystem() takes in no edge loads or edge stiffnesses, so a model with either is turned away
// before the piles or the observer are called.
PlateAnalysisResult PLDRIV(const PlateModel& model, const PlateRead& located, PlatePiles& piles,
                           PlateObserver& observer) {
  if (!model.edgeLoads.empty() || !model.edgeStiffnesses.empty()) {
    PlateAnalysisResult refused;
    refused.outcome = PlateOutcome::NotBuilt;
    return refused;
  }
  Analysis analysis(model, located, piles, observer);
  return analysis.run();
}

}  // namespace pilecap::plate
