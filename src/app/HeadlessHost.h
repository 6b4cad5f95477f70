#pragma once
// Runs the app without a window in real time, until it is asked to stop (SIGINT or SIGTERM).
namespace vantorel {
class AppRuntime;
int RunHeadless(AppRuntime& app);
}  // namespace vantorel
