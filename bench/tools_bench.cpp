// The study tools at 1,000 rows: a to-do list of 1,000 tasks and a flashcard set of 1,000 cards (and a
// list of 1,000 sets). Every change saves the whole state and rebuilds the rows, as the screens do.
// Goal: opening, adding and reordering each well inside one 60 fps frame (16 ms), the save's flush
// included; a frame drawn while a row is held as cheap as an ordinary one.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Script.h"
#include "platform/render/RenderSystem.h"
#include "support/BenchApp.h"
#include "support/KeptRenderer.h"
#include "tools/FlashCardsScript.h"
#include "tools/TodoScript.h"

namespace {

using vantorel::FlashCardsScript;
using vantorel::TodoScript;

// The app on its main screen, the first-run panels closed, with `tasks` tasks, a first set of `cards`
// cards and `sets` sets in all.
struct ToolsApp {
    bench::BenchApp bench{"tools"};

    ToolsApp(long tasks, long cards, long sets) {
        if (!bench.Ok()) return;
        for (auto* panel : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement",
                            "MochletPromo", "LanguageSelectionUI"})
            if (vt::Node* n = vantorel::Session().FindUI()->Find(panel)) n->SetActive(false);
        vantorel::State& state = vantorel::Script::state();
        state.todoListItems.clear();
        for (long i = 0; i < tasks; ++i)
            state.todoListItems.push_back(
                {.checkbox = i % 3 == 0, .text = "Revise unit " + std::to_string(i)});
        state.flashcardProjects.clear();
        for (long i = 0; i < sets; ++i) {
            vantorel::FlashCardProject set;
            set.title = "Set " + std::to_string(i);
            set.lastQuizScore = static_cast<float>(i % 8) / 8.f;
            set.flashCards.push_back({"Question 0", "Answer"});
            state.flashcardProjects.push_back(std::move(set));
        }
        for (long i = 1; i < cards; ++i)
            state.flashcardProjects[0].flashCards.push_back({"Question " + std::to_string(i), "Answer"});
    }
    bool Ok() const { return bench.Ok(); }
    vantorel::AppRuntime& App() { return bench.App(); }
    void Frame() { App().Frame(1.f / 60.f); }

    TodoScript* OpenTodo() {
        vantorel::Script::Instance()->TodoButton();
        Frame();
        return TodoScript::Instance();
    }
    FlashCardsScript* OpenSet() {
        vantorel::Script::Instance()->FlashCardsButton();
        FlashCardsScript* cards = FlashCardsScript::Instance();
        if (!cards) return nullptr;
        cards->ShowPage("SelectedProjectPage");
        cards->projectIndex = 0;
        cards->GenerateSelectedProjectPage();
        Frame();
        return cards;
    }
};

