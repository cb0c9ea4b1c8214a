// The results as pictures: `<stem>.html`, one page a browser opens without network or other
// files. It is drawn from the same RunResults as `<stem>.json`: a table of the governing
// values and one of the cap displacement per analysis, then per pile the profiles along the
// pile with every analysis overlaid and the envelopes shaded, and the spring curves of the
// curve data file. What the run did not produce is listed at the top.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run_results.h"
#include "svg_plot.h"

namespace pilecap::cli {

// The profiles along pile `pile` (deflection, moment, shear, soil reaction, axial force when
// printed), each with a series per analysis that has results and an area per envelope.
std::vector<Plot> pileProfilePlots(const RunResults& results, int pile);

// The whole page.
std::string resultsPage(const RunResults& results, std::string_view version);

}  // namespace pilecap::cli
