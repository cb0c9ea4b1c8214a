// A pile in a layered soil for the axial curve tests: layers in internal units (inch,
// pound; friction angles in degrees, as the profile takes them), one section.
#pragma once

#include <vector>

#include "soil/soil_profile.h"
#include "soil/tz_curves.h"

namespace pilecap::testing {

// Soil row slots (from 0): unit weight, cohesion, phi, k, Er, e50, J, tip, side.
struct LayerValues {
  double unitWeight = 0.0;
  double cohesion = 0.0;
  double phi = 0.0;
  double e50 = 0.0;
  double tip = 0.0;
  double side = 0.0;
};

inline SoilRow soilRow(const LayerValues& v) {
  SoilRow row{};
  row[0] = v.unitWeight;
  row[1] = v.cohesion;
  row[2] = v.phi;
  row[5] = v.e50;
  row[7] = v.tip;
  row[8] = v.side;
  return row;
}

inline SoilLayer soilLayer(int type, double top, double bottom, const LayerValues& values) {
  return SoilLayer{type, top, bottom, soilRow(values), soilRow(values)};
}

inline SectionStiffness uniformSection(double length, double width, double area, double modulus,
                                       double torsion = 0.0) {
  SectionStiffness section;
  section.depthFrom = 0.0;
  section.depthTo = length;
  for (SectionEndValues* end : {&section.top, &section.bottom}) {
    end->width = width;
    end->area = area;
    end->youngsModulus = modulus;
    end->torsionalStiffness = torsion;
  }
  return section;
}

struct AxialPileFixture {
  UnitSystem units{1, 0};
  std::vector<SoilLayer> layers;
  SoilProfile profile;
  PileRow row;
  PileProperty property;
  std::vector<SectionStiffness> sections;

  AxialPileFixture(int pileType, double length, int increments, double width, double area,
                   double modulus) {
    property.pileType = pileType;
    property.length = length;
    property.increments = increments;
    sections.push_back(uniformSection(length, width, area, modulus));
  }

  AxialPile pile() {
    profile = buildSoilProfile(layers);
    return AxialPile{row, property, sections, layers, profile, units, false};
  }
};

}  // namespace pilecap::testing
