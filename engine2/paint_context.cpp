/*
 * Keeps the context's operation name terminated and within its buffer.
 */
#include "engine2/paint_context.h"

#include <cstdio>

namespace canvora::engine2 {

void PaintContext::SetTag(const char* name) { std::snprintf(tag, sizeof tag, "%s", name ? name : ""); }

}  // namespace canvora::engine2
