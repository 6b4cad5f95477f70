// The statistics screen's commands: exporting the sessions as the menu's Export does.
#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "stats/UltimateStatsUI.h"

namespace vantorel::driver {

void AddStatsCommands(FeatureCommandTable& table) {
    // {"cmd":"statsExport"}: the files written into the documents folder, and the message the screen shows.
    table["statsExport"] = [](AppRuntime&, const rapidjson::Value&, JsonWriter& w) {
        UltimateStatsUI* ui = UltimateStatsUI::Instance();
        if (!ui) throw CommandError("the statistics screen is not there yet");
        const stats::ExportResult r = ui->ExportButton();
        if (!r.ok)
            throw CommandError("export failed: " +
                               (r.error.empty() ? std::string("no saved state") : r.error));
        w.Key("folder"), w.String(r.folder.string().c_str());
        w.Key("csv"), w.String(r.csv.string().c_str());
        w.Key("ics"), w.String(r.ics.string().c_str());
        w.Key("chart"), w.String(r.chart.string().c_str());
        w.Key("blocks"), w.Uint64(r.blocks);
    };
}

}  // namespace vantorel::driver
