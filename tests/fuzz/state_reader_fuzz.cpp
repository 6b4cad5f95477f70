// Any bytes as the saved state's stored text. Reading never fails the process; a state read writes text
// that reads whole and writes itself again (a name without value is written as "", so the first writing
// may differ from the state read, never the second); text that cannot be read whole is kept aside exactly
// as it was, under its key and in a file, and the outcome says so.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/time/Clock.h"

namespace {

namespace fs = std::filesystem;
using namespace vantorel;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "state reader fuzz: %s\n", what);
    std::abort();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the kept-aside files go: VT_FUZZ_FOLDER when the fault tool gives one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const char* given = std::getenv("VT_FUZZ_FOLDER");
        fs::path f = given
                         ? fs::path(given)
                         : fs::temp_directory_path() / ("vantorel-state-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void ReadsBackTheSame(std::string_view text) {
    ParseResult<State> parsed = FromJson<State>(text);
    if (!parsed) return;
    const std::string written = ToJson(*parsed.value);
    ParseResult<State> again = FromJson<State>(written);
    if (!again) Fail("a state read from text wrote text that cannot be read");
    if (!again.ignored.empty()) Fail("a state read from text wrote values that cannot be read");
    if (ToJson(*again.value) != written) Fail("a state written twice is written differently");
}

void KeepsWhatItCannotRead(std::string_view text) {
    vt::MemoryPreferenceStore prefs;
    prefs.SetString(kStateKey, std::string(text));
    vt::ManualClock clock(*vt::DateTime::ParseIso("2026-03-14T09:00:00"));
    LoadOutcome out = LoadState(prefs, Folder(), clock);
    if (!out.KeptAside()) {
        if (prefs.HasKey(kDamagedStateKey)) Fail("a state read whole was kept aside");
        return;
    }
    if (prefs.GetString(kDamagedStateKey) != text) Fail("the kept-aside key does not hold the original");
    if (out.keptAside.empty()) Fail("no kept-aside file was written");
    if (ReadAll(out.keptAside) != text) Fail("the kept-aside file does not hold the original");
    fs::remove(out.keptAside);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadsBackTheSame(text);
    KeepsWhatItCannotRead(text);
    return 0;
}
