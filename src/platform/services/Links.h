#pragma once
// Opening links, sharing pictures and asking for a store review: what leaves the app for another one.
#include <string>
#include <vector>

namespace vt {

class Links {
  public:
    virtual ~Links() = default;
    virtual void Open(const std::string& url) = 0;
    virtual void Share(const std::string& file, const std::string& text) = 0;
    virtual void RequestReview() = 0;
    struct Record {
        std::string kind;  // "open", "share", "review"
        std::string target;
    };
    const std::vector<Record>& History() const { return history_; }

  protected:
    std::vector<Record> history_;
};

// Records and logs only: for tests and headless runs.
class RecordingLinks final : public Links {
  public:
    void Open(const std::string& url) override;
    void Share(const std::string& file, const std::string& text) override;
    void RequestReview() override;
};

// Hands links to the desktop with xdg-open, started directly (no shell), so a link cannot run a command.
// A shared file is opened the same way and its path copied to the clipboard.
class DesktopLinks final : public Links {
  public:
    void Open(const std::string& url) override;
    void Share(const std::string& file, const std::string& text) override;
    void RequestReview() override;
};

}  // namespace vt
