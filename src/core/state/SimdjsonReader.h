#pragma once
// The saved state read with simdjson On-Demand, straight into the records, with the same meaning as
// the RapidJSON reader in StateJson.cpp (wrong-typed values keep their defaults and are listed,
// unknown keys are skipped, null clears an optional, numbers are converted from their own text to
// the member's type). Every value is checked as JSON, skipped ones too. Where simdjson finds the
// text wrong, or where it would accept what the RapidJSON reader refuses (a byte-order mark, text
// nested deeper than it goes), it gives up and that reader reads the text instead, so that a text
// that is not JSON fails with the same message as before. Only for StateJson.cpp.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/JsonFields.h"

namespace vantorel::json {

class SimdjsonReader {
  public:
    static constexpr std::size_t kKeptPaths = 100;
    static constexpr int kMaxDepth = 256;  // deeper text goes to the iterative reader
    static constexpr std::size_t kSharedParserBytes = std::size_t{1} << 20;

    std::vector<std::string> ignored;  // the first kKeptPaths
    std::size_t ignoredCount = 0;

    // False when the other reader must read the text.
    template <JsonRecord R>
    bool Read(std::string_view text, R& root) {
        if (text.starts_with("\xEF\xBB\xBF")) return false;  // simdjson skips a byte-order mark
        simdjson::padded_string padded(text);
        // Small texts share a parser; a large one gets its own, whose buffers (several times the
        // text) go when it is read rather than stay for the rest of the run.
        static thread_local simdjson::ondemand::parser shared;
        std::optional<simdjson::ondemand::parser> own;
        simdjson::ondemand::parser& parser = text.size() > kSharedParserBytes ? own.emplace() : shared;
        simdjson::ondemand::document doc;
        if (parser.iterate(padded).get(doc)) return false;
        simdjson::ondemand::object object;
        if (doc.get_object().get(object)) return false;
        Record(object, root);
        // Past the root object there must be nothing: a location there is trailing content.
        const char* after = nullptr;
        return ok_ && doc.current_location().get(after) != simdjson::SUCCESS;
    }

  private:
    using Value = simdjson::ondemand::value;
    using Type = simdjson::ondemand::json_type;

    bool ok_ = true;
    int depth_ = 0;
    // Where the value being read is: field names (null for a list element) and list indexes.
    struct PathPart {
        const char* name;
        std::size_t index;
    };
    std::vector<PathPart> path_ = std::vector<PathPart>(2 * kMaxDepth + 2);
    std::size_t pathLength_ = 0;

    void Fail() { ok_ = false; }

    void Ignore() {
        ++ignoredCount;
        if (ignored.size() >= kKeptPaths) return;
        std::string path;
        for (std::size_t i = 0; i < pathLength_; ++i) {
            if (path_[i].name) {
                if (!path.empty()) path += '.';
                path += path_[i].name;
            } else {
                path += '[' + std::to_string(path_[i].index) + ']';
            }
        }
        ignored.push_back(path.empty() ? std::string("(top level)") : std::move(path));
    }

    // JSON's number grammar, which the number's own text must follow before it is converted.
    static bool JsonNumber(std::string_view s) {
        std::size_t i = 0, n = s.size();
        auto digits = [&] {
            std::size_t from = i;
            while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
            return i > from;
        };
        if (i < n && s[i] == '-') ++i;
        if (i < n && s[i] == '0')
            ++i;
        else if (!digits())
            return false;
        if (i < n && s[i] == '.' && (++i, !digits())) return false;
        if (i < n && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
            if (!digits()) return false;
        }
        return i == n;
    }

