#pragma once
// The text table of the fixed captions: one row per label (its path under the UI root and its English
// text, as the layouts build it), one column per language. Kept as gettext files in assets/lang/ so that
// translators' tools read and write them: labels.pot lists the rows in the order they are applied
// (msgctxt the label's path, msgid its English text), and <code>.po holds a language's column. A label
// whose English text an earlier label already has is that label's twin: its msgstr may stay empty, and
// it then shows what its twin was given.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::lang {

struct Language {
    const char* name;  // as logged when it is applied
    const char* code;  // its file, <code>.po; English has none (the template's own texts)
};

inline constexpr std::array<Language, 14> kLanguages{{
    {"English", "en"},
    {"Spanish", "es"},
    {"Portuguese", "pt"},
    {"Turkish", "tr"},
    {"French", "fr"},
    {"German", "de"},
    {"Italian", "it"},
    {"Simplified Chinese", "zh_CN"},
    {"Filipino/Tagalog", "fil"},
    {"Japanese", "ja"},
    {"Russian", "ru"},
    {"Korean", "ko"},
    {"Greek", "el"},
    {"Polish", "pl"},
}};

struct Row {
    std::string label;    // path under the UI root
    std::string english;  // the built text
    int twin = -1;        // the earlier row with the same English text, or -1
};

// The rows of labels.pot in `folder`; nullopt with the reason in *error when it cannot be read or a
// label is named twice.
std::optional<std::vector<Row>> ReadRows(const std::filesystem::path& folder, std::string* error);

// The texts of language `index` (0 to 13) for `rows`, in row order, twins' copies filled in. Every row
// must be there with the same English text (a changed English text leaves its translation stale),
// translated unless it is a twin, and not marked fuzzy; nothing else may be. Nullopt with the reason
// in *error otherwise.
std::optional<std::vector<std::string>> ReadColumn(const std::filesystem::path& folder, int index,
                                                   const std::vector<Row>& rows, std::string* error);

}  // namespace vantorel::lang
