// Saved-state JSON: our RapidJSON mapping against the same mapping written
// with nlohmann_json (here only, for comparison), and the whole save including
// the durable flush to SQLite.
#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/state/JsonFields.h"
#include "core/state/StateJson.h"
#include "core/state/StateStorage.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/BenchStates.h"

namespace {
using namespace vantorel;

using bench::MakeState;

// ---- the same field lists driving nlohmann_json

using json::IsVector;

// Builds a JSON tree by walking the value's type at compile time: a record becomes an object, a
// vector an array, and both recurse into their parts. The ordered variant keeps keys in the order
// they are inserted, so they follow T::Fields(); plain nlohmann::json would sort them by name.
template <class T>
nlohmann::ordered_json ToNl(const T& v) {
    if constexpr (JsonRecord<T>) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        std::apply([&](const auto&... f) { ((j[f.name] = ToNl(v.*(f.member))), ...); }, T::Fields());
        return j;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json j = nlohmann::ordered_json::array();
        for (const auto& e : v) j.push_back(ToNl(e));
        return j;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // An empty optional is written as "" and not as null, so reading the text back gives an
        // optional that holds an empty string.
        return v.value_or("");
    } else {
        return v;
    }
}

// Fills out in place and reports nothing: a missing key or a value of the wrong kind leaves what
// out already held, so the caller's defaults survive.
template <class T>
void FromNl(const nlohmann::json& j, T& out) {
    if constexpr (JsonRecord<T>) {
        if (!j.is_object()) return;
        // The contains test must come first, because operator[] on a const json requires the key
        // to exist. The void() arm gives both sides of the conditional the same type.
        std::apply(
            [&](const auto&... f) {
                ((j.contains(f.name) ? FromNl(j[f.name], out.*(f.member)) : void()), ...);
            },
            T::Fields());
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        out.clear();
        // The element is appended with its defaults and then filled, so one of the wrong kind
        // still takes its place and later elements keep their index.
        for (const auto& e : j) FromNl(e, out.emplace_back());
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch has to stand before the integral one: bool is an integral type too, and
        // there a JSON true would fail the number test and be ignored.
        if (j.is_boolean()) out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // A number written as 3.0 parses as floating point and is passed over here, while the
        // floating-point branch below also takes integers.
        if (j.is_number_integer()) out = j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (j.is_string()) out = j.get<std::string>();
        if (j.is_null()) out.reset();
    } else {
        if (j.is_string()) out = j.get<std::string>();
    }
}

// The argument is the number of session blocks given to MakeState. At 10 the 300 owned items make
// up most of the text; at 100000 the blocks do.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

void BM_StateWrite_Ours(benchmark::State& st) {
    // Built before the loop, so that only the serialising is timed.
    const State s = MakeState(st.range(0));
    size_t bytes = 0;
    for (auto _ : st) {
        std::string text = ToJson(s);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The state does not change between passes, so the last size times the iterations is the total
    // written.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
    st.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateWrite_Ours)->Apply(Sizes);

// ---- the same field lists driving RapidJSON's writer (what ToJson used before)

template <class T>
void ToRj(rapidjson::Writer<rapidjson::StringBuffer>& w, const T& v) {
    if constexpr (JsonRecord<T>) {
        w.StartObject();
        // The inner comma writes each key before its value, and the outer fold keeps the fields in
        // the order of Fields().
        std::apply([&](const auto&... f) { ((w.Key(f.name), ToRj(w, v.*(f.member))), ...); }, T::Fields());
        w.EndObject();
    } else if constexpr (IsVector<T>::value) {
        w.StartArray();
        for (const auto& e : v) ToRj(w, e);
        w.EndArray();
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(v);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        w.Int(v);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        w.Int64(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // to_chars writes the shortest text that reads back as the same T. A float 0.1f gives 0.1,
        // where Writer::Double would first widen it and write many more digits. The result has no
        // terminating zero, so its length is passed along.
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        w.RawValue(buf, static_cast<size_t>(end - buf), rapidjson::kNumberType);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        w.String(v.value_or(""));
    } else {
        w.String(v);
    }
}

void BM_StateWrite_RapidJsonWriter(benchmark::State& st) {
    const State s = MakeState(st.range(0));
    size_t bytes = 0;
    for (auto _ : st) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        ToRj(w, s);
        // The copy into a std::string is timed on purpose, since ToJson hands back a string as
        // well.
        std::string text(buffer.GetString(), buffer.GetSize());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The same text as ours, byte for byte, or the comparison means nothing.
    rapidjson::StringBuffer buffer;
    // A second, untimed pass, since the buffer of the loop is gone by now.
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    ToRj(w, s);
    if (std::string(buffer.GetString(), buffer.GetSize()) != ToJson(s)) st.SkipWithError("texts differ");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
}
BENCHMARK(BM_StateWrite_RapidJsonWriter)->Apply(Sizes);

void BM_StateWrite_Nlohmann(benchmark::State& st) {
    const State s = MakeState(st.range(0));
    size_t bytes = 0;
    for (auto _ : st) {
        // Times both building the whole tree and dumping it, whereas ToRj streams straight into
        // its buffer.
        std::string text = ToNl(s).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
}
BENCHMARK(BM_StateWrite_Nlohmann)->Apply(Sizes);

void BM_StateRead_RapidJson(benchmark::State& st) {
    const std::string text = ToJson(MakeState(st.range(0)));
    for (auto _ : st) {
        auto r = FromJson<State>(text);
        if (!r) {
            st.SkipWithError(r.error.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left by hand, before
            // r.value is used.
            break;
        }
        benchmark::DoNotOptimize(r.value->stats.sessionBlocks.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_StateRead_RapidJson)->Apply(Sizes);

void BM_StateRead_Nlohmann(benchmark::State& st) {
    const std::string text = ToJson(MakeState(st.range(0)));
    for (auto _ : st) {
        // A fresh state for each pass, so that every pass pays for growing the vectors from
        // nothing.
        State s;
        FromNl(nlohmann::json::parse(text), s);
        benchmark::DoNotOptimize(s.stats.sessionBlocks.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_StateRead_Nlohmann)->Apply(Sizes);

// What every change in the app costs: serialise, store, commit with fsync, log.
void BM_StateSave_Sqlite(benchmark::State& st) {
    vt::log::SetStderrEnabled(false);
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        // The store lives in this inner block so that it is closed before its folder is removed.
        std::string error;
        auto prefs = vt::SqlitePreferenceStore::Open(folder / "prefs.db", &error);
        const State s = MakeState(st.range(0));
        if (!prefs) st.SkipWithError(error.c_str());
        for (auto _ : st) {
            if (prefs) SaveState(*prefs, s, "Saving bench");
            // Flushing after each save makes every iteration pay for its own commit instead of
            // letting several share one.
            if (!prefs || !prefs->Flush()) {
                st.SkipWithError("flush failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
    vt::log::SetStderrEnabled(true);
}
BENCHMARK(BM_StateSave_Sqlite)->Apply(Sizes);

}  // namespace
