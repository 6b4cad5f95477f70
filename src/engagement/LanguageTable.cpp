/*
 * Turns the gettext caption files into plain vectors, or into nullopt with one reason. ReadRows
 * parses labels.pot and fixes the row order and the twin indexes; ReadColumn takes those rows and
 * matches one language's file against them. Both go through ReadEntries, which copies what it
 * needs out of the library's memory, and ReadPoFile, which sets two thread-local pointers for the
 * length of a single read.
 */
#include "engagement/LanguageTable.h"

#include <gettext-po.h>

#include <csetjmp>
#include <unordered_map>

namespace vantorel::lang {

namespace {

// libgettextpo reports problems through a handler that must not return from a fatal one: it jumps
// back to the read, which then fails with the first problem reported.
thread_local std::jmp_buf* tJump = nullptr;
// Set only while ReadPoFile runs; it points at the caller's string, whose emptiness means that no
// problem was seen yet.
thread_local std::string* tProblem = nullptr;

// A non-fatal error returns to the parser, which goes on; the text noted here makes ReadPoFile
// reject the result afterwards. Later problems are dropped because the string is no longer empty.
// A line of -1 means there is no line number, so "file: text" is written instead of "file:12:
// text".
void Problem(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    if (tProblem && tProblem->empty()) {
        if (file)
            *tProblem = std::string(file) +
                        (line != static_cast<size_t>(-1) ? ":" + std::to_string(line) : "") + ": ";
        *tProblem += text ? text : "unreadable";
        while (!tProblem->empty() && tProblem->back() == '\n') tProblem->pop_back();
    }
    // The jump comes last: the temporary strings above are destroyed by then, and a longjmp past
    // live ones would be undefined.
    if (severity == PO_SEVERITY_FATAL_ERROR && tJump) std::longjmp(*tJump, 1);
}

// Problems that concern two messages are reported by the first one alone.
void Problem2(int severity, po_message_t message, const char* file, size_t line, size_t column, int multiline,
              const char* text, po_message_t, const char*, size_t, size_t, int, const char*) {
    Problem(severity, message, file, line, column, multiline, text);
}

const po_xerror_handler kHandler{Problem, Problem2};

// Only plain C data lives in this frame, so the jump back into it skips no destructor.
po_file_t ReadPoFile(const char* path, std::string* problem) {
    std::jmp_buf jump;
    tJump = &jump;
    tProblem = problem;
    // Zero on the direct call, 1 when Problem jumps back. Both exits clear the pointers, which
    // would otherwise refer to a finished frame.
    if (setjmp(jump) != 0) {
        tJump = nullptr;
        tProblem = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(path, &kHandler);
    tJump = nullptr;
    tProblem = nullptr;
    // Non-fatal errors still yield a file, so it is freed and refused here.
    if (file && !problem->empty()) {
        po_file_free(file);
        return nullptr;
    }
    return file;
}

struct Entry {
    std::string label, english, text;
    bool fuzzy = false;
};

std::optional<std::vector<Entry>> ReadEntries(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        *error = file.string() + ": no such file";
        return std::nullopt;
    }
    std::string problem;
    po_file_t po = ReadPoFile(file.c_str(), &problem);
    if (!po) {
        *error = problem.empty() ? file.string() + ": unreadable" : problem;
        return std::nullopt;
    }
    std::vector<Entry> entries;
    po_message_iterator_t it = po_message_iterator(po, nullptr);
    while (po_message_t m = po_next_message(it)) {
        const char* id = po_message_msgid(m);
        if (po_message_is_obsolete(m) || !id || !*id) continue;  // kept for translators; the header
        const char* context = po_message_msgctxt(m);
        const char* text = po_message_msgstr(m);
        // The strings belong to the library until po_file_free, hence the copies into Entry.
        entries.push_back({context ? context : "", id, text ? text : "", po_message_is_fuzzy(m) != 0});
    }
    po_message_iterator_free(it);
    po_file_free(po);
    return entries;
}

}  // namespace

std::optional<std::vector<Row>> ReadRows(const std::filesystem::path& folder, std::string* error) {
    auto entries = ReadEntries(folder / "labels.pot", error);
    if (!entries) return std::nullopt;
    std::vector<Row> rows;
    std::unordered_map<std::string, int> firstWithText;
    std::unordered_map<std::string, bool> seen;
    for (Entry& e : *entries) {
        if (e.label.empty() || !seen.emplace(e.label, true).second) {
            *error = "labels.pot: the label \"" + e.label + "\" is " +
                     (e.label.empty() ? "unnamed" : "named twice");
            return std::nullopt;
        }
        // emplace keeps the index already stored, so a twin always points at the first row with
        // its text: English texts A, B, A, A give twins -1, -1, 0, 0. The key is a copy, which
        // leaves e.english free to be moved below.
        auto [first, isNew] = firstWithText.emplace(e.english, static_cast<int>(rows.size()));
        rows.push_back({std::move(e.label), std::move(e.english), isNew ? -1 : first->second});
    }
    return rows;
}

std::optional<std::vector<std::string>> ReadColumn(const std::filesystem::path& folder, int index,
                                                   const std::vector<Row>& rows, std::string* error) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) {
        *error = "there is no language " + std::to_string(index);
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    // English needs no file: its column is the rows' own text.
    if (index == 0) {
        for (const Row& r : rows) texts.push_back(r.english);
        return texts;
    }
    const std::string file = std::string(kLanguages[static_cast<std::size_t>(index)].code) + ".po";
    auto entries = ReadEntries(folder / file, error);
    if (!entries) return std::nullopt;
    // Points into `entries`, which must not change while this map is in use.
    std::unordered_map<std::string, const Entry*> byLabel;
    for (const Entry& e : *entries) {
        if (!byLabel.emplace(e.label, &e).second) {
            *error = file + ": the label \"" + e.label + "\" is translated twice";
            return std::nullopt;
        }
    }
    // The missing entry is tested first because the later tests dereference it. Only the first
    // reason found is reported.
    for (const Row& r : rows) {
        auto it = byLabel.find(r.label);
        const Entry* e = it == byLabel.end() ? nullptr : it->second;
        std::string why = !e                              ? "has no row for"
                          : e->english != r.english       ? "has a stale English text for"
                          : e->fuzzy                      ? "marks as fuzzy"
                          : e->text.empty() && r.twin < 0 ? "has no text for"
                                                          : "";
        if (!why.empty()) {
            *error = file + " " + why + " the label \"" + r.label + "\"";
            return std::nullopt;
        }
        // A twin's index is lower than its own row's, so that text is already in `texts`, and it
        // is not empty because a first row must have one. With rows Play, Back, Play and texts
        // "Jugar", "Volver", "", the third becomes texts[0], "Jugar".
        texts.push_back(e->text.empty() ? texts[static_cast<std::size_t>(r.twin)] : e->text);
        // Used entries leave the map, so whatever remains after the loop is a label the table
        // lacks.
        byLabel.erase(it);
    }
    if (!byLabel.empty()) {
        *error = file + " names a label the table does not have: \"" + byLabel.begin()->first + "\"";
        return std::nullopt;
    }
    return texts;
}

}  // namespace vantorel::lang
