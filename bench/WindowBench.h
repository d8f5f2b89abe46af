#pragma once

#include "bench/BenchTree.h"

#include <QString>

namespace bench
{

// The window runs: each program's own window, offscreen, timed from the action to the event
// loop being idle, against a bare window doing the same with plain editors. Start-ups run in
// processes of their own (this program again, with --child); the other actions in one.
struct WindowRun {
    QString home;   // the tree's HOME
    Tree tree;
    int categories = 0;
    int projectsPerCategory = 0;
    int repetitions = 5;
};

struct WindowParts {
    bool startUp = false;
    bool actions = false;
    bool scaling = false;
};

// Start-ups (planner, planner carrying items forward, health tracker) against the bare
// window, then the actions on the big tree and the scaling pair.
void RunWindowBench(const WindowRun& big, const WindowRun& hundred, const WindowRun& thousand,
                    bool withFitness, const WindowParts& parts);

// A child run: argv[1] == "--child"; returns the exit status.
int RunChild(int argc, char** argv);

} // namespace bench
