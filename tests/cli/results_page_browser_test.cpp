// The results page opened in a real browser: headless Chromium takes a screenshot of
// examples/group3d's page, which must not be blank and must show the analyses' lines in their
// colours. Chromium is found in PILECAP_CHROMIUM or on PATH; without it the test is skipped
// (scripts/ensure-deps installs it).
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

std::optional<fs::path> findChromium() {
  if (const char* setting = std::getenv("PILECAP_CHROMIUM"); setting && *setting) {
    return fs::path(setting);
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path candidate = fs::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return std::nullopt;
}

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::array<std::uint8_t, 3>> pixels;  // row by row
};

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + k]);
  }
  return value;
}

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots; nothing for another.
std::optional<Image> readPng(const std::string& bytes) {
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  Image image;
  std::size_t channels = 0;
  std::string compressed;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = bigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    if (type == "IHDR") {
      image.width = bigEndian(bytes, at + 8);
      image.height = bigEndian(bytes, at + 12);
      const int depth = static_cast<std::uint8_t>(bytes[at + 16]);
      const int colour = static_cast<std::uint8_t>(bytes[at + 17]);
      if (depth != 8 || (colour != 2 && colour != 6)) return std::nullopt;
      channels = colour == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      compressed += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const std::size_t stride = image.width * channels;
  std::vector<std::uint8_t> raw((stride + 1) * image.height);
  uLongf size = raw.size();
  if (channels == 0 ||
      uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                 compressed.size()) != Z_OK ||
      size != raw.size()) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> previous(stride, 0);
  std::vector<std::uint8_t> row(stride);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* line = &raw[y * (stride + 1) + 1];
    for (std::size_t k = 0; k < stride; ++k) {
      const int a = k >= channels ? row[k - channels] : 0;
      const int b = previous[k];
      const int c = k >= channels ? previous[k - channels] : 0;
      const int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? paeth(a, b, c)
                                          : 0;
      row[k] = static_cast<std::uint8_t>(line[k] + predictor);
    }
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &row[x * channels];
      image.pixels.push_back({p[0], p[1], p[2]});
    }
    previous = row;
  }
  return image;
}

std::size_t pixelsNear(const Image& image, std::array<int, 3> colour, int tolerance) {
  std::size_t count = 0;
  for (const auto& pixel : image.pixels) {
    bool near = true;
    for (std::size_t k = 0; k < 3; ++k) near = near && std::abs(pixel[k] - colour[k]) <= tolerance;
    if (near) ++count;
  }
  return count;
}

// The page at `page` as the browser draws it in a window of `size` ("1300,1500").
std::optional<Image> screenshot(const fs::path& chromium, const fs::path& dir, const fs::path& page,
                                const std::string& size) {
  const fs::path shot = dir / (page.stem().string() + ".png");
  // The flags keep a headless browser off the network; a root user needs --no-sandbox.
  const std::string command =
      "timeout 60 '" + chromium.string() +
      "' --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" +
      (dir / "profile").string() + "'" + (::geteuid() == 0 ? " --no-sandbox" : "") +
      " --window-size=" + size + " --screenshot='" + shot.string() + "' 'file://" + page.string() +
      "' >'" + (dir / "chromium.log").string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return readPng(readFile(shot));
}

TEST(CliResultsPageBrowser, Group3dRendersWithEachAnalysisDrawn) {
  const std::optional<fs::path> chromium = findChromium();
  if (!chromium) {
    GTEST_SKIP() << "no chromium on PATH nor in PILECAP_CHROMIUM: the page is not opened in a "
                    "browser (scripts/ensure-deps installs Debian's chromium)";
  }
  const ScratchDirectory dir;
  const fs::path input = fs::path(PILECAP_SOURCE_DIR) / "examples" / "group3d" / "group3d.in";
  const ChildOutcome run = runPilecap(dir.path(), {"run", input.string(), "-o", "out"});
  ASSERT_EQ(run.status, 0) << run;
  const fs::path page = dir.path() / "out" / "group3d.html";
  const std::optional<Image> image = screenshot(*chromium, dir.path(), page, "1300,1500");
  ASSERT_TRUE(image) << "no screenshot as an 8-bit PNG: " << readFile(dir.path() / "chromium.log");
  EXPECT_EQ(image->width, 1300U);
  EXPECT_EQ(image->height, 1500U);

  // Not blank: text, tables and charts cover more than 2 % of the page.
  const std::size_t white = pixelsNear(*image, {255, 255, 255}, 8);
  EXPECT_GT(image->pixels.size() - white, image->pixels.size() / 50);
  // The first pile's charts in view: each analysis's line in its colour, many more pixels of
  // it than the legend's sample alone has (about 40).
  for (const std::array<int, 3> colour :
       {std::array<int, 3>{0x00, 0x72, 0xB2}, std::array<int, 3>{0xD5, 0x5E, 0x00},
        std::array<int, 3>{0x00, 0x9E, 0x73}}) {
    EXPECT_GT(pixelsNear(*image, colour, 40), 300U)
        << "colour " << colour[0] << "," << colour[1] << "," << colour[2];
  }

  // The first pile's printed p-y curves, their chart alone on a page: both depths' lines
  // drawn, each far more pixels than its legend sample.
  const std::string text = readFile(page);
  const std::size_t heading = text.find("<h3 id=\"py-1\">");
  ASSERT_NE(heading, std::string::npos);
  const std::size_t chart = text.find("<svg class=\"plot\"", heading);
  ASSERT_NE(chart, std::string::npos);
  const std::size_t end = text.find("</svg>", chart);
  const fs::path alone = dir.path() / "py.html";
  writeFile(alone, "<!DOCTYPE html><html><body style=\"margin:0\">" +
                       text.substr(chart, end + 6 - chart) + "</body></html>\n");
  const std::optional<Image> py = screenshot(*chromium, dir.path(), alone, "600,500");
  ASSERT_TRUE(py) << "no screenshot of the p-y chart: " << readFile(dir.path() / "chromium.log");
  for (const std::array<int, 3> colour :
       {std::array<int, 3>{0x00, 0x72, 0xB2}, std::array<int, 3>{0xD5, 0x5E, 0x00}}) {
    EXPECT_GT(pixelsNear(*py, colour, 40), 150U)
        << "p-y colour " << colour[0] << "," << colour[1] << "," << colour[2];
  }
}

}  // namespace
}  // namespace pilecap::cli
