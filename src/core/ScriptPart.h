#pragma once
// The base of the main controller's parts: the app session they work on, and the object that carries
// the controller (its waiting sequences belong to it, so they end with it).
#include <string_view>

#include "core/AppSession.h"
#include "platform/engine/Coroutine.h"

namespace vt {
class Component;
class Node;
}  // namespace vt

namespace vantorel {

class ScriptPart {
  public:
    ScriptPart(AppSession& session, vt::Component& owner) : session_(session), owner_(owner) {}
    ScriptPart(const ScriptPart&) = delete;
    ScriptPart& operator=(const ScriptPart&) = delete;

  protected:
    State& state() const { return *session_.state; }
    void Save(std::string_view message) const { session_.Save(message); }
    // An object under the UI root; throws, naming the path, when it does not exist.
    vt::Node& Find(std::string_view path) const { return session_.Find(path); }
    vt::Node& UI() const;
    // Runs `task` as a waiting sequence of the main controller.
    void StartTask(vt::Task task) const;

    AppSession& session_;
    vt::Component& owner_;
};

}  // namespace vantorel
