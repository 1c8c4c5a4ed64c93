// The batch job a painting belongs to, as the painting launch and its
// progress texts see it: set by the batch runner for each painting it
// starts, absent outside a batch.
#pragma once

#include <string>

namespace canvora::launcher {

struct BatchPainting {
    int job = 0;       // the current job, counted from 0
    int jobCount = 0;  // jobs in the queue
    std::string inputPath;
    std::string adjustPath;  // the job's settings file (*.kao); empty: the painter's own settings
    std::string painterName;
    bool inBackground = false;  // "Run in Background": no progress dialog
};

}  // namespace canvora::launcher
