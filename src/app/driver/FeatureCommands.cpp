#include "app/driver/FeatureCommands.h"

namespace vantorel::driver {

void AddMusicCommands(FeatureCommandTable& table);
void AddHonestyCommands(FeatureCommandTable& table);
void AddStatsCommands(FeatureCommandTable& table);
void AddNetCommands(FeatureCommandTable& table);

const FeatureCommandTable& FeatureCommands() {
    // One line per feature: Add<Feature>Commands(table), each defined in its own file here.
    static const FeatureCommandTable table = [] {
        FeatureCommandTable t;
        AddMusicCommands(t);
        AddHonestyCommands(t);
        AddStatsCommands(t);
        AddNetCommands(t);
        return t;
    }();
    return table;
}

}  // namespace vantorel::driver
