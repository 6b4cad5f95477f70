#pragma once
// JSON text of the saved-state records, driven by each record's Fields().
//
// Writing: one object per record, keys in declaration order, each once; numbers
// with all their digits (floats in the shortest form that reads back to the
// same value, "." as separator in every locale); a text without value as "".
// Non-finite floats cannot be JSON: NaN is written as 0 and infinities as the
// largest finite value of their type, with a warning.
//
// Reading: a record starts from its defaults and takes every member whose key
// names a field; unknown keys are skipped; a list member replaces the whole
// list, each element starting from defaults. A value of the wrong JSON type for
// its field (a text for a number, a fraction or out-of-range number for an
// integer, an array for a record, ...) leaves that field at its default, and
// a list element of the wrong type is left out; either is logged with its path
// and listed in ParseResult::ignored. null for a field that may hold no value
// (bunnyName) means no value. Only text that is not JSON at all, or whose top
// level is not an object, fails the whole parse.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"

namespace vantorel {

template <class R>
concept JsonRecord = requires {
    R::Fields();
};

template <class R>
struct ParseResult {
    std::optional<R> value;            // set when the text was a JSON object
    std::string error;                 // why not, otherwise
    std::vector<std::string> ignored;  // paths of wrong-typed values that kept their default (first 100)

    explicit operator bool() const { return value.has_value(); }
};

// Instantiated for State, each record nested in it, and the wrapper records.
template <JsonRecord R>
std::string ToJson(const R& record);

template <JsonRecord R = State>
ParseResult<R> FromJson(std::string_view text);

// The RapidJSON reader alone, which FromJson leaves the texts to that simdjson cannot read the same
// way; for the tests that hold the two readers to one meaning.
template <JsonRecord R = State>
ParseResult<R> FromJsonWithRapidJson(std::string_view text);

}  // namespace vantorel
