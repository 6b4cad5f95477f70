#pragma once
// Operations that touch screen objects never let a failure escape: it is logged as
// "<operation> catched: <message>" and the rest of that operation is skipped.
#include <functional>

namespace vt {

bool Guarded(const char* name, const std::function<void()>& op);

}  // namespace vt
