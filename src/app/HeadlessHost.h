#pragma once
// Runs the app without a window until it is asked to stop (SIGINT or SIGTERM) or, with --frames N,
// for exactly N frames. Frames keep real time, except that N frames on the app's own clock (--clock)
// run back to back, each 1/target-frame-rate long: a smoke test then waits for nothing.
namespace vantorel {
class AppRuntime;
// The exit status: 0, or 1 when the --screenshot could not be saved.
int RunHeadless(AppRuntime& app);
}  // namespace vantorel
