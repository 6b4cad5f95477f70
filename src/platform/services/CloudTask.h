#pragma once
// What a call of the hosted services gives back: a task whose completed flag a waiting step polls once
// per frame, and whose outcome is read on the main thread after that.
#include <optional>
#include <string>

#include "platform/services/HttpClient.h"

namespace vt {

class CloudTask {
  public:
    bool IsCompleted() const { return completed_; }
    // Failed: no answer, an HTTP error, or refused before anything was sent.
    bool IsFaulted() const { return faulted_; }
    // The service's error code ("EMAIL_EXISTS", "UNAUTHORIZED"...); empty when none could be read.
    const std::string& ErrorCode() const { return errorCode_; }
    // Why it failed, for the log; never shown to the user.
    const std::string& ErrorMessage() const { return errorMessage_; }
    long Status() const { return status_; }
    // A database read: the stored JSON text exactly as it was written, absent when nothing is stored
    // (or the read failed).
    std::optional<std::string> RawJson() const;

    // For the services: the task ends with this answer, or with a failure of their own.
    void Complete(const HttpResponse& response);
    void Fail(std::string code, std::string message);

  private:
    bool completed_ = false;
    bool faulted_ = false;
    long status_ = 0;
    std::string errorCode_, errorMessage_;
    std::string body_;
};

// The code and message of an error reply {"error":{"code":...,"message":...}}; empty when the body is not
// one.
std::pair<std::string, std::string> CloudErrorOf(const std::string& body);

}  // namespace vt
