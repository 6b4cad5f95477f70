/*
 * Turns delimited text into flashcards and flashcards back into such text. The reader walks the
 * text with one position and one line count. It takes a line starting with # as a setting or a
 * comment, and otherwise reads a whole record, checks its quoting, encoding and number of fields,
 * and only then makes a card of it, reducing HTML to plain text if a header asked for that. A
 * record that fails adds an error with its starting line, and reading goes on after it. The writer
 * quotes a field where a bare one could be split or its line taken for a comment.
 */
#include "tools/CardText.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace vantorel::tools {
namespace {

char SeparatorChar(CardSeparator s) {
    switch (s) {
        case CardSeparator::Comma:
            return ',';
        case CardSeparator::Semicolon:
            return ';';
        case CardSeparator::Tab:
            break;
    }
    // Tab leaves the switch and ends here, so the function returns a character on every path.
    return '\t';
}

const char* SeparatorName(CardSeparator s) {
    switch (s) {
        case CardSeparator::Comma:
            return "comma";
        case CardSeparator::Semicolon:
            return "semicolon";
        case CardSeparator::Tab:
            break;
    }
    return "tab";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns a view into the caller's text, not a copy, so it is valid only as long as that text is.
// A carriage return is dropped at the end only, where a line cut at '\n' from a "\r\n" file leaves
// one.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<CardSeparator> ParseSeparator(std::string_view value) {
    const std::string v = Lower(Trim(value));
    // Trim removes tabs too, so a value that is a bare tab character arrives here empty; the word
    // "tab" is the form that matches.
    if (v == "tab" || v == "\t") return CardSeparator::Tab;
    if (v == "comma" || v == ",") return CardSeparator::Comma;
    if (v == "semicolon" || v == ";") return CardSeparator::Semicolon;
    return std::nullopt;
}

// HTML fields hold line breaks as tags and special characters as entities; a card here is plain text.
std::string FromHtml(std::string_view html) {
    std::string out;
    // One pass from left to right, and replaced text is not looked at again: "&amp;lt;" gives "&"
    // for its first five characters, then "lt;" is copied, so the result is the text "&lt;" and
    // not "<".
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string_view::npos) {
                // A "<" with no ">" after it starts no tag, so the rest is kept as it stands.
                out.append(html.substr(i));
                break;
            }
            const std::string tag = Lower(html.substr(i + 1, end - i - 1));
            // The prefix test takes "<br>", "<br/>" and "<br />" alike. Closing tags of blocks end
            // a line too, and other tags vanish without a trace while the text between them stays.
            if (tag.rfind("br", 0) == 0 || tag == "/div" || tag == "/p") out += '\n';
            i = end + 1;
        } else if (html[i] == '&') {
            static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
                {"&amp;", "&"},   {"&lt;", "<"},  {"&gt;", ">"},
                {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            bool matched = false;
            for (const auto& [entity, text] : kEntities) {
                if (html.substr(i, entity.size()) == entity) {
                    out.append(text);
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            // An ampersand that starts none of the known entities is ordinary text. Moving on by
            // one character here is also what keeps the loop from standing still.
            if (!matched) out += html[i++];
        } else {
            out += html[i++];
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

struct Record {
    std::vector<std::string> fields;
    std::size_t line = 0;
    std::string error;
};

// One record from `at`, which ends past it. Line breaks inside quotes belong to the field.
Record ReadRecord(std::string_view text, std::size_t& at, std::size_t& line, char sep) {
    Record r;
    r.line = line;
    std::string field;
    bool quoted = false, afterQuote = false;
    auto endField = [&] {
        r.fields.push_back(std::move(field));
        // A moved-from string has no specified content, so it is cleared before the next field is
        // gathered in it.
        field.clear();
        quoted = afterQuote = false;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote and leaves the field open: "a""b" in the
                // text gives a"b. It has to be tested before a quote is taken as the closing one.
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    field += '"';
                    at += 2;
                    continue;
                }
                quoted = false;
                afterQuote = true;
                ++at;
                continue;
            }
            // Skips the '\r' of a "\r\n" pair; the '\n' is then stored and counted on the next
            // turn, so a break inside a field is kept as a single '\n'.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
                continue;
            }
            if (c == '\n') ++line;
            field += c;
            ++at;
            continue;
        }
        if (c == '\n' || c == '\r') {
            // "\r\n" is passed over as one break. Taking the two characters separately would add
            // an empty record and count the line twice.
            at += (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
            ++line;
            endField();
            return r;
        }
        if (c == sep) {
            endField();
            ++at;
            continue;
        }
        if (afterQuote) {
            // Only the first fault is kept, and reading goes on to the end of the record, so that
            // the next call starts at a new line and not in the middle of this one.
            if (r.error.empty())
                r.error = "text after a closing quote; a quote inside a field is written twice";
            field += c;
            ++at;
            continue;
        }
        // A quote opens a quoted field only as its first character; in 5" pipe it is plain text.
        if (c == '"' && field.empty()) {
            quoted = true;
            ++at;
            continue;
        }
        field += c;
        ++at;
    }
    // An unclosed quote takes in everything up to the end of the text, so this error carries the
    // line where the record began, which is the useful one.
    if (quoted && r.error.empty()) r.error = "a quoted field is not closed";
    endField();
    return r;
}

// A quoted field may hold line breaks: the first card ends at the first line break outside quotes.
bool FirstRecordHasTab(std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == '\t') return true;
        if (!quoted && (c == '\n' || c == '\r')) return false;
    }
    return false;
}

