/*
 * Loads a curve file, binary or text, into a CurveData. Records hides the difference between the
 * two forms: the block readers ask for integers, nodes, points or reals in file order, and a
 * request that does not fit gives nothing. Control runs from readCurveData, which takes the header
 * and then loops over readBlock, to readGeometry or readSprings according to the block's kind.
 * Records carries the read position, so the order of the requests is the file format itself, and
 * changing it misreads what follows. A failure after the file has been read is told in the problem
 * text, next to the data gathered so far.
 */
#include "curve_data.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace pilecap::cli {
namespace {

// More nodes or points than any pile of the engine holds: the file is not what it seems.
constexpr int kMostEntries = 100000;
// The arrays that readGeometry fills by memcpy must hold this many doubles.
constexpr std::size_t kSectionValues = 6;

// The records of the file in the order the reader asks for them; nothing once a record is
// missing or not of the form asked for.
class Records {
 public:
  // The text stream is filled from the member, since the parameter has been moved from by then.
  Records(std::string bytes, bool binary) : bytes_(std::move(bytes)), binary_(binary) {
    if (!binary_) text_.str(bytes_);
  }

  std::optional<std::array<int, 3>> integers() {
    if (binary_) {
      const auto record = next(12);
      if (!record) return std::nullopt;
      return std::array<int, 3>{integerAt(*record, 0), integerAt(*record, 4),
                                integerAt(*record, 8)};
    }
    const auto words = line();
    std::array<int, 3> values{};
    if (!words || words->size() != 3) return std::nullopt;
    for (std::size_t k = 0; k < 3; ++k) {
      if (!wholeNumber((*words)[k], values[k])) return std::nullopt;
    }
    return values;
  }

  // A binary node is a 4-byte index and an 8-byte real, 12 bytes in all like a record of three
  // integers. The length check cannot tell the two apart; only the order of the calls does.
  std::optional<std::pair<int, double>> node() {
    if (binary_) {
      const auto record = next(12);
      if (!record) return std::nullopt;
      return std::pair{integerAt(*record, 0), realAt(*record, 4)};
    }
    const auto words = line();
    int index = 0;
    double x = 0.0;
    if (!words || words->size() != 2 || !wholeNumber((*words)[0], index) || !real((*words)[1], x)) {
      return std::nullopt;
    }
    return std::pair{index, x};
  }

  // The 20 bytes are an index and two reals, at offsets 0, 4 and 12. The index is not passed on,
  // though in text it must still be a whole number.
  std::optional<CurvePoint> point() {
    if (binary_) {
      const auto record = next(20);
      if (!record) return std::nullopt;
      return CurvePoint{realAt(*record, 4), realAt(*record, 12)};
    }
    const auto words = line();
    int index = 0;
    CurvePoint point;
    if (!words || words->size() != 3 || !wholeNumber((*words)[0], index) ||
        !real((*words)[1], point.deflection) || !real((*words)[2], point.force)) {
      return std::nullopt;
    }
    return point;
  }

  // One record of `count` reals: in text, lines of up to six.
  std::optional<std::vector<double>> reals(std::size_t count) {
    std::vector<double> values;
    if (binary_) {
      const auto record = next(8 * count);
      if (!record) return std::nullopt;
      for (std::size_t k = 0; k < count; ++k) values.push_back(realAt(*record, 8 * k));
      return values;
    }
    // Lines are gathered until the count is met exactly: for six values, lines of 4 and 2 words
    // pass, while 4 and 3 fail because the surplus would belong to another record.
    while (values.size() < count) {
      const auto words = line();
      if (!words || words->empty() || values.size() + words->size() > count) return std::nullopt;
      for (const std::string& word : *words) {
        double value = 0.0;
        if (!real(word, value)) return std::nullopt;
        values.push_back(value);
      }
    }
    return values;
  }

  bool atEnd() {
    if (binary_) return at_ >= bytes_.size();
    // Skipping white space first keeps blank lines at the end of the file from being taken for the
    // start of another block.
    text_ >> std::ws;
    return text_.peek() == std::char_traits<char>::eof();
  }

 private:
  // A binary record is a 4-byte length followed by that many bytes, with nothing after them. The
  // first test also covers the read of the length itself, and a negative length converts to a huge
  // size that does not match. The position moves on success alone. The view returned points into
  // bytes_, so it must not outlive this object.
  std::optional<std::string_view> next(std::size_t size) {
    if (at_ + 4 + size > bytes_.size()) return std::nullopt;
    if (static_cast<std::size_t>(integerAt(bytes_, at_)) != size) return std::nullopt;
    const std::string_view record = std::string_view(bytes_).substr(at_ + 4, size);
    at_ += 4 + size;
    return record;
  }

