/*
 * Checks reading the names file into a path for each file role, and the checks those paths must
 * pass before a run. readNamesFile goes by line position and accepts blank lines; checkRunPaths
 * then judges the paths and returns message lines, none when all are usable. The fixture supplies
 * a usable set in paths_, and each case spoils one part of it.
 */
#include "engine/run_files.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::writeFile;

class NamesFile : public testing::RunDirectory {};

TEST_F(NamesFile, ReservedLinesAreIgnoredAndPathsTrimmed) {
  std::string text = std::string(300, '#') + "\nanything at all\n\n" + std::string(20, 'z') + "\n";
  for (const FileRole& role : fileRoles())
    text += "dir/file" + std::to_string(role.namesLine) + "   \r\n";
  writeFile(namesPath(), text);
  const auto paths = readNamesFile(namesPath());
  ASSERT_TRUE(paths.has_value());
  EXPECT_EQ((*paths)[StreamId::InputData], "dir/file5");
  EXPECT_EQ((*paths)[StreamId::MomentCurvature], "dir/file27");
  EXPECT_EQ((*paths)[StreamId::Runtime], "dir/file10");
  EXPECT_EQ((*paths)[StreamId::Stop], "dir/file18");
}

TEST_F(NamesFile, MissingOrShortGivesNothing) {
  EXPECT_FALSE(readNamesFile(namesPath()).has_value());
  // Each newline is one blank line: 26 fall one short of the last role's line, 27 just reach it.
  writeFile(namesPath(), std::string(26, '\n'));
  EXPECT_FALSE(readNamesFile(namesPath()).has_value());
  writeFile(namesPath(), std::string(27, '\n'));
  EXPECT_TRUE(readNamesFile(namesPath()).has_value());
}

TEST_F(NamesFile, UsablePathsPass) { EXPECT_TRUE(checkRunPaths(paths_, namesPath()).empty()); }

TEST_F(NamesFile, OptionalInputsMayBeBlank) {
  paths_[StreamId::Stop] = "";
  paths_[StreamId::MomentCurvature] = "";
  EXPECT_TRUE(checkRunPaths(paths_, namesPath()).empty());
}

TEST_F(NamesFile, UnusablePathsAreNamed) {
  struct Row {
    StreamId role;
    std::string path;
    std::string firstLine;
  };
  const std::string input = paths_[StreamId::InputData];
  // The paths with "." and "sub/.." are spelled differently from the ones they clash with, so
  // comparing plain strings would miss them. The zero byte is added as a std::string, because a
  // literal passed as a C string would end there.
  const Row rows[] = {
      {StreamId::Echo, std::string(257, 'a'),
       "    PATH OF THE ECHO FILE IS LONGER THAN 256 CHARACTERS"},
      {StreamId::Plot, "", "    NO PATH IS GIVEN FOR THE PLOT FILE"},
      {StreamId::InputData, "", "    NO PATH IS GIVEN FOR THE INPUT DATA FILE"},
      {StreamId::Echo, input, "    THE ECHO FILE AND THE INPUT DATA FILE"},
      {StreamId::Results, (dir_ / "." / "problem.in").string(),
       "    THE RESULTS FILE AND THE INPUT DATA FILE"},
      {StreamId::CaseSummary, (dir_ / "sub" / ".." / "run.10").string(),
       "    THE CASE SUMMARY FILE AND THE RUNTIME FILE"},
      {StreamId::Summary, namesPath(), "    THE SUMMARY FILE AND THE RUNTIME NAMES FILE"},
      // Opened, it would be the file before the zero byte, perhaps another role's.
      {StreamId::Results, paths_[StreamId::Echo] + std::string(1, '\0') + "b",
       "    PATH OF THE RESULTS FILE HOLDS A ZERO BYTE"},
  };
  for (const Row& row : rows) {
    // Each row starts from a fresh copy of the usable paths, so one row's bad path cannot cause
    // the message of the next.
    RunFilePaths paths = paths_;
    paths[row.role] = row.path;
    const std::vector<std::string> problem = checkRunPaths(paths, namesPath());
    // This has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(problem.empty()) << row.firstLine;
    EXPECT_EQ(problem.front(), row.firstLine);
  }
}

TEST_F(NamesFile, PathOfExactlyTheFieldWidthIsAccepted) {
  // Joining with "" makes the base end in a separator. A base of 40 characters, for example, gets
  // 216 letters to reach 256; the subtraction is unsigned, so the base must not be longer than
  // that.
  const std::string base = (dir_ / "").string();
  paths_[StreamId::Echo] = base + std::string(256 - base.size(), 'e');
  EXPECT_TRUE(checkRunPaths(paths_, namesPath()).empty());
}

TEST_F(NamesFile, SymbolicLinkToTheInputIsTheSameFile) {
  // The input file is written first so that the link leads to an existing file.
  writeFile(paths_[StreamId::InputData], "TITLE\n");
  const auto link = dir_ / "link.out";
  std::filesystem::create_symlink(paths_[StreamId::InputData], link);
  paths_[StreamId::OutputReport] = link.string();
  const auto problem = checkRunPaths(paths_, namesPath());
  ASSERT_FALSE(problem.empty());
  EXPECT_EQ(problem.front(), "    THE OUTPUT REPORT AND THE INPUT DATA FILE");
}

TEST_F(NamesFile, RuntimeFileTakesMessagesOnlyWhenItsPathIsItsOwn) {
  EXPECT_TRUE(isDistinctPath(paths_, namesPath(), StreamId::Runtime));
  paths_[StreamId::Echo] = paths_[StreamId::Runtime];
  EXPECT_FALSE(isDistinctPath(paths_, namesPath(), StreamId::Runtime));
}

}  // namespace
}  // namespace pilecap