// Besides what would split the field, a leading '#' needs quotes: bare at the start of a line, it
// would make ParseCardText skip the card as a comment.
bool NeedsQuotes(std::string_view field, char sep) {
    return field.find_first_of(std::string{sep, '"', '\n', '\r'}) != std::string_view::npos ||
           (!field.empty() && (field.front() == '#' || field.front() == ' ' || field.back() == ' '));
}

std::string Field(std::string_view field, char sep) {
    if (!NeedsQuotes(field, sep)) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Write(const std::vector<FlashCard>& cards, char sep) {
    std::string out;
    for (const FlashCard& c : cards) out += Field(c.front, sep) + sep + Field(c.back, sep) + "\n";
    return out;
}

}  // namespace

CardTextImport ParseCardText(std::string_view text) {
    CardTextImport out;
    // Drops a UTF-8 byte order mark, which would otherwise hide a '#' at the very start or become
    // part of the first front.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t at = 0, line = 1;
    bool separatorNamed = false, inHeader = true;
    while (at < text.size()) {
        // Header lines come first; a "#" line among the cards is a comment.
        if (text[at] == '#') {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view header = Trim(text.substr(at + 1, end - at - 1));
            // Without a final line break, `end` is the size of the text and `at` goes one past it,
            // which the loop condition takes as the end.
            at = end + 1;
            const std::size_t colon = header.find(':');
            const std::string key =
                colon == std::string_view::npos ? "" : Lower(Trim(header.substr(0, colon)));
            const std::string_view value = colon == std::string_view::npos ? "" : header.substr(colon + 1);
            if (inHeader && key == "separator") {
                if (auto s = ParseSeparator(value)) {
                    out.separator = *s;
                    separatorNamed = true;
                } else {
                    // separatorNamed stays false here, so the separator is still worked out from
                    // the first record.
                    out.errors.push_back({line, "unknown separator \"" + std::string(Trim(value)) +
                                                    "\"; tab, comma and semicolon are known"});
                }
            } else if (inHeader && key == "html") {
                out.html = Lower(Trim(value)) == "true";
            }
            ++line;
            continue;
        }
        if (inHeader && !separatorNamed) {
            // Without a header the first card tells: a tab means tab-separated, else CSV.
            out.separator = FirstRecordHasTab(text.substr(at)) ? CardSeparator::Tab : CardSeparator::Comma;
        }
        // From the first record on, separator and html lines no longer count, so the settings
        // cannot change between cards.
        inHeader = false;
        const char sep = SeparatorChar(out.separator);
        Record r = ReadRecord(text, at, line, sep);
        // ReadRecord has already moved past the line, so going on here cannot loop forever.
        if (r.fields.size() == 1 && Trim(r.fields[0]).empty() && r.error.empty()) continue;  // a blank line
        bool utf8 = true;
        for (const std::string& f : r.fields)
            utf8 = utf8 && g_utf8_validate(f.data(), static_cast<gssize>(f.size()), nullptr);
        // The order decides which single reason is given: a quoting fault comes before bad
        // encoding, and that before a missing back.
        if (!r.error.empty()) {
            out.errors.push_back({r.line, r.error});
        } else if (!utf8) {
            out.errors.push_back({r.line, "it is not UTF-8 text"});
        } else if (r.fields.size() < 2) {
            out.errors.push_back(
                {r.line, std::string("no back: the line has no ") + SeparatorName(out.separator)});
        } else {
            // Further columns (tags, notes) have no place on a card.
            FlashCard c{r.fields[0], r.fields[1]};
            if (out.html) c = {FromHtml(c.front), FromHtml(c.back)};
            // Tested after the HTML is reduced, since a side made of tags alone becomes empty only
            // then. One empty side is accepted.
            if (c.front.empty() && c.back.empty()) {
                out.errors.push_back({r.line, "both sides are empty"});
            } else {
                out.cards.push_back(std::move(c));
            }
        }
    }
    return out;
}

std::string CardsToText(const std::vector<FlashCard>& cards) {
    // The header names what the reader would otherwise have to work out, and html:false keeps a
    // literal "<b>" on a card from being taken for a tag.
    return "#separator:tab\n#html:false\n" + Write(cards, '\t');
}

std::string CardsToCsv(const std::vector<FlashCard>& cards) {
    return Write(cards, ',');
}

std::string Describe(const CardTextError& e) {
    return "Line " + std::to_string(e.line) + ": " + e.reason;
}

}  // namespace vantorel::tools
