// Marks the few functions a module exports; everything else is hidden.
#pragma once

#define CANVORA_EXPORT __attribute__((visibility("default")))
