// A set's cards in and out as text files that other flashcard programs read and write (tools/CardText):
// an import shows what it would add before it adds anything.
#include <algorithm>

#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileChooser.h"
#include "platform/files/TextFile.h"
#include "platform/files/UserFolders.h"
#include "platform/log/Log.h"
#include "tools/FlashCardsScript.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

constexpr const char* kPanel = "TransferPanel";
constexpr const char* kPathField = "TransferPanel/Panel/PathInputField";
// How many cards and bad lines the preview lists; the counts are always whole.
constexpr std::size_t kPreviewCards = 4;
constexpr std::size_t kPreviewErrors = 4;
constexpr float kButtonOffset = 152;

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string Cards(std::size_t n) {
    return n == 1 ? "1 card" : std::to_string(n) + " cards";
}

// A file name from a set's title: what a file system could take amiss becomes "-".
std::string StemFor(const std::string& title) {
    std::string name;
    for (char c : title) name += (c == '/' || c == '\\' || c == ':' || (c >= 0 && c < ' ')) ? '-' : c;
    if (name.empty() || name == "." || name == "..") name = "flashcards";
    return name;
}

}  // namespace

void FlashCardsScript::ShowTransfer(const std::string& title, const std::string& message, bool offerImport) {
    vt::Node& panel = GetNode().Require(kPanel);
    vt::SetNodeText(panel.Require("Panel/Title"), title);
    vt::SetNodeText(panel.Require("Panel/Message"), message);
    panel.Require("Panel/ConfirmImport").SetActive(offerImport);
    if (offerImport)
        vt::SetNodeText(panel.Require("Panel/ConfirmImport/Label"), "Add " + Cards(pendingImport_.size()));
    vt::Node& close = panel.Require("Panel/CloseTransfer");
    vt::SetNodeText(close.Require("Label"), offerImport ? "Cancel" : "Close");
    // Alone, the close button takes the middle; beside the import's, the left.
    close.SetLocalPosition({offerImport ? -kButtonOffset : 0.f, close.LocalPosition().y, 0});
    panel.SetActive(true);
}

void FlashCardsScript::ImportCardsButton() {
    vt::Guarded("Import Cards Button", [&] {
        if (!OpenSet()) return;
        pendingImport_.clear();
        // Guarded again, as the chooser may call it later.
        auto typed = [this] {
            vt::Guarded("Import Cards Button", [&] {
                // No chooser on this desktop: the path is typed, starting in the documents folder.
                ShowTransfer(
                    "Import cards",
                    "Type the path of a text file with one card a line, front and back apart by a tab (or "
                    "a comma in CSV), and press Enter.",
                    false);
                vt::InputField& input = tools::FieldAt(GetNode(), kPathField);
                GetNode().Require(kPathField).SetActive(true);
                input.SetTextWithoutNotify((vt::DocumentsFolder() / "").string());
                input.Focus();
            });
        };
        GetNode().Require(kPathField).SetActive(false);
        vt::ChooseFileToOpen(
            "Import flashcards", {"Card files", {"*.txt", "*.tsv", "*.csv"}},
            [this](const auto& file) { PreviewImport(file); }, typed);
    });
}

void FlashCardsScript::ImportPathOnEndEdit(const std::string& path) {
    if (path.empty()) return;
    PreviewImport(std::filesystem::path(path));
}