    static std::string_view NumberText(Value& v) {
        std::string_view raw = v.raw_json_token();
        while (!raw.empty() &&
               (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r'))
            raw.remove_suffix(1);
        return raw;
    }

    // Reads a value that fills nothing, as JSON: a skipped value must be JSON too.
    void Check(Value v) {
        Type type;
        if (!ok_ || v.type().get(type)) return Fail();
        switch (type) {
            case Type::object: {
                if (++depth_ > kMaxDepth) return Fail();
                simdjson::ondemand::object o;
                if (v.get_object().get(o)) return Fail();
                for (auto field : o) {
                    std::string_view key;
                    Value inner;
                    if (field.unescaped_key().get(key) || field.value().get(inner)) return Fail();
                    Check(inner);
                    if (!ok_) return;
                }
                --depth_;
                return;
            }
            case Type::array: {
                if (++depth_ > kMaxDepth) return Fail();
                simdjson::ondemand::array a;
                if (v.get_array().get(a)) return Fail();
                for (auto element : a) {
                    Value inner;
                    if (element.get(inner)) return Fail();
                    Check(inner);
                    if (!ok_) return;
                }
                --depth_;
                return;
            }
            case Type::string: {
                std::string_view s;
                if (v.get_string().get(s)) Fail();
                return;
            }
            case Type::number:
                if (!JsonNumber(NumberText(v))) Fail();
                return;
            case Type::boolean: {
                bool b;
                if (v.get_bool().get(b)) Fail();
                return;
            }
            case Type::null: {
                bool null = false;
                if (v.is_null().get(null) || !null) Fail();
                return;
            }
        }
        Fail();
    }

    // A value of the wrong type for its member: checked, listed, and the member keeps its default.
    void Wrong(Value v) {
        Ignore();
        Check(v);
    }

    template <JsonRecord R>
    void Record(simdjson::ondemand::object& object, R& record) {
        if (++depth_ > kMaxDepth) return Fail();
        int field = -1;
        constexpr auto& names = kFieldNames<R>;
        for (auto member : object) {
            simdjson::ondemand::field f;
            if (std::move(member).get(f)) return Fail();
            // Keys usually come in declaration order and without escapes: the next name is compared
            // with the key as written, and only a key that is not it is unescaped and looked up.
            const std::size_t next = static_cast<std::size_t>(field + 1);
            if (next < names.size() && f.key().unsafe_is_equal(names[next])) {
                field = static_cast<int>(next);
            } else {
                std::string_view key;
                if (f.unescaped_key().get(key)) return Fail();
                field = FieldIndex<R>(key, field);
            }
            Value v = f.value();
            if (field < 0) {
                Check(v);  // an unknown key: dropped
            } else {
                VisitField<R>(static_cast<std::size_t>(field), [&](const auto& f) {
                    path_[pathLength_++] = {f.name, 0};
                    Member(v, record.*(f.member));
                    --pathLength_;
                    return true;
                });
            }
            if (!ok_) return;
        }
        --depth_;
    }

    template <class T>
    void Member(Value v, T& member) {
        // The common case first: a value of the member's own type (what simdjson refuses here, a
        // fraction for an integer say, is looked at again below).
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            int64_t i;
            if (v.get_int64().get(i) == simdjson::SUCCESS && i >= std::numeric_limits<T>::min() &&
                i <= std::numeric_limits<T>::max()) {
                member = static_cast<T>(i);
                return;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            std::string_view s;
            if (v.get_string().get(s) == simdjson::SUCCESS) {
                member.assign(s);
                return;
            }
        }
        Type type;
        if (v.type().get(type)) return Fail();
        if constexpr (std::is_same_v<T, bool>) {
            if (type != Type::boolean) return Wrong(v);
            bool b;
            if (v.get_bool().get(b)) return Fail();
            member = b;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (type != Type::number) return Wrong(v);
            std::string_view text = NumberText(v);
            if (!JsonNumber(text)) return Fail();
            if (!FromNumber(text, member)) Ignore();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (type != Type::string) return Wrong(v);
            std::string_view s;
            if (v.get_string().get(s)) return Fail();
            member.assign(s);
        } else if constexpr (IsOptional<T>::value) {
            if (type == Type::null) {
                Check(v);
                member.reset();
                return;
            }
            if (type != Type::string) return Wrong(v);
            std::string_view s;
            if (v.get_string().get(s)) return Fail();
            member.emplace(s);
        } else if constexpr (JsonRecord<T>) {
            if (type != Type::object) return Wrong(v);
            simdjson::ondemand::object o;
            if (v.get_object().get(o)) return Fail();
            member = T{};
            Record(o, member);
        } else {
            static_assert(IsVector<T>::value, "no JSON form for this member type");
            if (type != Type::array) return Wrong(v);
            simdjson::ondemand::array a;
            if (v.get_array().get(a)) return Fail();
            member.clear();
            List(a, member);
        }
    }

    template <class V>
    void List(simdjson::ondemand::array& array, V& list) {
        using E = typename V::value_type;
        if (++depth_ > kMaxDepth) return Fail();
        std::size_t index = 0;
        for (auto element : array) {
            Value v;
            Type type;
            if (element.get(v) || v.type().get(type)) return Fail();
            path_[pathLength_++] = {nullptr, index++};
            if constexpr (std::is_same_v<E, std::string>) {
                std::string_view s;
                if (type != Type::string)
                    Wrong(v);
                else if (v.get_string().get(s))
                    Fail();
                else
                    list.emplace_back(s);
            } else if constexpr (JsonRecord<E>) {
                simdjson::ondemand::object o;
                if (type != Type::object)
                    Wrong(v);
                else if (v.get_object().get(o))
                    Fail();
                else
                    Record(o, list.emplace_back());
            } else {
                Wrong(v);  // lists hold texts or records only
            }
            --pathLength_;
            if (!ok_) return;
        }
        --depth_;
    }
};

}  // namespace vantorel::json