  // Puts the bytes together with the lowest first, whatever the byte order or alignment of the
  // host: 0c 00 00 00 gives 12. The step through unsigned char stops a byte of 0x80 or more from
  // spreading its sign over the higher bits.
  static int integerAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    }
    return static_cast<int>(value);
  }

  static double realAt(std::string_view bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    }
    return std::bit_cast<double>(value);
  }

  // Blank lines are skipped, so they may stand between records, and an empty result means the end
  // of the text.
  std::optional<std::vector<std::string>> line() {
    std::string text;
    while (std::getline(text_, text)) {
      std::istringstream in(text);
      std::vector<std::string> words;
      for (std::string word; in >> word;) words.push_back(word);
      if (!words.empty()) return words;
    }
    return std::nullopt;
  }

  // The whole word has to be used up: "1.0D+03" is refused because strtod stops at the D.
  static bool real(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
  }

  // As with reals, a remainder refuses the word, so "3.0" is not a whole number.
  static bool wholeNumber(const std::string& word, int& value) {
    char* end = nullptr;
    const long number = std::strtol(word.c_str(), &end, 10);
    value = static_cast<int>(number);
    return end == word.c_str() + word.size();
  }

  std::string bytes_;
  bool binary_;
  std::size_t at_ = 0;
  std::istringstream text_;
};

// The opening record of a binary file is the length 12 of its three integers.
bool looksBinary(const std::string& bytes) {
  // The length 4 is given explicitly because the literal holds null characters, at the first of
  // which the string would otherwise end.
  return bytes.size() >= 4 && bytes.compare(0, 4, std::string("\x0c\0\0\0", 4)) == 0;
}

// Expects the six head values, then a node and six values for each node. Sections go straight into
// the pile, so those read before a failure stay there.
bool readGeometry(Records& records, int nodes, CurvePile& pile) {
  const auto head = records.reals(kSectionValues);
  if (!head) return false;
  pile.head.emplace();
  std::memcpy(pile.head->data(), head->data(), sizeof(double) * kSectionValues);
  for (int i = 0; i < nodes; ++i) {
    const auto node = records.node();
    const auto values = node ? records.reals(kSectionValues) : std::nullopt;
    if (!values) return false;
    PileSection section{node->first, node->second, {}};
    std::memcpy(section.values.data(), values->data(), sizeof(double) * kSectionValues);
    pile.sections.push_back(section);
  }
  return true;
}

// Each node is followed by three integers, of which the second is the number of its points. Unlike
// readGeometry it hands over nothing unless all nodes are whole.
std::optional<std::vector<CurveNode>> readSprings(Records& records, int nodes) {
  std::vector<CurveNode> springs;
  for (int i = 0; i < nodes; ++i) {
    const auto node = records.node();
    const auto flags = node ? records.integers() : std::nullopt;
    if (!flags || (*flags)[1] < 0 || (*flags)[1] > kMostEntries) return std::nullopt;
    CurveNode spring{node->first, node->second, {}};
    for (int k = 0; k < (*flags)[1]; ++k) {
      const auto point = records.point();
      if (!point) return std::nullopt;
      spring.points.push_back(*point);
    }
    springs.push_back(std::move(spring));
  }
  return springs;
}

// Only the last pile is compared, so the blocks of a pile must follow one another: numbers 1, 1, 2
// give two entries, but 1, 2, 1 give three. Adding a pile may move the others, so the reference is
// good only until the next call.
CurvePile& pileOf(CurveData& data, int number) {
  if (data.piles.empty() || data.piles.back().pile != number) {
    data.piles.push_back(CurvePile{number, {}, {}, {}, {}, {}});
  }
  return data.piles.back();
}

// One block: its header (pile, nodes, kind 0 for the pile data, else a curve kind) and its
// records. False when the block is not whole.
bool readBlock(Records& records, CurveData& data) {
  const auto header = records.integers();
  if (!header) return false;
  const auto [number, nodes, kind] = *header;
  // Tested before pileOf, so that a header with an impossible count adds no pile.
  if (nodes < 0 || nodes > kMostEntries) return false;
  CurvePile& pile = pileOf(data, number);
  if (kind == 0) return readGeometry(records, nodes, pile);
  auto springs = readSprings(records, nodes);
  if (!springs) return false;
  switch (kind) {
    case static_cast<int>(CurveKind::Lateral):
      pile.lateral = std::move(springs);
      return true;
    case static_cast<int>(CurveKind::Axial):
      pile.axial = std::move(springs);
      return true;
    case static_cast<int>(CurveKind::Torsional):
      pile.torsional = std::move(springs);
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<CurveData> readCurveData(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also yields no bytes, so it ends here just like an empty one.
  if (bytes.empty()) return std::nullopt;
  CurveData data;
  // The form has to be settled before the bytes are moved into the reader on the next line.
  data.binary = looksBinary(bytes);
  Records records(std::move(bytes), data.binary);
  const auto header = records.integers();
  if (!header) {
    data.problem = "the file does not open with its header record";
    return data;
  }
  data.pileCount = (*header)[0];
  data.dimension = (*header)[1];
  data.unitSystem = (*header)[2];
  while (!records.atEnd()) {
    if (!readBlock(records, data)) {
      data.problem =
          "the file ends or breaks off in the data of pile " +
          (data.piles.empty() ? std::string("1") : std::to_string(data.piles.back().pile));
      break;
    }
  }
  // An earlier problem is kept, as it explains the shortfall better. The cast keeps the comparison
  // signed, so a negative count in the header does not turn into a huge one.
  if (data.problem.empty() && static_cast<int>(data.piles.size()) < data.pileCount) {
    data.problem = "the file holds " + std::to_string(data.piles.size()) + " of its " +
                   std::to_string(data.pileCount) + " piles";
  }
  return data;
}

}  // namespace pilecap::cli
