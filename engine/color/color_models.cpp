/*
 * Reports an out-of-range colour conversion by sending a fixed debug message.
 */
#include "engine/color/color_models.h"

#include "support/debug_message.h"

namespace canvora::engine::color_detail {

void ReportColorError() { canvora::support::DebugMessage("color err"); }

}  // namespace canvora::engine::color_detail
