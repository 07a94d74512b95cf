/*
 * Runs GET requests on one curl multi handle, with a Transfer for each request kept in running
 * under its easy handle. get() sets up and adds a transfer; poll() lets curl move data, turns each
 * finished transfer into an HttpResponse and then calls the completions. waitForNewReplies()
 * drives the same transfers but leaves their results queued in curl for the next poll(). When
 * libcurl is unavailable the multi handle stays null, so get() returns false and poll() returns 0.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/CurlLibrary.h"

namespace {

// Curl keeps raw pointers to this struct and to errorText, so it must stay at one address until
// its easy handle is cleaned up; hence the unique_ptr in running.
struct Transfer {
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpClient::Completion onDone;
};

// The limit is checked here and not with CURLOPT_MAXFILESIZE, which cannot stop a chunked
// reply that announces no length. A short count makes curl abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // body never grows past maxBodyBytes, so the subtraction cannot wrap. With a limit of 4096 and
    // 4000 bytes held, a chunk of 96 fits and one of 97 is refused.
    if (bytes > transfer.maxBodyBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

HttpResponse responseOf(const CurlLibrary& curl, Transfer& transfer, CURLcode result) {
    HttpResponse response;
    curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested before result: the short count also makes curl report a write error, which would hide
    // the real cause.
    if (transfer.tooLarge) {
        response.error = "reply too large";
        return response;
    }
    if (result != CURLE_OK) {
        response.error =
            transfer.errorText[0] != '\0' ? transfer.errorText : curl.easyStrerror(result);
        return response;
    }
    // Moved before the status check, so a reply such as a 404 keeps its body although ok stays
    // false.
    response.body = std::move(transfer.body);
    if (response.status >= 400) {
        response.error = "HTTP " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace

struct HttpClient::Transfers {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    // Counts requests since the last wait, including those that have ended meanwhile, so it can
    // exceed running.size().
    std::size_t startedSinceWait = 0;

    // The handle leaves the multi handle before it is cleaned up, the order curl requires. Its
    // Transfer must still exist during both calls.
    void remove(CURL* easy) {
        curl->multiRemoveHandle(multi, easy);
        curl->easyCleanup(easy);
    }
};

HttpClient::HttpClient(HttpClientOptions options)
    : options_(options), transfers_(std::make_unique<Transfers>()) {
    transfers_->curl = CurlLibrary::get();
    if (transfers_->curl != nullptr) {
        transfers_->multi = transfers_->curl->multiInit();
    }
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : transfers_->running) {
        transfers_->remove(easy);
    }
    if (transfers_->multi != nullptr) {
        transfers_->curl->multiCleanup(transfers_->multi);
    }
}

bool HttpClient::get(std::string url, Completion onDone) {
    if (transfers_->multi == nullptr || transfers_->running.size() >= options_.maxInFlight) {
        return false;
    }
    const CurlLibrary& curl = *transfers_->curl;
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl.easyInit();
    if (transfer->easy == nullptr) {
        return false;
    }
    transfer->maxBodyBytes = options_.maxBodyBytes;
    transfer->onDone = std::move(onDone);

    CURL* easy = transfer->easy;
    // Curl copies string options, so url need not outlive this call; the error buffer and write
    // data are not copied.
    curl.easySetopt(easy, CURLOPT_URL, url.c_str());
    curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
    // Plain HTTP only, redirects included: the client speaks to a time service, nothing else.
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    // No SIGALRM-based timeouts: they are not safe beside other threads.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // easySetopt is variadic and converts nothing, so numbers must be passed as long.
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(options_.connectTimeout.count()));
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);

    if (curl.multiAddHandle(transfers_->multi, easy) != CURLM_OK) {
        curl.easyCleanup(easy);
        return false;
    }
    transfers_->running.emplace(easy, std::move(transfer));
    transfers_->startedSinceWait += 1;
    return true;
}

std::size_t HttpClient::poll() {
    if (transfers_->multi == nullptr) {
        return 0;
    }
    const CurlLibrary& curl = *transfers_->curl;
    int stillRunning = 0;
    curl.multiPerform(transfers_->multi, &stillRunning);

    // Completions run after the bookkeeping, so that one of them may start a new request.
    std::vector<std::pair<Completion, HttpResponse>> finished;
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(transfers_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message is curl's own and does not survive the handle's removal, so handle and
        // result are copied out first. responseOf() also has to run before remove(), as it queries
        // the easy handle.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = transfers_->running.find(easy);
        if (found == transfers_->running.end()) {
            continue;
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_->running.erase(found);
        HttpResponse response = responseOf(curl, *transfer, result);
        transfers_->remove(easy);
        finished.emplace_back(std::move(transfer->onDone), std::move(response));
    }
    for (auto& [onDone, response] : finished) {
        if (onDone) {
            onDone(response);
        }
    }
    return finished.size();
}

void HttpClient::waitForNewReplies(std::chrono::milliseconds limit) {
    // Some of the requests counted may already have ended in a poll(), so the count is capped at
    // what is still held.
    const std::size_t fresh = std::min(transfers_->startedSinceWait, transfers_->running.size());
    transfers_->startedSinceWait = 0;
    if (fresh == 0) {
        return;
    }
    const std::size_t older = transfers_->running.size() - fresh;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        int stillRunning = 0;
        transfers_->curl->multiPerform(transfers_->multi, &stillRunning);
        const auto now = std::chrono::steady_clock::now();
        // Checked after multiPerform, so even a limit of zero moves the transfers on once.
        if (static_cast<std::size_t>(stillRunning) <= older || now >= deadline) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // The remaining time was cut to whole milliseconds: with 0.4 ms left it is 0, and without
        // the added 1 the loop would spin until the deadline.
        transfers_->curl->multiPoll(transfers_->multi, nullptr, 0,
                                    static_cast<int>(left.count()) + 1, nullptr);
    }
}

std::size_t HttpClient::inFlight() const {
    return transfers_->running.size();
}
