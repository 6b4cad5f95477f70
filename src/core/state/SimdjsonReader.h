#pragma once
// The saved state read with simdjson On-Demand, straight into the records, with the same meaning as
// the RapidJSON reader in StateJson.cpp (wrong-typed values keep their defaults and are listed,
// unknown keys are skipped, null clears an optional, numbers are converted from their own text to
// the member's type). Every value is checked as JSON, skipped ones too. Where simdjson finds the
// text wrong, or where it would accept what the RapidJSON reader refuses (a byte-order mark, text
// nested deeper than it goes), it gives up and that reader reads the text instead, so that a text
// that is not JSON fails with the same message as before. Only for StateJson.cpp.
#include <simdjson.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // False when the other reader must read the text. `readable`: bytes that may be read from
    // text.data() on (at least its size); with simdjson's padding beyond the text, it is read in place.
    template <JsonRecord R>
    bool Read(std::string_view text, std::size_t readable, R& root) {
        if (text.starts_with("\xEF\xBB\xBF")) return false;  // simdjson skips a byte-order mark
        std::optional<simdjson::padded_string> copy;
        simdjson::padded_string_view padded =
            readable >= text.size() + simdjson::SIMDJSON_PADDING
                ? simdjson::padded_string_view(text.data(), text.size(), readable)
                : simdjson::padded_string_view(copy.emplace(text));
        // Small texts share a parser; a large one gets its own, whose buffers (several times the
        // text) go when it is read rather than stay for the rest of the run.
        static thread_local simdjson::ondemand::parser shared;
        std::optional<simdjson::ondemand::parser> own;
        simdjson::ondemand::parser& parser = text.size() > kSharedParserBytes ? own.emplace() : shared;
        countLists_ = text.size() > kSharedParserBytes;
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
    bool countLists_ = false;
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

    // An integer as JSON writes it (-?(0|[1-9][0-9]*)) that fits int64, eight digits at a time (the
    // ticks of a session are 18 digits); false for any other text, which the slow path then reads.
    static bool Integer(std::string_view s, int64_t& out) {
        const bool negative = !s.empty() && s[0] == '-';
        if (negative) s.remove_prefix(1);
        if (s.empty() || s.size() > 19 || (s[0] == '0' && s.size() > 1)) return false;
        uint64_t value = 0;
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t chunk;
            std::memcpy(&chunk, s.data() + i, 8);
            // Every byte '0'..'9': its high nibble is 3, and adding 6 keeps it 3.
            if ((chunk & 0xF0F0F0F0F0F0F0F0) != 0x3030303030303030 ||
                ((chunk + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) != 0x3030303030303030)
                return false;
            chunk -= 0x3030303030303030;
            chunk = chunk * 10 + (chunk >> 8);
            chunk = (((chunk & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
                     (((chunk >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
                    32;
            value = value * 100000000 + chunk;
        }
        for (; i < s.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(s[i]) - unsigned{'0'};
            if (digit > 9) return false;
            value = value * 10 + digit;
        }
        // 19 digits fit in 64 bits unsigned; the sign decides what fits int64.
        constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        if (value > kMax + (negative ? 1 : 0)) return false;
        out = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
        return true;
    }

    // The number's text read as a double (correctly rounded) to the member's own type, as from_chars
    // would read the text straight into it: false where the two could differ. Rounding to double
    // first changes the float only when the double lands exactly halfway between two floats, and
    // from_chars treats values out of a float's normal range as out of range.
    template <class T>
    static bool Narrow(double d, T& member) {
        if constexpr (std::is_same_v<T, double>) {
            member = d;
            return true;
        } else {
            static_assert(std::is_same_v<T, float>);
            const float f = static_cast<float>(d);
            if (d != 0 && !std::isnormal(f)) return false;
            if (static_cast<double>(f) != d) {
                const double other = std::nextafter(f, d > f ? HUGE_VALF : -HUGE_VALF);
                if (d - static_cast<double>(f) == other - d) return false;
            }
            member = f;
            return true;
        }
    }

    // Reads a value that fills nothing, as JSON: a skipped value must be JSON too.
    // Values are taken by reference throughout: copying simdjson's small iterator objects through the
    // stack stalled every field on store forwarding.
    void Check(Value& v) {
        Type type;
        if (!ok_ || v.type().get(type)) return Fail();
        switch (type) {
            case Type::object: {
                if (++depth_ > kMaxDepth) return Fail();
                simdjson::ondemand::object o;
                if (v.get_object().get(o)) return Fail();
                for (auto field : o) {
                    std::string_view key;
                    if (field.error() || field.value_unsafe().unescaped_key().get(key)) return Fail();
                    Check(field.value_unsafe().value());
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
                    if (element.error()) return Fail();
                    Check(element.value_unsafe());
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
    void Wrong(Value& v) {
        Ignore();
        Check(v);
    }

    template <JsonRecord R>
    void Record(simdjson::ondemand::object& object, R& record) {
        if (++depth_ > kMaxDepth) return Fail();
        int field = -1;
        constexpr auto& names = kFieldNames<R>;
        for (auto member : object) {
            if (member.error()) return Fail();
            simdjson::ondemand::field& f = member.value_unsafe();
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
            Value& v = f.value();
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
    void Member(Value& v, T& member) {
        // The common case first: a value of the member's own type (what simdjson refuses here, a
        // fraction for an integer say, is looked at again below).
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            int64_t i;
            if (Integer(NumberText(v), i) && i >= std::numeric_limits<T>::min() &&
                i <= std::numeric_limits<T>::max()) {
                member = static_cast<T>(i);
                return;
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (v.get_double().get(d) == simdjson::SUCCESS && Narrow(d, member)) return;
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
        if constexpr (JsonRecord<E>) {
            // In a large text, counted first, so that a long list of records takes fresh memory once
            // rather than in ever larger steps (a small one is not worth the second pass). A list
            // simdjson cannot count is not JSON: the other reader reads it.
            std::size_t count = 0;
            if (countLists_ && array.count_elements().get(count)) return Fail();
            list.reserve(count);
        }
        std::size_t index = 0;
        for (auto element : array) {
            Type type;
            if (element.error()) return Fail();
            Value& v = element.value_unsafe();
            if (v.type().get(type)) return Fail();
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
