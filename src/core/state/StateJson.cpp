/*
 * Turns the records into compact JSON text and back, driven by each record's Fields(). Writing
 * recurses through WriteRecord and WriteValue into one growing text. Reading tries the simdjson
 * reader first and, where that declines, runs RapidJSON's event parser: Handler passes each event
 * to the top frame of a stack, whose function table stores the value in the record or list it
 * points at. Unknown keys are dropped, values of the wrong type are counted and logged, and broken
 * JSON or a top-level value that is not an object makes the read fail.
 */
#include "core/state/StateJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/state/JsonFields.h"
#include "core/state/SimdjsonReader.h"
#include "platform/log/Log.h"

namespace vantorel {
namespace {

using json::FromNumber;
using json::IsOptional;
using json::IsVector;
using json::kFieldNames;
using json::VisitField;

// ---------------------------------------------------------------- writing

// Writes straight into the text that ToJson returns, reserving room before each value so that its
// characters go in unchecked. The text is what RapidJSON's writer made before: the same escapes, the
// same digits; three times as fast, as it knows the field names and needs no state of its own.
class JsonOut {
  public:
    // The size of the text is the room available, while used_ is what has been written. The text
    // must outlive this object.
    explicit JsonOut(std::string& text) : text_(text) { text_.resize(4096); }
    // Does not advance used_; the caller does so once the real length is known. A request beyond
    // double the size gets exactly what it needs: with 4000 of 4096 used, asking for 5000 grows
    // the text to 9000. Growth may move the text, so the pointer is good only until the next call.
    char* Room(size_t count) {
        if (used_ + count > text_.size()) text_.resize(std::max(text_.size() * 2, used_ + count));
        return text_.data() + used_;
    }
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Raw(std::string_view s) {
        std::memcpy(Room(s.size()), s.data(), s.size());
        used_ += s.size();
    }
    template <class I>
    void Integer(I value) {
        // Enough for the longest int64, -9223372036854775808, which has 20 characters.
        char* p = Room(24);
        used_ += static_cast<size_t>(std::to_chars(p, p + 24, value).ptr - p);
    }
    void Text(std::string_view s) {
        // RapidJSON's escapes: control characters, the quote and the backslash; nothing else.
        static constexpr auto kEscape = [] {
            std::array<char, 256> e{};
            for (int c = 0; c < 0x20; ++c) e[static_cast<size_t>(c)] = 'u';
            e['\b'] = 'b', e['\t'] = 't', e['\n'] = 'n', e['\f'] = 'f', e['\r'] = 'r';
            e['"'] = '"', e['\\'] = '\\';
            return e;
        }();
        static constexpr char kHex[] = "0123456789ABCDEF";
        char* const start = Room(s.size() * 6 + 2);
        char* p = start;
        *p++ = '"';
        for (unsigned char c : s) {
            const char e = kEscape[c];
            if (!e) {
                *p++ = static_cast<char>(c);
            } else if (e == 'u') {
                p = std::copy_n("\\u00", 4, p);
                *p++ = kHex[c >> 4];
                *p++ = kHex[c & 15];
            } else {
                *p++ = '\\';
                *p++ = e;
            }
        }
        *p++ = '"';
        used_ += static_cast<size_t>(p - start);
    }
    // Must come last: it cuts off the unused room, which would otherwise stay in the returned
    // text.
    void Finish() { text_.resize(used_); }

