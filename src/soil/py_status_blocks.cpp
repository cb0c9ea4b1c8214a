/*
 * Holds the warning texts of the p-y criteria and writes them where a user will meet them.
 * pyStatusBlockLines maps a status to its lines, and an empty answer means there is nothing to
 * write, which writePyStatusBlock tests before it touches a file. The message for a curve set that
 * is too short has its own writer and goes to the results file in place of the echo file.
 */
#include "soil/py_status_blocks.h"

#include <array>

#include "format/line_helpers.h"
#include "soil/py_curve.h"
#include "soil/user_py_curves.h"

namespace pilecap {

namespace {

constexpr int kBlockIndent = 7;

constexpr std::array<std::string_view, 3> kSandBlock = {
    "--------------------WARNING----------------------",
    "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT",
    "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."};
constexpr std::array<std::string_view, 3> kSiltBlock = {
    "--------------------WARNING----------------------",
    "THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT",
    "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."};
constexpr std::array<std::string_view, 3> kSlopeBlock = {
    "WARNING-------The Angle of the slope can not", "              be greater than the internal  ",
    "              friction angle of the silt.   "};
constexpr std::array<std::string_view, 4> kWeakRockBlock = {
    "--------------------WARNING----------------------",
    "THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ", "ACCORDING TO THE INPUT DATA.",
    "PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."};

void writeLines(ReportStream& out, std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) PUTLINE(out, kBlockIndent, line);
}

void writeBlock(ReportStream& out, CompletionCode status) {
  const auto lines = pyStatusBlockLines(status);
  // The slope block stands apart, with two empty lines ahead and one behind; the other blocks get
  // one ahead and none behind.
  if (status == CompletionCode::SiltSlopeAboveFrictionAngle) {
    out.writeEmptyLine();
    out.writeEmptyLine();
    writeLines(out, lines);
    out.writeEmptyLine();
    return;
  }
  out.writeEmptyLine();
  writeLines(out, lines);
}

}  // namespace

// The spans point at constants that live as long as the program, so a caller may keep them.
std::span<const std::string_view> pyStatusBlockLines(CompletionCode status) {
  switch (status) {
    case CompletionCode::WeakRockStrengthZero:
      return kWeakRockBlock;
    case CompletionCode::SiltFrictionAngleZero:
      return kSiltBlock;
    case CompletionCode::SiltSlopeAboveFrictionAngle:
      return kSlopeBlock;
    case CompletionCode::SandFrictionAngleZero:
      return kSandBlock;
    default:
      return {};
  }
}

void writePyStatusBlock(RunFiles& files, CompletionCode status) {
  if (pyStatusBlockLines(status).empty()) return;
  const bool runtimeFirst = status == CompletionCode::SiltSlopeAboveFrictionAngle;
  // The two calls test the same flag with the files swapped, so each file receives the block once
  // and only the order changes.
  writeBlock(files[runtimeFirst ? StreamId::Runtime : StreamId::Echo], status);
  writeBlock(files[runtimeFirst ? StreamId::Echo : StreamId::Runtime], status);
}

void writePyCurveSetTooShort(RunFiles& files, int pileGroup) {
  constexpr int kGroupWidth = 5;
  for (const StreamId id : {StreamId::Results, StreamId::Runtime}) {
    ReportStream& out = files[id];
    out.writeEmptyLine();
    out.writeEmptyLine();
    // Both texts and the group number share one line, which ENDLINE closes.
    out.put(kUserPyTooShortText);
    out.put(kUserPyGroupText);
    PUTINT(out, kGroupWidth, pileGroup);
    ENDLINE(out);
  }
}

}  // namespace pilecap
