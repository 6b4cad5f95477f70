// Exports from the statistics menu: every block as a spreadsheet and a calendar, and the month's chart,
// written into the user's documents folder; the screen says where they went.
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/files/UserFolders.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "stats/StatsExport.h"
#include "stats/StatsScreenParts.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel {

stats::ExportResult UltimateStatsUI::ExportButton() {
    // Declared outside the guarded block so that the caller gets the export's result even if
    // showing the message fails afterwards.
    stats::ExportResult r;
    vt::Guarded("Export Button", [&] {
        auto& platform = vt::Platform::Current();
        r = stats::ExportSessions(stats::St().stats, platform.clock->Now(), Selection().dateSelected,
                                  vt::DocumentsFolder(), platform.assetFolder.string());
        std::string message;
        // Either outcome builds a message for the same panel. One block reads "Your 1 session is
        // in", three read "Your 3 sessions are in", followed by the folder and the three file
        // names.
        if (r.ok) {
            vt::log::Info("Exported " + std::to_string(r.blocks) + " session blocks to " + r.folder.string());
            message = "Your " + std::to_string(r.blocks) + (r.blocks == 1 ? " session is" : " sessions are") +
                      " in " + r.folder.string() + ":\n" + r.csv.filename().string() + " (spreadsheet)\n" +
                      r.ics.filename().string() + " (calendar)\n" + r.chart.filename().string() +
                      " (this month by subject)";
        } else {
            vt::log::Warn("Export failed: " + r.error);
            message = "The export did not work: " + r.error + ". Your sessions are unchanged.";
        }
        // The text is set before the panel is activated, so it doesn't appear with the message of
        // an earlier export.
        vt::Node& ui = GetNode().Require("ExportUI");
        stats::TextAt(ui, "Panel/Message").text = message;
        ui.SetActive(true);
    });
    return r;
}

void UltimateStatsUI::CloseExport() {
    // Only hides the panel; the exported files stay where they are.
    vt::Guarded("Close Export", [&] { GetNode().Require("ExportUI").SetActive(false); });
}

}  // namespace vantorel