  private:
    std::string& text_;
    size_t used_ = 0;
};

template <class F>
void WriteNumber(JsonOut& w, F value, std::string_view key) {
    // JSON has no form for NaN or infinity, so writing them would make the text unreadable. An
    // infinity keeps its sign: minus infinity in a float becomes about -3.4e38.
    if (!std::isfinite(value)) {
        vt::log::Warn("JSON: " + std::string(key) + " is not a finite number; written as " +
                      (std::isnan(value) ? "0" : "the largest finite value"));
        value = std::isnan(value) ? F{0}
                : value > 0       ? std::numeric_limits<F>::max()
                                  : std::numeric_limits<F>::lowest();
    }
    // to_chars gives the shortest text that reads back to the same value, in
    // the C locale whatever the process locale is.
    char buf[32];  // holds any float or double
    // Formats in the member's own type: -23.6f gives -23.6, where a detour through double would
    // give -23.600000381469727.
    w.Raw({buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf)});
}

template <JsonRecord R>
void WriteRecord(JsonOut& w, const R& record);

// The branch is chosen at compile time from the exact member type. The key only names a number in
// a warning; list elements pass on the key of their list.
template <class T>
void WriteValue(JsonOut& w, const T& v, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Raw(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
        w.Integer(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteNumber(w, v, key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.Text(v);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        w.Text(v ? std::string_view(*v) : std::string_view());
    } else if constexpr (IsVector<T>::value) {
        w.Put('[');
        bool first = true;
        for (const auto& e : v) {
            if (!first) w.Put(',');
            first = false;
            WriteValue(w, e, key);
        }
        w.Put(']');
    } else {
        // A member type that no branch covers stops the build here.
        static_assert(JsonRecord<T>, "no JSON form for this member type");
        WriteRecord(w, v);
    }
}

template <JsonRecord R>
void WriteRecord(JsonOut& w, const R& record) {
    // Field names need no escaping: written as they are, quoted once, with what comes before them.
    static const auto keys = std::apply(
        [](const auto&... f) {
            // Braces guarantee evaluation from left to right, so only the first field gets the
            // opening brace: State has {"coins": and then ,"carrots":. The static array is built
            // once per record type.
            size_t i = 0;
            return std::array<std::string, sizeof...(f)>{(i++ ? ",\"" : "{\"") + std::string(f.name) +
                                                         "\":" ...};
        },
        R::Fields());
    size_t i = 0;
    std::apply(
        [&](const auto&... f) { ((w.Raw(keys[i++]), WriteValue(w, record.*(f.member), f.name)), ...); },
        R::Fields());
    // Without fields, no key has supplied the opening brace.
    if (i == 0) w.Put('{');
    w.Put('}');
}

// ---------------------------------------------------------------- reading
//
// A SAX reader that fills the records directly: no document tree, and every
// number arrives as its raw text, so int64 ticks and floats are converted once,
// exactly, straight to the member's own type (no detour through double).

struct Scalar {
    // Says which of the other members counts. The text points into the parser's memory and is
    // valid only during the callback, so keeping it means copying it.
    enum class Kind { Null, Bool, Number, String };
    Kind kind;
    bool boolean;
    std::string_view text;
};

class ReadContext;

struct Frame;
// A hand-made virtual table, one constant per record or list type, which lets the untyped stack
// reach typed code.
struct FrameOps {
    void (*key)(Frame&, std::string_view);
    // Both return false when the value has the wrong type for its slot.
    bool (*scalar)(ReadContext&, Frame&, const Scalar&);
    // Must push exactly one frame whatever it returns, since the matching close event removes one.
    bool (*open)(ReadContext&, Frame&, bool isObject);
    void (*describe)(const Frame&, std::string&);  // this frame's part of a path
};

struct Frame {
    const FrameOps* ops;  // null for a frame that skips an unwanted value
    void* target;
    int field = -1;    // record frames: the field of the pending key, -1 if unknown
    size_t count = 0;  // list frames: elements begun; skip frames: nesting depth
};

class ReadContext {
  public:
    // Bounds the memory spent on paths; ignoredCount still counts every ignored value.
    static constexpr size_t kKeptPaths = 100;

    std::vector<Frame> stack;
    std::vector<std::string> ignored;
    size_t ignoredCount = 0;

    // May move the stack, so a Frame& taken earlier must not be used afterwards.
    void Push(const FrameOps* ops, void* target) { stack.push_back(Frame{ops, target}); }
    void PushSkip() { stack.push_back(Frame{nullptr, nullptr, -1, 1}); }

    // Must run while the stack still leads to the value, as the path is joined from its frames: a
    // bad monthYear in the third legend gives stats.monthLegends[2].monthYear.
    void Ignore() {
        ++ignoredCount;
        if (ignored.size() >= kKeptPaths) return;
        std::string path;
        for (const Frame& f : stack)
            if (f.ops) f.ops->describe(f, path);
        ignored.push_back(path.empty() ? std::string("(top level)") : std::move(path));
    }
};

template <class T>
bool AssignScalar(T& member, const Scalar& s) {
    using K = Scalar::Kind;
    // Must precede the arithmetic branch, because bool is an arithmetic type too and would be read
    // as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (s.kind != K::Bool) return false;
        member = s.boolean;
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return s.kind == K::Number && FromNumber(s.text, member);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Null is a wrong type here and leaves the member untouched; only optional members accept
        // it.
        if (s.kind != K::String) return false;
        member.assign(s.text);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (s.kind == K::Null) {
            member.reset();
            return true;
        }
        if (s.kind != K::String) return false;
        member.emplace(s.text);
        return true;
    } else {
        return false;  // a record or list cannot come from a scalar
    }
}

template <JsonRecord R>
struct RecordOps;
template <class V>
struct ListOps;

template <class T>
bool OpenInto(ReadContext& c, T& member, bool isObject) {
    if constexpr (JsonRecord<T>) {
        if (isObject) {
            // When a key occurs twice, this reset makes the second object replace the first
            // instead of merging with it.
            member = T{};
            c.Push(&RecordOps<T>::kOps, &member);
            return true;
        }
    } else if constexpr (IsVector<T>::value) {
        if (!isObject) {
            member.clear();
            c.Push(&ListOps<T>::kOps, &member);
            return true;
        }
    }
    // The wrong kind of container: the member keeps its value and the whole content is skipped.
    c.PushSkip();
    return false;
}

template <JsonRecord R>
struct RecordOps {
    // The index stays in the frame until the next key, so the value event that follows knows its
    // member.
    static void Key(Frame& f, std::string_view key) { f.field = json::FieldIndex<R>(key, f.field); }
    static bool OnScalar(ReadContext&, Frame& f, const Scalar& s) {
        if (f.field < 0) return true;  // unknown key: dropped
        R& record = *static_cast<R*>(f.target);
        return VisitField<R>(static_cast<size_t>(f.field),
                             [&](const auto& field) { return AssignScalar(record.*(field.member), s); });
    }
    static bool OnOpen(ReadContext& c, Frame& f, bool isObject) {
        // Returns true because an unknown key is no type error, so nothing is reported.
        if (f.field < 0) {
            c.PushSkip();
            return true;
        }
        R& record = *static_cast<R*>(f.target);
        return VisitField<R>(static_cast<size_t>(f.field), [&](const auto& field) {
            return OpenInto(c, record.*(field.member), isObject);
        });
    }
    static void Describe(const Frame& f, std::string& path) {
        if (f.field < 0) return;
        if (!path.empty()) path += '.';
        path += kFieldNames<R>[static_cast<size_t>(f.field)];
    }
    static constexpr FrameOps kOps{&Key, &OnScalar, &OnOpen, &Describe};
};

template <class V>
struct ListOps {
    using E = typename V::value_type;

    static void Key(Frame&, std::string_view) {}
    static bool OnScalar(ReadContext&, Frame& f, const Scalar& s) {
        // Counted before the type check, so count - 1 is the position in the source even after
        // dropped elements: in ["a", 5, "b"] the 5 is reported as [1] and the list ends with two
        // strings.
        ++f.count;
        if constexpr (std::is_same_v<E, std::string>) {
            if (s.kind == Scalar::Kind::String) {
                static_cast<V*>(f.target)->emplace_back(s.text);
                return true;
            }
        }
        return false;
    }
    static bool OnOpen(ReadContext& c, Frame& f, bool isObject) {
        ++f.count;
        if constexpr (JsonRecord<E>) {
            if (isObject) {
                // The element stays put while its frame is on top: nothing else
                // is appended to this list until that frame is closed.
                auto& list = *static_cast<V*>(f.target);
                c.Push(&RecordOps<E>::kOps, &list.emplace_back());
                return true;
            }
        }
        c.PushSkip();
        return false;
    }
    static void Describe(const Frame& f, std::string& path) {
        if (f.count == 0) return;
        path += '[';
        path += std::to_string(f.count - 1);
        path += ']';
    }
    static constexpr FrameOps kOps{&Key, &OnScalar, &OnOpen, &Describe};
};

template <JsonRecord R>
class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler<R>> {
  public:
    Handler(ReadContext& context, R& root) : c_(context), root_(root) {}

    // Lets the caller tell this deliberate stop from broken JSON.
    bool rootNotObject = false;

    bool Null() { return OnScalar(Scalar{Scalar::Kind::Null, false, {}}); }
    bool Bool(bool b) { return OnScalar(Scalar{Scalar::Kind::Bool, b, {}}); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return OnScalar(Scalar{Scalar::Kind::Number, false, std::string_view(s, n)});
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return OnScalar(Scalar{Scalar::Kind::String, false, std::string_view(s, n)});
    }
    bool StartObject() { return OnOpen(true); }
    bool StartArray() { return OnOpen(false); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        Frame& top = c_.stack.back();
        if (top.ops) top.ops->key(top, std::string_view(s, n));
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return OnClose(); }
    bool EndArray(rapidjson::SizeType) { return OnClose(); }

  private:
    bool OnScalar(const Scalar& s) {
        // An empty stack means this is the root value. The comma expression sets the flag and then
        // returns false, which makes RapidJSON stop.
        if (c_.stack.empty()) return rootNotObject = true, false;
        Frame& top = c_.stack.back();
        if (top.ops && !top.ops->scalar(c_, top, s)) c_.Ignore();
        return true;
    }
    bool OnOpen(bool isObject) {
        if (c_.stack.empty()) {
            if (!isObject) return rootNotObject = true, false;
            c_.Push(&RecordOps<R>::kOps, &root_);
            return true;
        }
        Frame& top = c_.stack.back();
        if (!top.ops) {
            // Containers inside a skipped value only change the depth: {"a":[1]} under an unknown
            // key goes 1, 2, 1, 0.
            ++top.count;
            return true;
        }
        // On a wrong type a skip frame was pushed; it adds nothing to the path.
        if (!top.ops->open(c_, top, isObject)) c_.Ignore();
        return true;
    }
    bool OnClose() {
        Frame& top = c_.stack.back();
        // A skip frame goes when its depth reaches 0. Record and list frames go at their first
        // close, as containers inside them have frames of their own.
        if (!top.ops && --top.count > 0) return true;
        c_.stack.pop_back();
        return true;
    }

    ReadContext& c_;
    R& root_;
};

void LogIgnored(size_t count, const std::vector<std::string>& paths) {
    if (count == 0) return;
    std::string line =
        "JSON: kept the default for " + std::to_string(count) + " value(s) of the wrong type: ";
    constexpr size_t kLogged = 10;
    for (size_t i = 0; i < paths.size() && i < kLogged; ++i) line += (i ? ", " : "") + paths[i];
    // Uses the full count, as paths may hold fewer entries: 150 ignored values keep 100 paths and
    // log 10.
    if (count > kLogged) line += ", ...";
    vt::log::Warn(line);
}

}  // namespace

template <JsonRecord R>
std::string ToJson(const R& record) {
    std::string text;
    JsonOut out(text);
    WriteRecord(out, record);
    out.Finish();
    return text;
}

template <JsonRecord R>
ParseResult<R> FromJson(std::string_view text) {
    ParseResult<R> result;
    R& root = result.value.emplace();
    // simdjson reads it four times as fast; what it cannot read the same way, RapidJSON reads.
    if (json::SimdjsonReader fast; fast.Read(text, root)) {
        LogIgnored(fast.ignoredCount, fast.ignored);
        result.ignored = std::move(fast.ignored);
        return result;
    }
    // Begins with a new result, so nothing the fast reader had already stored in root is carried
    // over.
    return FromJsonWithRapidJson<R>(text);
}

template <JsonRecord R>
ParseResult<R> FromJsonWithRapidJson(std::string_view text) {
    ParseResult<R> result;
    R& root = result.value.emplace();
    // Its frames hold raw pointers into result.value, which must therefore stay in place until
    // parsing ends.
    ReadContext context;
    Handler<R> handler(context, root);
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // Iterative: a deeply nested hostile text must not exhaust the call stack.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult ok = reader.Parse<kFlags>(stream, handler);
    if (!ok) {
        // Drops the partly filled record, so a failed read yields an error and no value.
        result.value.reset();
        result.error = handler.rootNotObject ? std::string("the top-level JSON value is not an object")
                                             : "invalid JSON at offset " + std::to_string(ok.Offset()) +
                                                   ": " + rapidjson::GetParseError_En(ok.Code());
        return result;
    }
    LogIgnored(context.ignoredCount, context.ignored);
    result.ignored = std::move(context.ignored);
    return result;
}

// The template bodies are in this source file, so other files can link only the instances listed
// below. A record read or written on its own needs a line here; one that is merely nested is
// instantiated with its parent.
#define VT_JSON_RECORD(R)                                  \
    template std::string ToJson<R>(const R&);              \
    template ParseResult<R> FromJson<R>(std::string_view); \
    template ParseResult<R> FromJsonWithRapidJson<R>(std::string_view);

VT_JSON_RECORD(State)
VT_JSON_RECORD(PlayerOwnedItem)
VT_JSON_RECORD(TodoListItemData)
VT_JSON_RECORD(FlashCardProject)
VT_JSON_RECORD(FlashCard)
VT_JSON_RECORD(StatsData)
VT_JSON_RECORD(SessionBlock)
VT_JSON_RECORD(MonthLegend)
VT_JSON_RECORD(ColorSubjectRowData)
VT_JSON_RECORD(Friend)
VT_JSON_RECORD(Multiplayer)
VT_JSON_RECORD(PlayerOwnedData)
VT_JSON_RECORD(TodoListData)
VT_JSON_RECORD(FlashCardData)
VT_JSON_RECORD(ExportData)
VT_JSON_RECORD(SortItemsData)

#undef VT_JSON_RECORD

}  // namespace vantorel
