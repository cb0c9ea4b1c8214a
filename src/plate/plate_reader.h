// PLREAD: the plate model file read record by record, echoed, and checked by CHECK1 (the
// control data) and CHECK2 (the mesh and every later record). Every fault is a diagnosis, never
// a crash: an error number with its associated number, then the rest of the file as
// "POST-DISASTER DATA CARDS", and no model.
//
// Checks beyond the classic CHECK1 (errors 1–12) and CHECK2 (13–24):
//   CHECK1 25 NNODE other than 4, 8, 9          CHECK1 26 a record count below 0
//   CHECK1 27 DT ≤ 0   28 DTMIN ≤ 0   29 TEND < TINI
//   CHECK1 30 NCTSTI other than the number of pile groups, with coupling on
//   CHECK2 31 a node record outside 1 … NPOIN   32 a node given twice   33 nodes missing
//   CHECK2 34 an element record out of order    35 a restraint code digit other than 0, 1,
//             or more than six digits
//   CHECK2 36 a material record outside 1 … NMATS or given twice
//   CHECK2 37 thickness ≤ 0   38 E ≤ 0   39 ν outside (−1, 0.5)
//   CHECK2 40 a nodal load or stiffness at a node outside 1 … NPOIN
//   CHECK2 41 a distributed or edge record on an element outside 1 … NELEM
//   CHECK2 42 an edge side outside 1 … 4 or degree of freedom outside 1 … 6
//   CHECK2 43 a concentrated load, stiffness or attachment point in no element
//   CHECK2 44 an element with det J ≤ 0 at an integration point (the JACOB2 halt)
// Warned, not refused: 9-node elements with 2 × 2 points, and a single 8-node element with
// 2 × 2 points (both keep spurious modes without energy).
// Each associated number is the count of offending items, or the first offending value for a
// check of one value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plate/plate_model.h"

namespace pilecap::plate {

struct PlateDiagnosis {
  int check = 1;  // CHECK1, CHECK2; 0: PLREAD itself (a record that cannot be read)
  int error = 0;
  long long associated = 0;
  std::string text;  // what is wrong, in words
};

struct LocatedPoint {
  int element = 0;  // from 1
  double xi = 0.0;
  double eta = 0.0;
};

struct PlateRead {
  std::optional<PlateModel> model;  // none after a diagnosis
  std::vector<std::string> echo;    // the plate echo, diagnoses included
  std::vector<PlateDiagnosis> diagnoses;
  std::vector<std::string> warnings;
  int frontWidth = 0;
  // Concentrated loads, concentrated stiffnesses and attachment points, in record order.
  std::vector<LocatedPoint> pointLoads, pointStiffnesses, attachments;
};

struct PlateReadOptions {
  int pileGroups = -1;  // checked against NCTSTI when the model couples; −1 not checked
};

PlateRead PLREAD(std::span<const std::string> lines, const PlateReadOptions& options);

// The file at `path`, or a diagnosis when it is missing or cannot be read.
PlateRead readPlateModelFile(const std::string& path, const PlateReadOptions& options);

// The diagnosis lines: "*** DIAGNOSIS BY CHECK2, ERROR …", "ASSOCIATED NUMBER …", the text.
std::vector<std::string> diagnosisLines(const PlateDiagnosis& diagnosis);

}  // namespace pilecap::plate
