// A stand-in for the painting host Main.dll, for the tests of KaLaunch's
// host route: its Entry paints the block's picture (every byte inverted,
// whatever it returns), writes Main.ini as main does before it returns, and
// returns the result it was told. A test keeps the module loaded while it
// paints and tells it the plan through StandInMainSetup.
#pragma once

struct StandInMainPlan {
    const char* mainIniPath = nullptr;    // where Main.ini is written; null: nothing is written
    int result = 1;                       // what Entry returns
    int agentNo = 0;                      // [AGENT] No
    const char* skillSection = nullptr;   // a painter whose Skill is written, or null
    int skill = 2;
};

// The plan is copied; the last Entry's view of the block is kept.
using StandInMainSetupFn = void (*)(const StandInMainPlan* plan);
// How many times Entry ran, and the picture size and output size it was given.
struct StandInMainCall {
    int calls = 0;
    int imageWidth = 0, imageHeight = 0;
    int outWidth = 0, outHeight = 0;
    bool emptyScript = false;
    bool hasWindow = false;
};
using StandInMainLastCallFn = void (*)(StandInMainCall* call);
