// The record layout of the equivalent stiffness file, which the cap solutions write after a
// stiffness-estimation run and the group stiffness reads back: writer and reader take every
// width and text from here.
//
//   LOAD CASE :     c
//        * EQV. STIFFNESS MATRIX AT ORIGIN *
//        k11 ... k1n                                  n rows, 5 blanks, 19 columns, 5 digits
//   * PILE GROUP *     g                              per pile group, g in 6 columns
//          * PILE TOP EQUIVALENT STIFFNESSES
//   N  N/u  [T/theta]                                 17 columns each, 8 digits
//          * EQUIVALENT STIFFNESSES ALONG PILE
//         h                                           6 blanks, 16 columns
//         depth  p/y(plane y)  [p/y(plane z)]         per node from the head: 6 blanks, 16, 17
//
// Every line closes with one blank. Values are report-number fields (PUTREAL): at most 16
// characters with eight digits, so a 17-column field always opens with a blank.
#pragma once

#include <string_view>

namespace pilecap::eqs_layout {

inline constexpr std::string_view kCaseLabel = "LOAD CASE : ";
inline constexpr int kCaseWidth = 5;

inline constexpr std::string_view kMatrixTitle = "     * EQV. STIFFNESS MATRIX AT ORIGIN *";
inline constexpr int kMatrixIndent = 5;
inline constexpr int kMatrixWidth = 19;
inline constexpr int kMatrixDigits = 5;

inline constexpr std::string_view kGroupLabel = "* PILE GROUP *";
inline constexpr int kGroupWidth = 6;
inline constexpr std::string_view kHeadTitle = "       * PILE TOP EQUIVALENT STIFFNESSES";
inline constexpr int kHeadWidth = 17;
inline constexpr std::string_view kAlongTitle = "       * EQUIVALENT STIFFNESSES ALONG PILE";
inline constexpr int kNodeIndent = 6;
inline constexpr int kDepthWidth = 16;
inline constexpr int kRatioWidth = 17;
inline constexpr int kPileDigits = 8;

}  // namespace pilecap::eqs_layout
