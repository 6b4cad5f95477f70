/*
 * Shows desktop notices through libnotify from a thread that runs a GLib main loop of its own.
 * Show, CloseAll and Flush post jobs to that loop, which runs them in order once Probe has found
 * out whether a notification service answers. The state goes from Unknown to Ready or Unavailable;
 * once Unavailable it stays so, and later notices are dropped. Shared holds what both sides use,
 * and the worker keeps it alive too, so the thread can outlive the LibnotifyDisplay object.
 */
#include "platform/services/LibnotifyDisplay.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/services/NoticeText.h"
#include "platform/services/NotifyLibrary.h"

namespace vt {
namespace {
// Kept for CloseAll; a long run must not collect them without bound.
constexpr std::size_t kMaxKept = 64;
constexpr auto kExitBudget = std::chrono::seconds(2);

NotifyUrgency ToNotify(Urgency u) {
    switch (u) {
        case Urgency::Low:
            return NOTIFY_URGENCY_LOW;
        case Urgency::Critical:
            return NOTIFY_URGENCY_CRITICAL;
        case Urgency::Normal:
            break;
    }
    return NOTIFY_URGENCY_NORMAL;
}

// Without an address GLib would try to autolaunch a bus (and leave a daemon behind); a desktop
// session always has one of these.
bool SessionBusConfigured() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}
}  // namespace

struct LibnotifyDisplay::Shared {
    std::string appName;
    bool busConfigured = false;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::atomic<BackendState> state{BackendState::Unknown};
    mutable std::mutex mutex;
    std::string problem;
    std::condition_variable finishedCv;
    bool finished = false;

    // Worker thread only.
    const NotifyApi* notify = nullptr;  // loaded once a bus is there
    bool initted = false;
    bool bodyMarkup = false;
    std::vector<NotifyNotification*> shown;

    ~Shared() {
        if (loop) g_main_loop_unref(loop);
        if (context) g_main_context_unref(context);
    }

    // The first reason is kept and later ones are dropped. problem is set before state, so a
    // reader that sees Unavailable finds the text in place.
    void Fail(std::string why) {
        {
            std::lock_guard lock(mutex);
            if (state == BackendState::Unavailable) return;
            problem = std::move(why);
        }
        state = BackendState::Unavailable;
    }