void FlashCardsScript::PreviewImport(const std::filesystem::path& file) {
    vt::Guarded("Preview Import", [&] {
        pendingImport_.clear();
        const FlashCardProject* set = OpenSet();
        if (!set) return;
        vt::FileRead picked = vt::ReadFileUpTo(file, tools::kMaxCardTextBytes);
        if (picked.problem == vt::FileRead::Problem::Missing ||
            picked.problem == vt::FileRead::Problem::NotAFile) {
            ShowTransfer("Import cards", "There is no file " + file.string() + ".", false);
            return;
        }
        if (picked.problem == vt::FileRead::Problem::TooLarge) {
            ShowTransfer("Import cards", "That file is too large for a set of cards.", false);
            return;
        }
        if (!picked) {
            ShowTransfer("Import cards", file.string() + " could not be read.", false);
            return;
        }
        const std::string& text = picked.bytes;
        tools::CardTextImport read = tools::ParseCardText(text);
        std::string message;
        if (read.cards.empty()) {
            message = "No cards were found in " + file.filename().string() + ".";
        } else {
            message = Cards(read.cards.size()) + " will be added to \u201C" + set->title + "\u201D:";
            for (std::size_t i = 0; i < read.cards.size() && i < kPreviewCards; ++i)
                message += "\n" + OneLine(read.cards[i].front) + "  \u2192  " + OneLine(read.cards[i].back);
            if (read.cards.size() > kPreviewCards) message += "\n...";
        }
        if (!read.errors.empty()) {
            message += "\n\n" + std::to_string(read.errors.size()) +
                       (read.errors.size() == 1 ? " line is left out:" : " lines are left out:");
            for (std::size_t i = 0; i < read.errors.size() && i < kPreviewErrors; ++i)
                message += "\n" + tools::Describe(read.errors[i]);
            if (read.errors.size() > kPreviewErrors) message += "\n...";
        }
        pendingImport_ = std::move(read.cards);
        // Nothing to add: the typed path stays, to be put right.
        if (!pendingImport_.empty()) GetNode().Require(kPathField).SetActive(false);
        ShowTransfer("Import cards", message, !pendingImport_.empty());
    });
}

void FlashCardsScript::ConfirmImport() {
    vt::Guarded("Confirm Import", [&] {
        FlashCardProject* set = OpenSet();
        if (!set || pendingImport_.empty()) return;
        tools::EndEditingWithin(GetNode().Require("SelectedProjectPage"));
        // The set's one blank card, as every new set starts, gives way to the imported ones.
        if (set->flashCards.size() == 1 && set->flashCards[0] == FlashCard{}) set->flashCards.clear();
        const std::size_t added = pendingImport_.size();
        set->flashCards.insert(set->flashCards.end(), pendingImport_.begin(), pendingImport_.end());
        pendingImport_.clear();
        Save();
        GenerateSelectedProjectPage();
        ShowTransfer("Import cards", "Added " + Cards(added) + " to \u201C" + set->title + "\u201D.", false);
    });
}

void FlashCardsScript::ExportCardsButton() {
    vt::Guarded("Export Cards Button", [&] {
        const FlashCardProject* set = OpenSet();
        if (!set) return;
        GetNode().Require(kPathField).SetActive(false);
        const std::string stem = StemFor(set->title);
        // Named by the app, an export never replaces a file that is there; one the user picked may.
        auto fallback = [stem] { return vt::FreeFileName(vt::DocumentsFolder(), stem, ".txt"); };
        vt::ChooseFileToSave(
            "Export flashcards", stem + ".txt", [this](const auto& file) { ExportCards(file); }, fallback);
    });
}

void FlashCardsScript::ExportCards(const std::filesystem::path& file) {
    vt::Guarded("Export Cards", [&] {
        const FlashCardProject* set = OpenSet();
        if (!set) return;
        if (file.parent_path().empty() || !std::filesystem::is_directory(file.parent_path())) {
            ShowTransfer("Export cards", "There is no folder to write the cards to.", false);
            return;
        }
        // A name ending in .csv asks for the spreadsheet form; anything else gets the tab-separated one.
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string text =
            ext == ".csv" ? tools::CardsToCsv(set->flashCards) : tools::CardsToText(set->flashCards);
        // Whole or not at all: a full disk leaves a file of that name as it was.
        if (vt::WriteFileAtomically(file, text)) {
            ShowTransfer("Export cards", "The cards could not be written to " + file.string() + ".", false);
            return;
        }
        vt::log::Info("Exported " + Cards(set->flashCards.size()) + " to " + file.string());
        ShowTransfer("Export cards",
                     "Exported " + Cards(set->flashCards.size()) + " to " + file.string() + ".", false);
    });
}

void FlashCardsScript::CloseTransfer() {
    vt::Guarded("Close Transfer", [&] {
        pendingImport_.clear();
        tools::EndEditingWithin(GetNode().Require(kPanel));
        GetNode().Require(kPanel).SetActive(false);
    });
}

}  // namespace vantorel
