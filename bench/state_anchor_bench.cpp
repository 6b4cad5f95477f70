// The saved state against its anchors: reading against simdjson On-Demand filling the same records
// (and RapidJSON's DOM), and a save against a bare SQLite program committing the same bytes (WAL,
// synchronous=FULL). Each prints ours / anchor.
// Goals: reading no slower than simdjson (ratio <= 1); a save within 1.5x of the bare commit at every
// size from 10 to 300,000 blocks.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/state/JsonFields.h"
#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/BenchStates.h"
#include "support/ChildRun.h"

namespace {
using namespace vantorel;
namespace od = simdjson::ondemand;
using bench::MakeState;

// ---- simdjson On-Demand filling the records, as its documentation shows it: each field by its
// key, each value read as the member's type (numbers as int64 or double), a wrong type skipped.

using json::IsVector;

template <class T>
void FromSimd(od::value v, T& out) {
    if constexpr (JsonRecord<T>) {
        od::object o;
        if (v.get_object().get(o)) return;
        for (auto field : o) {
            std::string_view key;
            if (field.unescaped_key().get(key)) return;
            bool found = false;
            std::apply(
                [&](const auto&... f) {
                    ((!found && key == f.name ? (found = true, FromSimd(field.value(), out.*(f.member)))
                                              : void()),
                     ...);
                },
                T::Fields());
        }
    } else if constexpr (IsVector<T>::value) {
        od::array a;
        if (v.get_array().get(a)) return;
        out.clear();
        for (auto e : a) {
            od::value ev;
            if (e.get(ev)) return;
            FromSimd(ev, out.emplace_back());
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        bool b;
        if (!v.get_bool().get(b)) out = b;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t i;
        if (!v.get_int64().get(i)) out = static_cast<T>(i);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if (!v.get_double().get(d)) out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        std::string_view s;
        if (v.is_null())
            out.reset();
        else if (!v.get_string().get(s))
            out = std::string(s);
    } else {
        std::string_view s;
        if (!v.get_string().get(s)) out.assign(s);
    }
}

bool SimdjsonRead(od::parser& parser, const simdjson::padded_string& text, State& out) {
    od::document doc;
    if (parser.iterate(text).get(doc)) return false;
    od::value root;
    if (doc.get_value().get(root)) return false;
    FromSimd(root, out);
    return true;
}

double Ms(const std::function<void()>& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int Rounds(std::int64_t blocks) {
    return blocks >= 100000 ? 11 : blocks >= 10000 ? 51 : 301;
}

// Ours against simdjson On-Demand and RapidJSON's DOM on the same text; simdjson's copy of the text
// into its padded buffer is counted, as ours reads the text as it is.
void BM_StateRead_AgainstSimdjson(benchmark::State& st) {
    const std::string text = ToJson(MakeState(st.range(0)));
    od::parser parser;
    std::vector<double> ours, simd, dom;
    for (auto _ : st) {
        for (int i = 0; i < Rounds(st.range(0)); ++i) {
            ours.push_back(Ms([&] {
                auto r = FromJson<State>(text);
                benchmark::DoNotOptimize(r.value->stats.sessionBlocks.data());
            }));
            simd.push_back(Ms([&] {
                State s;
                simdjson::padded_string padded(text);
                SimdjsonRead(parser, padded, s);
                benchmark::DoNotOptimize(s.stats.sessionBlocks.data());
            }));
            dom.push_back(Ms([&] {
                rapidjson::Document d;
                d.Parse(text.data(), text.size());
                benchmark::DoNotOptimize(d.IsObject());
            }));
        }
    }
    st.counters["ours_ms"] = bench::Median(ours);
    st.counters["simdjson_ms"] = bench::Median(simd);
    st.counters["rapidjson_dom_ms"] = bench::Median(dom);
    st.counters["ratio_to_simdjson"] = bench::Median(ours) / bench::Median(simd);
}
BENCHMARK(BM_StateRead_AgainstSimdjson)->Apply(Sizes);

// ---- a save against a bare SQLite commit of the same bytes

struct BareSqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    explicit BareSqlite(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES('STATE', ?1)", -1, &upsert,
                           nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    bool Commit(const std::string& text) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_reset(upsert);
        sqlite3_bind_text64(upsert, 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        bool ok = sqlite3_step(upsert) == SQLITE_DONE;
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
};

// The app's save as a user operation ends: serialise, store, the log line in the log file, one
// durable commit. The history is off, as in the desktop app.
void BM_StateSave_AgainstBareSqlite(benchmark::State& st) {
    vt::log::SetStderrEnabled(false);
    vt::log::SetHistoryEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-bench-save-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    vt::log::OpenFile(folder / "vantorel.log");
    {
        // Each save changes the state, as a real one does (the store writes nothing for the same text).
        State s = MakeState(st.range(0));
        std::string text = ToJson(s);
        std::string error;
        auto prefs = vt::SqlitePreferenceStore::Open(folder / "prefs.db", &error);
        BareSqlite bare(folder / "bare.db");
        std::vector<double> app, anchor;
        bool ok = prefs != nullptr;
        for (auto _ : st) {
            const int rounds = st.range(0) >= 300000 ? 7 : st.range(0) >= 100000 ? 11 : 31;
            for (int i = 0; i < rounds && ok; ++i) {
                ++s.coins;
                app.push_back(Ms([&] {
                    SaveState(*prefs, s, "Saving bench");
                    ok = prefs->Flush();
                }));
                text = ToJson(s);
                anchor.push_back(Ms([&] { ok = bare.Commit(text) && ok; }));
            }
        }
        if (!ok) st.SkipWithError("a commit failed");
        st.counters["json_mb"] = static_cast<double>(text.size()) / 1e6;
        st.counters["app_ms"] = bench::Median(app);
        st.counters["bare_sqlite_ms"] = bench::Median(anchor);
        st.counters["ratio_to_bare"] = bench::Median(app) / bench::Median(anchor);
    }
    vt::log::OpenFile(folder / "closed.log");
    std::filesystem::remove_all(folder);
    vt::log::SetHistoryEnabled(true);
    vt::log::SetStderrEnabled(true);
}
BENCHMARK(BM_StateSave_AgainstBareSqlite)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