    // Runs `job` on the worker's loop, in posting order.
    void Post(std::function<void()> job) {
        // GLib carries a plain pointer, so the job lives on the heap and the destroy callback
        // deletes it after its one run.
        auto* fn = new std::function<void()>(std::move(job));
        g_main_context_invoke_full(
            context, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            fn, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    }

    // Runs before the loop does, so posted notices wait until the outcome is known. initted is set
    // as soon as init succeeds, so Run still calls uninit when a later step here fails.
    void Probe() {
        if (!busConfigured) return Fail("no D-Bus session bus");
        std::string missing;
        notify = LoadNotify(&missing);
        if (!notify) return Fail(missing);
        if (!notify->init(appName.c_str())) return Fail("libnotify could not start");
        initted = true;
        char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
        if (!notify->get_server_info(&name, &vendor, &version, &spec))
            return Fail("no notification service on the session bus");
        g_free(name);
        g_free(vendor);
        g_free(version);
        g_free(spec);
        GList* caps = notify->get_server_caps();
        for (GList* c = caps; c; c = c->next)
            if (g_strcmp0(static_cast<const char*>(c->data), "body-markup") == 0) bodyMarkup = true;
        g_list_free_full(caps, g_free);
        BackendState unknown = BackendState::Unknown;
        // Only Unknown turns into Ready, so this cannot undo an Unavailable.
        state.compare_exchange_strong(unknown, BackendState::Ready);
    }

    void ShowNow(const DesktopNotice& n) {
        if (state == BackendState::Unavailable) return;
        std::string title = CleanNoticeText(n.title);
        std::string body = CleanNoticeText(n.body);
        // A server with body markup would interpret markup characters in plain text, so they are
        // escaped for it; one without would show the escapes as they are.
        if (bodyMarkup) body = EscapeNoticeMarkup(body);
        std::string icon = CleanNoticeText(n.icon);
        NotifyNotification* nn =
            notify->notification_new(title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
        std::string app = CleanNoticeText(n.appName);
        if (!app.empty()) notify->notification_set_app_name(nn, app.c_str());
        notify->notification_set_urgency(nn, ToNotify(n.urgency));
        GError* error = nullptr;
        if (!notify->notification_show(nn, &error)) {
            // One refusal makes the whole display unavailable. The message is copied into the
            // reason before the error is freed.
            Fail(std::string("the notification service refused: ") +
                 (error ? error->message : "no reason given"));
            if (error) g_error_free(error);
            g_object_unref(nn);
            return;
        }
        // With 64 kept, the 65th notice pushes out the oldest. Giving up the reference does not
        // close that notice, but CloseAllNow no longer reaches it.
        if (shown.size() >= kMaxKept) {
            g_object_unref(shown.front());
            shown.erase(shown.begin());
        }
        shown.push_back(nn);
    }

    void CloseAllNow() {
        for (NotifyNotification* nn : shown) {
            // Ones the user has already dismissed just answer with an error.
            GError* error = nullptr;
            if (state != BackendState::Unavailable) notify->notification_close(nn, &error);
            if (error) g_error_free(error);
            g_object_unref(nn);
        }
        shown.clear();
    }

    // finished is set last, after libnotify has been shut down, so the destructor's join has next
    // to nothing left to wait for.
    void Run() {
        g_main_context_push_thread_default(context);
        Probe();
        g_main_loop_run(loop);
        for (NotifyNotification* nn : shown) g_object_unref(nn);
        shown.clear();
        if (initted) notify->uninit();
        g_main_context_pop_thread_default(context);
        std::lock_guard lock(mutex);
        finished = true;
        finishedCv.notify_all();
    }
};

LibnotifyDisplay::LibnotifyDisplay(std::string appName) : shared_(std::make_shared<Shared>()) {
    shared_->appName = std::move(appName);
    shared_->busConfigured = SessionBusConfigured();
    shared_->context = g_main_context_new();
    shared_->loop = g_main_loop_new(shared_->context, FALSE);
    // The thread holds its own reference to Shared, which the raw pointers in posted jobs rely on.
    thread_ = std::thread([s = shared_] { s->Run(); });
}

LibnotifyDisplay::~LibnotifyDisplay() {
    GMainLoop* loop = shared_->loop;
    // Quitting is a job as well, so notices posted earlier are handled first, and the quit cannot
    // come before the loop runs, where it would be lost.
    shared_->Post([loop] { g_main_loop_quit(loop); });
    std::unique_lock lock(shared_->mutex);
    // A desktop bus that hangs must not keep the app from closing.
    bool finished = shared_->finishedCv.wait_for(lock, kExitBudget, [&] { return shared_->finished; });
    lock.unlock();
    if (finished) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void LibnotifyDisplay::Show(const DesktopNotice& notice) {
    if (State() == BackendState::Unavailable) return;
    shared_->Post([s = shared_.get(), notice] { s->ShowNow(notice); });
}

void LibnotifyDisplay::CloseAll() {
    shared_->Post([s = shared_.get()] { s->CloseAllNow(); });
}

BackendState LibnotifyDisplay::State() const {
    return shared_->state;
}

std::string LibnotifyDisplay::Problem() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->problem;
}

// Waits, without a time limit, until the jobs posted before it have run. The promise is held by a
// shared pointer because std::function needs a job that can be copied.
void LibnotifyDisplay::Flush() {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ready = done->get_future();
    shared_->Post([done] { done->set_value(); });
    ready.wait();
}

}  // namespace vt
