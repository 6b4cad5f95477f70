/*
 * Turns the command line into an Options and holds the help text. ParseOptions walks the arguments
 * once, left to right, and returns at the first mistake with a sentence for the user, so `out` may
 * be partly filled when an error comes back. Options that take a value fetch it through the
 * `value` helper, which moves the loop on. Rules about two options together are checked after the
 * walk, so their order on the command line does not matter.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace vantorel {

// Kept by hand beside ParseOptions: an option added or changed there has to be changed here too,
// as nothing ties the two together.
std::string UsageText() {
    return "Usage: vantorel [options]\n"
           "Opens the study companion in a window. Without a display it says so and exits: run it\n"
           "with --headless, or on a virtual display with xvfb-run -a vantorel.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR        keep the saved data in DIR (default $XDG_DATA_HOME/vantorel)\n"
           "  --headless            run without a window\n"
           "  --driver              read automation commands on standard input (with --headless)\n"
           "  --clock YYYY-MM-DDTHH:MM:SS   start the app's clock at this local time; it then moves\n"
           "                        only with frames (and driver commands)\n"
           "  --seed N              seed the random draws, to repeat a run\n"
           "  --assets DIR          read pictures and layouts from DIR\n"
           "  --window-height PX    open the window this tall (the width follows)\n"
           "  --frames N            quit after N frames (for smoke tests); headless with --clock, they\n"
           "                        run at once on the app's clock, waiting for no real time\n"
           "  --screenshot FILE     save the last frame as a PNG when quitting (headless: drawn in\n"
           "                        software, 750 px wide)\n"
           "  --backup FILE         write everything in the data folder to FILE, then exit\n"
           "  --restore FILE        show what the backup FILE holds and, once confirmed, put it in\n"
           "                        the data folder's place (the data replaced is kept in backups/)\n"
           "  --yes                 restore without asking\n"
           "  --frame-stats         log what the window's frames cost every few seconds\n"
           "  --cloud-url URL       the cloud server (https; plain http only on this computer);\n"
           "                        also VANTOREL_CLOUD_URL\n"
           "  --cloud-config FILE   cloud settings read over the shipped ones (default\n"
           "                        $XDG_CONFIG_HOME/vantorel/cloud.json, or cloud.json in --data-dir)\n"
           "  --help, --version\n"
           "\n"
           "Keys: Tab / Shift+Tab (or Down / Up) move the focus frame, Enter or Space uses the framed\n"
           "control, Left / Right move a framed slider, Esc sends the app to the background.\n"
           "On the main screen: S starts, pauses or resumes a session; B opens the store, G the\n"
           "statistics, T the to-do list; R frames the room's objects in turn and the arrows\n"
           "(with Shift, further) move the framed one.\n";
}

// When an option is given twice the later value replaces the earlier one, since each branch simply
// assigns.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument and steps `i` past it, so the loop does not read it as an
        // option. It is taken as it stands, even if it begins with dashes; null means the command
        // line ended. Call it once per option, as each call uses up one argument.
        auto value = [&](const char* name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            (void)name;
            return std::string_view(argv[++i]);
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--driver") {
            out.driver = true;
        } else if (a == "--frame-stats") {
            out.frameStats = true;
        } else if (a == "--yes") {
            out.assumeYes = true;
        } else if (a == "--backup" || a == "--restore") {
            auto v = value(argv[i]);
            // `a` was read before `value` moved `i`, so the message still names the option and not
            // its value.
            if (!v || v->empty()) return std::string(a) + " needs a file name";
            (a == "--backup" ? out.backupFile : out.restoreFile) = std::filesystem::path(std::string(*v));
        } else if (a == "--help" || a == "-h") {
            // Only noted here: the walk goes on, and a mistake further along is still returned as
            // an error.
            out.showHelp = true;
        } else if (a == "--version") {
            out.showVersion = true;
        } else if (a == "--data-dir" || a == "--assets") {
            auto v = value(argv[i]);
            if (!v || v->empty()) return std::string(a) + " needs a folder";
            (a == "--data-dir" ? out.dataDir : out.assetDir) = std::filesystem::path(std::string(*v));
        } else if (a == "--cloud-url") {
            auto v = value("--cloud-url");
            if (!v || v->empty())
                return "--cloud-url needs the server's address, such as https://cloud.example.org";
            // Only an empty address is refused at this point; the text is otherwise stored as
            // given.
            out.cloudUrl = std::string(*v);
        } else if (a == "--cloud-config") {
            auto v = value("--cloud-config");
            if (!v || v->empty()) return "--cloud-config needs a file name";
            out.cloudConfig = std::filesystem::path(std::string(*v));
        } else if (a == "--clock") {
            auto v = value("--clock");
            // A missing value and an unreadable time both end as null, so one message covers both.
            auto t = v ? vt::DateTime::ParseIso(*v) : std::nullopt;
            if (!t) return "--clock needs a local time such as 2026-01-31T08:30:00";
            out.clock = *t;
        } else if (a == "--seed") {
            auto v = value("--seed");
            std::uint64_t seed = 0;
            // from_chars reports an error for empty text, for a minus sign (the seed is unsigned)
            // and for a number beyond 64 bits, so none of these becomes a seed.
            if (!v || std::from_chars(v->data(), v->data() + v->size(), seed).ec != std::errc())
                return "--seed needs a whole number";
            out.seed = seed;
        } else if (a == "--frames") {
            auto v = value("--frames");
            int n = 0;
            // Zero is refused because exitAfterFrames == 0 already stands for no limit; "--frames
            // 0" would otherwise run on without end.
            if (!v || std::from_chars(v->data(), v->data() + v->size(), n).ec != std::errc() || n < 1)
                return "--frames needs a number of frames (1 or more)";
            out.exitAfterFrames = n;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v || v->empty()) return "--screenshot needs a file name";
            out.screenshotAtExit = std::filesystem::path(std::string(*v));
        } else if (a == "--window-height") {
            auto v = value("--window-height");
            int h = 0;
            // The lower bound also keeps 0 out, which in Options means fitting the window to the
            // screen.
            if (!v || std::from_chars(v->data(), v->data() + v->size(), h).ec != std::errc() || h < 200)
                return "--window-height needs a number of pixels (200 or more)";
            out.windowHeight = h;
        } else {
            // Bare words end here as well: there are no positional arguments.
            return "unknown option " + std::string(a);
        }
    }
    // The paths themselves serve as the flags, which is why an empty file name is turned down
    // during the walk.
    if (!out.backupFile.empty() && !out.restoreFile.empty()) return "--backup and --restore go one at a time";
    if (out.driver && !out.headless) return "--driver runs without a window: add --headless";
    return std::nullopt;
}

}  // namespace vantorel
