#pragma once
// A program run to its end as a child process: its wall time and peak resident memory.
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;   // started and exited with 0
    double ms = 0;     // from the spawn to the exit
    double cpuMs = 0;  // user and system time of the child (steadier than wall time on a busy machine)
    double peakMb = 0;
};

// Output goes to /dev/null.
ChildRun RunChild(const std::vector<std::string>& args);
// The median of values (0 when empty).
double Median(std::vector<double> values);

}  // namespace bench
