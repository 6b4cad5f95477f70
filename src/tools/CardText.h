#pragma once
// Flashcards as the plain text that flashcard programs exchange: one card a line, front and back apart by
// a tab (or a comma in CSV), a field in double quotes when it holds the separator, a quote or a line
// break (a quote inside doubled). Header lines may name the separator ("#separator:tab", "comma",
// "semicolon") and whether the fields are HTML ("#html:false"); other "#" lines are skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"

namespace vantorel::tools {

enum class CardSeparator { Tab, Comma, Semicolon };

struct CardTextError {
    std::size_t line;  // 1-based, where the bad card starts
    std::string reason;
};

struct CardTextImport {
    std::vector<FlashCard> cards;
    std::vector<CardTextError> errors;
    CardSeparator separator = CardSeparator::Tab;
    bool html = false;
};

// Far above any deck a person keeps; a larger file is refused before it is read.
inline constexpr std::size_t kMaxCardTextBytes = 32u << 20;

// Reads every card it can; each line it cannot take is named with why.
CardTextImport ParseCardText(std::string_view text);

// Tab-separated with its header lines; read back by ParseCardText to the same cards.
std::string CardsToText(const std::vector<FlashCard>& cards);
// Comma-separated, no header lines, for spreadsheets.
std::string CardsToCsv(const std::vector<FlashCard>& cards);

// "Line 12: no back: the line has no tab", for the user.
std::string Describe(const CardTextError& e);

}  // namespace vantorel::tools
