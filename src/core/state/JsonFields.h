#pragma once
// What the JSON readers and the writer of the saved state share: a record's field names and a
// visit of one field by its index, the member types they tell apart, numbers from their text.
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/state/StateJson.h"

namespace vantorel::json {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class R>
constexpr size_t kFieldCount = std::tuple_size_v<decltype(R::Fields())>;

template <class R>
constexpr auto kFieldNames = std::apply(
    [](auto... f) { return std::array<std::string_view, sizeof...(f)>{std::string_view(f.name)...}; },
    R::Fields());

// Calls fn with the index-th field of R; returns what fn returns.
template <class R, class Fn>
inline bool VisitField(size_t index, Fn&& fn) {
    static constexpr auto fields = R::Fields();
    return [&]<size_t... I>(std::index_sequence<I...>) {
        bool result = false;
        (void)((index == I ? (result = fn(std::get<I>(fields)), true) : false) || ...);
        return result;
    }
    (std::make_index_sequence<kFieldCount<R>>{});
}

// The index of the field named `key`, -1 for none. Keys usually come in declaration order: the one
// after `previous` is tried first.
template <class R>
int FieldIndex(std::string_view key, int previous) {
    constexpr auto& names = kFieldNames<R>;
    size_t next = static_cast<size_t>(previous + 1);
    if (next < names.size() && names[next] == key) return static_cast<int>(next);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return static_cast<int>(i);
    return -1;
}

template <class T>
bool FromNumber(std::string_view text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace vantorel::json
