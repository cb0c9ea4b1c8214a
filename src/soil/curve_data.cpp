/*
 * Writes plot data through one writer that puts each item out either as text columns or as a
 * length-prefixed binary record, the form being fixed when the writer is made. In binary form a
 * method packs its values into a byte string and hands it to record, which frames and writes it.
 * The free functions choose the form from the input, write the opening record, and prepare the
 * increments and mirrored points for plotting.
 */
#include "soil/curve_data.h"

#include <bit>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr int kIntegerWidth = 10;
constexpr int kXWidth = 10;
constexpr int kXDecimals = 4;
constexpr int kRealWidth = 15;
constexpr int kRealDigits = 8;
constexpr int kValueIndent = 10;
constexpr std::size_t kValuesPerLine = 6;

// Shifting out the low byte first gives the same file whatever the machine's byte order: 258 in 4
// bytes becomes 02 01 00 00.
void packLittleEndian(std::string& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The unsigned cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
void packInteger(std::string& bytes, int value) {
  packLittleEndian(bytes, static_cast<std::uint32_t>(value), 4);
}

void packReal(std::string& bytes, double value) {
  packLittleEndian(bytes, std::bit_cast<std::uint64_t>(value), 8);
}

void putReal(ReportStream& stream, double value) {
  PUTBLANKS(stream, 1);
  PUTGENERAL(stream, kRealWidth, kRealDigits, value);
}

}  // namespace

// The count covers the payload only, not its own 4 bytes: three integers give a count of 12 and 16
// bytes in the file.
void CurveDataWriter::record(const std::string& bytes) {
  std::string framed;
  packInteger(framed, static_cast<int>(bytes.size()));
  framed += bytes;
  stream_.writeBytes(framed.data(), framed.size());
}

void CurveDataWriter::integers(int a, int b, int c) {
  if (binary_) {
    std::string bytes;
    for (const int v : {a, b, c}) packInteger(bytes, v);
    record(bytes);
    return;
  }
  for (const int v : {a, b, c}) PUTINT(stream_, kIntegerWidth, v);
  ENDLINE(stream_);
}

void CurveDataWriter::node(int index, double x) {
  if (binary_) {
    std::string bytes;
    packInteger(bytes, index);
    packReal(bytes, x);
    record(bytes);
    return;
  }
  PUTINT(stream_, kIntegerWidth, index);
  PUTFIXED(stream_, kXWidth, kXDecimals, x);
  ENDLINE(stream_);
}

void CurveDataWriter::point(int index, double deflection, double force) {
  if (binary_) {
    std::string bytes;
    packInteger(bytes, index);
    packReal(bytes, deflection);
    packReal(bytes, force);
    record(bytes);
    return;
  }
  PUTINT(stream_, kIntegerWidth, index);
  putReal(stream_, deflection);
  putReal(stream_, force);
  ENDLINE(stream_);
}

// An empty span still writes a binary record, with count 0, but no text line.
void CurveDataWriter::values(std::span<const double> values) {
  if (binary_) {
    std::string bytes;
    for (const double v : values) packReal(bytes, v);
    record(bytes);
    return;
  }
  // Eight values make one line of six and one of two.
  for (std::size_t i = 0; i < values.size(); i += kValuesPerLine) {
    PUTBLANKS(stream_, kValueIndent);
    for (std::size_t k = i; k < values.size() && k < i + kValuesPerLine; ++k) {
      putReal(stream_, values[k]);
    }
    ENDLINE(stream_);
  }
}

CurveDataWriter curveDataWriter(ReportStream& stream, const ProblemStore& store) {
  return CurveDataWriter(stream, store.control.binaryCurveFile != 0);
}

int curvePlotIncrements(const ProblemStore& store, const PileRow& row) {
  // Property numbers start at 1. The lower test is needed because 0 would pass the size test and
  // then wrap when 1 is subtracted.
  if (row.property < 1 || static_cast<std::size_t>(row.property) > store.pileProperties.size()) {
    return 0;
  }
  return store.pileProperties[static_cast<std::size_t>(row.property) - 1].increments;
}

void writeCurveDataHeader(CurveDataWriter& writer, const ProblemStore& store) {
  writer.integers(store.pileCount, store.control.analysisType, store.control.unitSystem);
}

std::vector<SpringPoint> mirroredCurve(std::span<const SpringPoint> half) {
  std::vector<SpringPoint> curve;
  curve.reserve(2 * half.size());
  for (auto point = half.rbegin(); point != half.rend(); ++point) {
    // Skipping the origin here keeps it from appearing twice, as the given half is appended whole.
    // (0,0), (1,5), (2,8) becomes (-2,-8), (-1,-5), (0,0), (1,5), (2,8).
    if (point->deflection > 0.0) curve.push_back({-point->deflection, -point->force});
  }
  curve.insert(curve.end(), half.begin(), half.end());
  return curve;
}

}  // namespace pilecap
