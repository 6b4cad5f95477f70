#pragma once
// `--frame-stats`: what the window's frames cost, logged every few seconds. Times are the main
// thread's CPU time (what a frame takes from the machine), not wall time.
#include <cstdint>
#include <string>

namespace vantorel {

class FrameStats {
  public:
    enum class Phase { Update, Draw, Present, Count };
    static constexpr double kReportSeconds = 5;

    explicit FrameStats(bool enabled) : enabled_(enabled) {}

    // Marks the start of a phase (the previous one ends there).
    void Begin(Phase phase);
    // Ends the frame: the last phase stops, and every kReportSeconds of wall time a line is logged.
    void EndFrame(std::int64_t repaintedPixels, bool presented);

    // The report line for the frames so far, or empty when there were none.
    std::string Report(double seconds) const;

  private:
    static double ThreadCpuSeconds();
    void Stop();

    bool enabled_;
    int current_ = -1;
    double phaseStart_ = 0;
    double spent_[static_cast<int>(Phase::Count)] = {};
    int frames_ = 0, presented_ = 0;
    std::int64_t repainted_ = 0;
    std::uint64_t windowStart_ = 0;
    double processStart_ = 0, processSpent_ = 0;
};

}  // namespace vantorel
