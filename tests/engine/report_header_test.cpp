/*
 * Checks the text that opens the reports: the path split that supplies the file names, the date
 * line, the block of names and date, and the title and reading lines of the runtime log. The
 * Header tests write through an opened context and read the files once the streams are closed. The
 * expected date is a constant, so the context must supply a fixed time.
 */
#include "engine/report_header.h"

#include <gtest/gtest.h>

#include "engine/completion.h"
#include "engine/open_files.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Only the last dot of the file name starts the extension, so "file.tar.gz" splits into "file.tar"
// and ".gz". Dots in directories do not count, nor does one that begins the name. The directory
// keeps its closing slash, so the parts joined together give the path back.
TEST(SplitPath, DirectoryBaseNameAndExtension) {
  struct Row {
    const char* path;
    const char* directory;
    const char* base;
    const char* extension;
  };
  const Row rows[] = {
      {"/data/job/group.in", "/data/job/", "group", ".in"},
      {"group.in", "", "group", ".in"},
      {"rel/dir/name", "rel/dir/", "name", ""},
      {"/a.b/file.tar.gz", "/a.b/", "file.tar", ".gz"},
      {"/data/.hidden", "/data/", ".hidden", ""},
  };
  for (const Row& row : rows) {
    const PathParts parts = splitPath(row.path);
    EXPECT_EQ(parts.drive, "");
    EXPECT_EQ(parts.directory, row.directory) << row.path;
    EXPECT_EQ(parts.baseName, row.base) << row.path;
    EXPECT_EQ(parts.extension, row.extension) << row.path;
  }
}

// Day, hour, minute and second are padded to two digits, but the month name is not padded, so the
// time column moves with the month.
TEST(DateLine, MonthNameAndZeroPaddedFields) {
  EXPECT_EQ(formatDateLine({2026, 3, 7, 9, 5, 2}),
            "               Date:  March 07, 2026     Time:  09:05:02");
  EXPECT_EQ(formatDateLine({1999, 12, 31, 23, 59, 58}),
            "               Date:  December 31, 1999     Time:  23:59:58");
}

class Header : public testing::RunDirectory {
 protected:
  // The paths have to be set before openedContext, which opens the files they name.
  RunContext opened() {
    paths_[StreamId::Echo] = (dir_ / "job.echo").string();
    paths_[StreamId::Results] = (dir_ / "job.results").string();
    return openedContext();
  }
  static constexpr const char* kDateBlock =
      "     -------------------------------------------------------------------------\n"
      "                          Time and Date of Analysis\n"
      "     -------------------------------------------------------------------------\n"
      "\n"
      "               Date:  March 07, 2026     Time:  09:05:02\n";
};

// Echo, results and output report begin with the file names and then the date; summary and runtime
// begin with the date at once.
TEST_F(Header, ReportsGetFileNamesAndDate) {
  RunContext context = opened();
  writeReportHeader(context);
  // ENDRUN closes the streams but also adds text at the end of the summary, so the checks below
  // compare only how each file starts.
  ENDRUN(context);
  const std::string names = "     Path to file locations      : " + (dir_ / "").string() +
                            "\n"
                            "     Name of input data file     : problem.in\n"
                            "     Name of output echo file    : job.echo\n"
                            "     Name of output results file : job.results\n"
                            "     Name of output summary file : run.8\n"
                            "     Name of plot output file    : run.9\n"
                            "     Name of runtime file        : run.10\n"
                            "\n\n";
  EXPECT_TRUE(read(StreamId::Echo).starts_with(names + kDateBlock));
  EXPECT_TRUE(read(StreamId::Results).starts_with(names + kDateBlock));
  EXPECT_TRUE(read(StreamId::OutputReport).starts_with(names + kDateBlock + "\n"));
  EXPECT_TRUE(read(StreamId::Summary).starts_with(kDateBlock));
  EXPECT_TRUE(read(StreamId::Runtime).starts_with(kDateBlock));
}

// The title loses its trailing blanks, while a heading is filled up to 80 characters: the 10 of
// "LOAD CASES" are followed by 70 blanks.
TEST_F(Header, ReadingLogFramesTheTitleAndPadsHeadings) {
  RunContext context = opened();
  LOGTITLE(context, "GROUP OF NINE PILES     ");
  LOGREADING(context, "LOAD CASES");
  context.files[StreamId::Runtime].close();
  EXPECT_EQ(read(StreamId::Runtime),
            "\n"
            "            GROUP OF NINE PILES\n"
            "\n\n"
            "     READING * TITLE AND VERSION\n"
            "     READING LOAD CASES" +
                std::string(70, ' ') + "\n");
}

}  // namespace
}  // namespace pilecap
