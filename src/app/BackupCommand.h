#pragma once
// `vantorel --backup FILE` and `--restore FILE`: the settings' backup and restore without a window, on the
// data folder the other options name.
#include <iosfwd>

#include "app/Options.h"

namespace vantorel {

// The process's exit status: 0 done, 1 refused or failed (the message says why; nothing was changed).
// A restore asks on `in` before it replaces anything, unless `--yes` was given.
int RunBackupCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vantorel
