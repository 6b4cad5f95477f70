// What the study tools show, for tests that drive the app: the to-do rows and the flashcard quiz.
#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "platform/engine/Graphic.h"
#include "tools/FlashCardsScript.h"
#include "tools/TodoScript.h"

namespace vantorel::driver {

// Both commands report what the screen objects hold at the moment of the call and run no frame, so
// a test must advance the app itself before it looks for a change. Each throws CommandError before
// writing any member if its screen has no instance.
void AddToolsCommands(FeatureCommandTable& table) {
    // The to-do rows as drawn, top of the list first in the content's child order.
    table["todo"] = [](AppRuntime&, const rapidjson::Value&, JsonWriter& w) {
        TodoScript* todo = TodoScript::Instance();
        if (!todo) throw CommandError("the to-do screen is not there");
        w.Key("created"), w.Bool(todo->scrollableContent.Get() != nullptr);
        w.Key("editMode"), w.Bool(todo->editMode);
        w.Key("lastEditIndex"), w.Int(todo->lastEditIndex);
        w.Key("rows");
        w.StartArray();
        for (vt::Node* row : todo->Rows()) {
            w.StartObject();
            w.Key("name"), w.String(row->Name().c_str());
            // A row without a "Text" child, or whose child has no Text component, is still listed,
            // with an empty string as its text.
            const vt::Node* text = row->FindChild("Text");
            const auto* t = text ? text->GetComponent<vt::Text>() : nullptr;
            w.Key("text"), w.String(t ? t->text.c_str() : "");
            const vt::Node* checked = row->Find("Checkbox/Checked");
            // The tick is read from the mark's own active flag, and a row that has no such mark
            // counts as unchecked.
            w.Key("checked"), w.Bool(checked && checked->ActiveSelf());
            w.Key("y"), w.Double(row->LocalPosition().y);
            w.EndObject();
        }
        w.EndArray();
    };
    // The flashcard screen's page and the running quiz.
    table["flashcards"] = [](AppRuntime&, const rapidjson::Value&, JsonWriter& w) {
        FlashCardsScript* cards = FlashCardsScript::Instance();
        if (!cards) throw CommandError("the flashcard screen is not there");
        const char* shown = "";
        // The loop does not stop at the first match, so the last active page in this order wins:
        // with QuizPage and QuizResultsPage both active, the answer is "QuizResultsPage". With
        // none active it stays an empty string.
        for (const char* page : {"ProjectsPage", "SelectedProjectPage", "QuizPage", "QuizResultsPage"})
            if (const vt::Node* p = cards->GetNode().FindChild(page); p && p->ActiveSelf()) shown = page;
        w.Key("page"), w.String(shown);
        w.Key("projectIndex"), w.Int(cards->projectIndex);
        w.Key("quizCounter"), w.Int(cards->quizCounter);
        w.Key("quizTotalCards"), w.Int(cards->quizTotalCards);
        w.Key("correct"), w.Int(cards->correct);
        w.Key("quizScore"), w.Double(cards->quizScore);
        w.Key("front"), w.Bool(cards->flashcardToggleFront);
        w.Key("quizOrder");
        w.StartArray();
        // The fronts are written in the order of the randomized list, so a test can read the order
        // of this run instead of assuming one.
        for (const FlashCard& card : cards->randomizedQuizFlashcards) w.String(card.front.c_str());
        w.EndArray();
    };
}

}  // namespace vantorel::driver
