// The plate model of a flexible cap: what the plate model file holds, record by record.
//
// Point records (concentrated loads and stiffnesses, pile attachment points) give the plate
// coordinates x, y and then six values on the plate's variables UX, UY, UZ, ROTX, ROTY, ROTZ
// (plate_element.h); an attachment record is read for its x and y alone. The generated plate
// lies in the cap's plane with x along the cap length (global Y), y across its width (global
// Z) and its deflection UZ along the pile axis (global X): (x, y, z) = (Y, Z, X), a
// right-handed set.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace pilecap::plate {

using Values6 = std::array<double, 6>;

// The control record: 16 integers in this order.
struct PlateControl {
  int nodes = 0;                  // NPOIN
  int elements = 0;               // NELEM
  int materials = 0;              // NMATS
  int nodesPerElement = 0;        // NNODE
  int gaussPoints = 0;            // NGAUS
  int restrainedNodes = 0;        // NVFIX
  int nodalLoads = 0;             // NNLOD
  int nodalStiffnesses = 0;       // NNSTI
  int distributedLoads = 0;       // NDLOD
  int distributedStiffnesses = 0; // NDSTI
  int pointLoads = 0;             // NCLOD
  int pointStiffnesses = 0;       // NCSTI
  int edgeLoads = 0;
  int edgeStiffnesses = 0;
  int attachments = 0;            // NCTSTI
  int coupling = 0;               // > 0: the plate rests on the pile groups
};

// Fixed by the analysis, not read.
struct PlateFixedControl {
  int cases = 1;        // NCASE
  int type = 0;         // NTYPE
  int dofsPerNode = 6;  // NDOFN
  int properties = 3;   // NPROP
  int dimensions = 2;   // NDIME
  int resultants = 8;   // NSTRE
};

struct PlateStepping {
  double step = 0.0;         // DT
  double start = 0.0;        // TINI
  double end = 0.0;          // TEND
  double smallestStep = 0.0; // DTMIN
  int maxIterations = 0;     // MAXITER
  double tolerance = 0.0;    // read, replaced by 1e-4 in the analysis
};

struct ElementRecord {
  int number = 0;
  int material = 0;
  std::vector<int> nodes;
};

struct NodeRecord {
  int number = 0;
  int code = 0;  // 0 in generated files
  double x = 0.0;
  double y = 0.0;
};

struct RestraintRecord {
  int node = 0;
  std::string code;  // one digit per variable, 1 restrained (the last digit is ROTZ)
  Values6 values{};
};

struct MaterialRecord {
  int number = 0;
  double youngsModulus = 0.0;
  double poissonsRatio = 0.0;
  double thickness = 0.0;
};

struct NodeValues {  // nodal loads and stiffnesses
  int node = 0;
  Values6 values{};
};

struct ElementValues {  // distributed loads and stiffnesses
  int element = 0;
  Values6 values{};
};

struct PointValues {  // concentrated loads and stiffnesses
  double x = 0.0;
  double y = 0.0;
  Values6 values{};
};

struct EdgeValues {
  int element = 0;
  int side = 0;
  int dof = 0;
  Values6 values{};
};

struct AttachmentPoint {
  double x = 0.0;
  double y = 0.0;
  Values6 switches{};  // written by the generator after x and y; not read
};

struct PlateModel {
  std::string title;
  PlateControl control;
  PlateStepping stepping;
  std::vector<ElementRecord> elements;
  std::vector<NodeRecord> nodes;
  std::vector<RestraintRecord> restraints;
  std::vector<MaterialRecord> materials;
  std::vector<NodeValues> nodalLoads;
  std::vector<NodeValues> nodalStiffnesses;
  std::vector<ElementValues> distributedLoads;
  std::vector<ElementValues> distributedStiffnesses;
  std::vector<PointValues> pointLoads;
  std::vector<PointValues> pointStiffnesses;
  std::vector<EdgeValues> edgeLoads;
  std::vector<EdgeValues> edgeStiffnesses;
  std::vector<AttachmentPoint> attachments;
};

}  // namespace pilecap::plate