// Building every row from the saved list (the screen's creation, and every rebuild), with the frame
// that destroys the previous rows.
void BM_TodoBuildRows(benchmark::State& state) {
    ToolsApp tools(state.range(0), 1, 1);
    TodoScript* todo = tools.Ok() ? tools.OpenTodo() : nullptr;
    if (!todo) return state.SkipWithError("the to-do screen did not open");
    for (auto _ : state) {
        todo->UpdateTodoListUI();
        tools.Frame();
    }
    state.counters["rows"] = static_cast<double>(todo->Rows().size());
}
BENCHMARK(BM_TodoBuildRows)->Arg(1'000)->Unit(benchmark::kMillisecond);

// Typing a task and Enter: appended, saved, rows rebuilt, scrolled to the end. The task is taken away
// again outside the timing, so that the list keeps its length.
void BM_TodoAddTask(benchmark::State& state) {
    ToolsApp tools(state.range(0), 1, 1);
    TodoScript* todo = tools.Ok() ? tools.OpenTodo() : nullptr;
    if (!todo) return state.SkipWithError("the to-do screen did not open");
    auto& items = vantorel::Script::state().todoListItems;
    for (auto _ : state) {
        todo->EditFinished("Hand in the essay");
        tools.Frame();
        state.PauseTiming();
        items.pop_back();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(items.size());
}
BENCHMARK(BM_TodoAddTask)->Arg(1'000)->Unit(benchmark::kMillisecond);

// The last row dropped above the first: read back from the rows, sorted, saved and rebuilt.
void BM_TodoReorder(benchmark::State& state) {
    ToolsApp tools(state.range(0), 1, 1);
    TodoScript* todo = tools.Ok() ? tools.OpenTodo() : nullptr;
    if (!todo) return state.SkipWithError("the to-do screen did not open");
    for (auto _ : state) {
        std::vector<vt::Node*> rows = todo->Rows();
        rows.back()->SetLocalPosition(0, 10);
        todo->FormatPositions();
        tools.Frame();
    }
    state.counters["rows"] = static_cast<double>(todo->Rows().size());
}
BENCHMARK(BM_TodoReorder)->Arg(1'000)->Unit(benchmark::kMillisecond);

// A frame, drawn in software, while a finger holds a row and moves it (0: the list standing still).
void BM_TodoDragFrame(benchmark::State& state) {
    vt::RenderSystem system;
    ToolsApp tools(1'000, 1, 1);
    TodoScript* todo = tools.Ok() ? tools.OpenTodo() : nullptr;
    if (!todo) return state.SkipWithError("the to-do screen did not open");
    vt::Node* handle = vantorel::Session().FindUI()->Find("Todo UI/scrollable/content/3/Handle");
    if (!handle) return state.SkipWithError("no fourth row");
    vt::Vec2 from = handle->ScreenPosition();
    const bool moving = state.range(0) != 0;
    if (moving) tools.App().World().GetInput().PushDown(0, from);
    tools.Frame();
    bench::KeptRenderer draw(tools.App());
    draw.Draw(tools.App());
    int step = 0;
    for (auto _ : state) {
        if (moving)
            tools.App().World().GetInput().PushMove(0,
                                                    {from.x, from.y - static_cast<float>(step++ % 40) * 6.f});
        tools.Frame();
        draw.Draw(tools.App());
    }
    state.counters["repainted_px"] = static_cast<double>(draw.renderer->LastStats().damagePixels);
    if (moving) tools.App().World().GetInput().PushUp(0, from);
    tools.Frame();
}
BENCHMARK(BM_TodoDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a set of 1,000 cards: every card row built and filled from its card.
void BM_FlashcardSetOpen(benchmark::State& state) {
    ToolsApp tools(1, state.range(0), 1);
    FlashCardsScript* cards = tools.Ok() ? tools.OpenSet() : nullptr;
    if (!cards) return state.SkipWithError("the flashcard screen did not open");
    for (auto _ : state) {
        cards->GenerateSelectedProjectPage();
        tools.Frame();
    }
    state.counters["cards"] = static_cast<double>(cards->flashCardsToDestroy.size());
}
BENCHMARK(BM_FlashcardSetOpen)->Arg(1'000)->Unit(benchmark::kMillisecond);

// A frame with that page open and nothing happening (no drawing): what the engine's walks over a tree
// of 1,000 card rows cost each frame.
void BM_FlashcardSetIdleFrame(benchmark::State& state) {
    ToolsApp tools(1, state.range(0), 1);
    FlashCardsScript* cards = tools.Ok() ? tools.OpenSet() : nullptr;
    if (!cards) return state.SkipWithError("the flashcard screen did not open");
    for (auto _ : state) tools.Frame();
}
BENCHMARK(BM_FlashcardSetIdleFrame)->Arg(1'000)->Unit(benchmark::kMillisecond);

// Adding a card to that set: appended, saved, the page rebuilt and scrolled to the end.
void BM_FlashcardAddCard(benchmark::State& state) {
    ToolsApp tools(1, state.range(0), 1);
    FlashCardsScript* cards = tools.Ok() ? tools.OpenSet() : nullptr;
    if (!cards) return state.SkipWithError("the flashcard screen did not open");
    auto& set = vantorel::Script::state().flashcardProjects[0].flashCards;
    for (auto _ : state) {
        cards->AddFlashCard();
        tools.Frame();
        state.PauseTiming();
        set.pop_back();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(set.size());
}
BENCHMARK(BM_FlashcardAddCard)->Arg(1'000)->Unit(benchmark::kMillisecond);

// The list of 1,000 sets: every row with its two percentages in the device's culture.
void BM_FlashcardSetList(benchmark::State& state) {
    ToolsApp tools(1, 1, state.range(0));
    FlashCardsScript* cards = tools.Ok() ? tools.OpenSet() : nullptr;
    if (!cards) return state.SkipWithError("the flashcard screen did not open");
    for (auto _ : state) {
        cards->UpdateSetsUI();
        tools.Frame();
    }
    state.counters["sets"] = static_cast<double>(cards->flashCardProjectsToDestroy.size());
}
BENCHMARK(BM_FlashcardSetList)->Arg(1'000)->Unit(benchmark::kMillisecond);

// Starting a quiz on the 1,000 cards (copied and shuffled) and leaving it.
void BM_FlashcardQuizStart(benchmark::State& state) {
    ToolsApp tools(1, state.range(0), 1);
    FlashCardsScript* cards = tools.Ok() ? tools.OpenSet() : nullptr;
    if (!cards) return state.SkipWithError("the flashcard screen did not open");
    for (auto _ : state) {
        cards->QuizButton();
        benchmark::DoNotOptimize(cards->randomizedQuizFlashcards.data());
        state.PauseTiming();
        cards->EndQuiz();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlashcardQuizStart)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
