/*
 * Delivers queued mail from one background thread, to a directory, over SMTP or both, depending on
 * the config. Each pass claims due mails from the store, sends them one by one and records success
 * or the time of the next try. Kick and Stop only set flags under the mutex and wake the thread.
 * About once a minute the same thread also sweeps the store.
 */
#include "Mailer.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

#include "Crypto.h"
#include "Log.h"

namespace vtc {
namespace {

constexpr std::int64_t kClaimSeconds = 120;
constexpr std::int64_t kNever = 253402300799;  // 9999-12-31: a mail given up on

std::string Rfc5322Date(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

// The bare address of "Name <addr>" or "addr".
std::string Address(const std::string& from) {
    auto lt = from.find('<');
    auto gt = from.find('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt)
        return from.substr(lt + 1, gt - lt - 1);
    return from;
}

// Read position for libcurl's callback. The text is not copied, so it must outlive
// curl_easy_perform.
struct Upload {
    const std::string* text;
    std::size_t offset = 0;
};

// Copies at most what libcurl's buffer holds and moves the offset on. Once the text is used up it
// returns 0, which libcurl takes as the end of the mail.
std::size_t ReadUpload(char* dst, std::size_t size, std::size_t n, void* user) {
    auto* up = static_cast<Upload*>(user);
    std::size_t left = up->text->size() - up->offset;
    std::size_t take = std::min(left, size * n);
    std::memcpy(dst, up->text->data() + up->offset, take);
    up->offset += take;
    return take;
}

}  // namespace

Mailer::Mailer(const Config& config, Store& store, const Clock& clock)
    : config_(config), store_(store), clock_(clock) {}

Mailer::~Mailer() {
    Stop();
}

void Mailer::Start() {
    if (!config_.outboxDir.empty()) std::filesystem::create_directories(config_.outboxDir);
    thread_ = std::thread([this] { Loop(); });
}

void Mailer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the change cannot fall between the thread's check of the flag and
        // its sleep, where the wake-up would be lost.
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Mailer::Kick() {
    {
        std::lock_guard lock(mutex_);
        kicked_ = true;
    }
    cv_.notify_all();
}

void Mailer::Loop() {
    while (true) {
        {
            std::unique_lock lock(mutex_);
            // The two-second limit finds retries that have come due, for which nobody calls Kick.
            cv_.wait_for(lock, std::chrono::seconds(2), [&] { return kicked_ || stop_; });
            if (stop_) return;
            // Cleared before delivery, so a Kick that arrives during the pass starts another one.
            kicked_ = false;
        }
        try {
            DeliverDue();
            auto now = clock_.Now();
            if (now - lastSweep_ >= 60) {
                store_.Tx([&](SqlConn& c) { Store::Sweep(c, now, config_.limitWindow); });
                // Reached only when the sweep succeeded; a failed one is tried again on the next
                // turn.
                lastSweep_ = now;
            }
        } catch (const std::exception& e) {
            log::Error("mail_loop_failed", {{"error", e.what()}});
        }
    }
}

void Mailer::DeliverDue() {
    auto now = clock_.Now();
    // Claiming is a transaction of its own, so no transaction stays open during a slow SMTP
    // exchange.
    auto mails = store_.Tx([&](SqlConn& c) { return Store::ClaimDueMail(c, now, now + kClaimSeconds, 20); });
    for (const auto& mail : mails) {
        try {
            Deliver(mail);
            store_.Tx([&](SqlConn& c) { Store::MailSent(c, mail.id, clock_.Now()); });
        } catch (const std::exception& e) {
            bool giveUp = mail.attempts >= config_.mailMaxAttempts;
            // The wait doubles with each attempt: with mailRetrySeconds 60, attempt 1 waits 60 s,
            // attempt 2 120 s and attempt 3 240 s. The shift stops growing at 16.
            std::int64_t delay = config_.mailRetrySeconds << std::min(mail.attempts - 1, 16);
            store_.Tx([&](SqlConn& c) {
                Store::MailFailed(c, mail.id, e.what(), giveUp ? kNever : clock_.Now() + delay);
            });
            log::Warn(giveUp ? "mail_given_up" : "mail_retry_later",
                      {{"mail", mail.id}, {"attempt", std::to_string(mail.attempts)}, {"error", e.what()}});
        }
    }
}

std::string Mailer::Message(const Mail& mail) const {
    std::string m;
    m += "From: " + config_.mailFrom + "\r\n";
    m += "To: <" + mail.recipient + ">\r\n";
    m += "Subject: " + mail.subject + "\r\n";
    m += "Date: " + Rfc5322Date(clock_.Now()) + "\r\n";
    m += "Message-ID: <" + mail.id + "@vantorel-cloud>\r\n";
    m += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
         "8bit\r\n\r\n";
    // Mail lines end in CRLF, so "a\nb" becomes "a\r\nb", and the check after the loop ends the
    // last line too.
    for (char c : mail.body) {
        if (c == '\n')
            m += "\r\n";
        else
            m.push_back(c);
    }
    if (m.size() < 2 || m.substr(m.size() - 2) != "\r\n") m += "\r\n";
    return m;
}

void Mailer::Deliver(const Mail& mail) {
    std::string message = Message(mail);
    if (!config_.outboxDir.empty()) {
        // Names sort in the order the mails went out.
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        auto name = std::to_string(ns) + "-" + mail.id + ".eml";
        // The leading dot and the .tmp ending keep the unfinished file apart from the .eml files.
        // Permissions are narrowed before the rename, so the final name never appears with wider
        // ones.
        auto tmp = config_.outboxDir / ("." + name + ".tmp");
        {
            std::ofstream out(tmp, std::ios::binary);
            out << message;
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + tmp.string());
        }
        std::filesystem::permissions(
            tmp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::rename(tmp, config_.outboxDir / name);
        log::Info("mail_written", {{"mail", mail.id}, {"file", (config_.outboxDir / name).string()}});
    }
    if (!config_.smtpUrl.empty()) {
        CURL* curl = curl_easy_init();
        if (!curl) throw std::runtime_error("curl init failed");
        Upload up{&message};
        curl_slist* rcpt = curl_slist_append(nullptr, ("<" + mail.recipient + ">").c_str());
        std::string from = "<" + Address(config_.mailFrom) + ">";
        curl_easy_setopt(curl, CURLOPT_URL, config_.smtpUrl.c_str());
        if (!config_.smtpUser.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, config_.smtpUser.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, config_.smtpPassword.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &up);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
        // Keeps libcurl from using signals for timeouts, which do not suit a process with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        CURLcode rc = curl_easy_perform(curl);
        // libcurl does not copy the recipient list, so it is freed only after the transfer. The
        // result is checked after both clean-ups, so the throw leaks nothing.
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
        if (rc != CURLE_OK) throw std::runtime_error(std::string("smtp: ") + curl_easy_strerror(rc));
        log::Info("mail_sent", {{"mail", mail.id}});
    }
}

}  // namespace vtc
