// One element of a read plate model as the element routines take it: its corner and mid-side
// coordinates, its material, and its share of the model's displacement vector.
#pragma once

#include <Eigen/Dense>

#include "plate/plate_element.h"
#include "plate/plate_model.h"

namespace pilecap::plate {

NodeCoordinates elementCoordinates(const PlateModel& model, const ElementRecord& element);
PlateMaterial elementMaterial(const PlateModel& model, const ElementRecord& element);
// Six values per element node, in the element's node order.
Eigen::VectorXd elementDisplacement(const ElementRecord& element,
                                    const Eigen::VectorXd& displacement);

}  // namespace pilecap::plate
