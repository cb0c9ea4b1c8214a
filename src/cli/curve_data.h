// The curve data file read back (`<stem>.curves`, written when the input asks for it): per
// pile its head and section data and the spring curves at its nodes. Text lines or binary
// records of a 4-byte little-endian length and their values (4-byte integers, 8-byte reals),
// told apart by the file's first record. Values in internal units.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

enum class CurveKind { Lateral = 1, Axial = 2, Torsional = 3 };

struct CurvePoint {
  double deflection = 0.0;  // lateral deflection, axial movement or twist
  double force = 0.0;       // spring force or torque
};

struct CurveNode {
  int node = 0;  // from 1 at the head
  double x = 0.0;
  std::vector<CurvePoint> points;  // empty above the ground line
};

struct PileSection {
  int node = 0;
  double x = 0.0;
  // Diameter, EI about the two axes, EA, GJ, moment capacity.
  std::array<double, 6> values{};
};

struct CurvePile {
  int pile = 0;
  std::optional<std::array<double, 6>> head;  // X, Y, Z, ALPHA, BETA, THETA (radians)
  std::vector<PileSection> sections;
  std::optional<std::vector<CurveNode>> lateral;
  std::optional<std::vector<CurveNode>> axial;
  std::optional<std::vector<CurveNode>> torsional;
};

struct CurveData {
  bool binary = false;
  int pileCount = 0;
  int dimension = 0;   // 2 or 3
  int unitSystem = 0;  // control item 1
  std::vector<CurvePile> piles;
  std::string problem;  // where reading stopped before the end; empty when the file is whole
};

// Nothing when the file is missing or empty (the run did not ask for curves).
std::optional<CurveData> readCurveData(const std::filesystem::path& path);

}  // namespace pilecap::cli
