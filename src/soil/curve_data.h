// The curve data file: the spring curves and pile data a front end plots, as text lines or,
// when the input asks for it, as binary records. A binary record is a 4-byte little-endian
// byte count followed by its values: integers as 4-byte little-endian two's complement, reals
// as 8-byte little-endian IEEE doubles.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "input/problem_store.h"
#include "format/report_stream.h"

namespace pilecap {

// One point of a spring curve as written.
struct SpringPoint {
  double deflection = 0.0;
  double force = 0.0;
};

class CurveDataWriter {
 public:
  CurveDataWriter(ReportStream& stream, bool binary) : stream_(stream), binary_(binary) {}

  // Headers and flag records: three integers, ten columns each.
  void integers(int a, int b, int c);
  // A node: its number in ten columns and its X fixed 10 wide with 4 decimals.
  void node(int index, double x);
  // A point: its index in ten columns, then the deflection and the force, each after one blank
  // as G(15, 8).
  void point(int index, double deflection, double force);
  // Values of one record: formatted as lines of 10 blanks and up to six values, each after one
  // blank as G(15, 8); binary as one record.
  void values(std::span<const double> values);

 private:
  void record(const std::string& bytes);
  ReportStream& stream_;
  bool binary_;
};

CurveDataWriter curveDataWriter(ReportStream& stream, const ProblemStore& store);

// The number of increments the plotted curves of a pile row use: its own.
int curvePlotIncrements(const ProblemStore& store, const PileRow& row);

// The file's opening record: the number of pile groups, the analysis dimension (2 or 3) and
// the unit system code.
void writeCurveDataHeader(CurveDataWriter& writer, const ProblemStore& store);

// The antisymmetric curve of a spring through the origin: (-d, -F) for the points of positive
// deflection from the last down, then the points as given (m points starting at the origin
// give 2m - 1).
std::vector<SpringPoint> mirroredCurve(std::span<const SpringPoint> half);

}  // namespace pilecap
