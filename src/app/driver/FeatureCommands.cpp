/*
 * Builds the driver's table of feature commands by passing one empty map through each feature's
 * Add function in turn. An Add function that assigns with table[name] replaces a command that an
 * earlier call stored under that name.
 */
#include "app/driver/FeatureCommands.h"

namespace vantorel::driver {

void AddAdsCommands(FeatureCommandTable& table);
void AddMusicCommands(FeatureCommandTable& table);
void AddHonestyCommands(FeatureCommandTable& table);
void AddStatsCommands(FeatureCommandTable& table);
void AddNetCommands(FeatureCommandTable& table);
void AddKeyCommands(FeatureCommandTable& table);
void AddToolsCommands(FeatureCommandTable& table);

// The table is built on the first call, and later calls return that same const object.
const FeatureCommandTable& FeatureCommands() {
    // One line per feature: Add<Feature>Commands(table), each defined in its own file here.
    static const FeatureCommandTable table = [] {
        FeatureCommandTable t;
        AddAdsCommands(t);
        AddMusicCommands(t);
        AddHonestyCommands(t);
        AddStatsCommands(t);
        AddNetCommands(t);
        AddKeyCommands(t);
        AddToolsCommands(t);
        return t;
    }();
    return table;
}

}  // namespace vantorel::driver
