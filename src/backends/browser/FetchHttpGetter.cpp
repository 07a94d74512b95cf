#include "backends/browser/FetchHttpGetter.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

FetchHttpGetter::FetchHttpGetter(Options options) : options_(options) {}

FetchHttpGetter::~FetchHttpGetter() {
    // Closing a running fetch calls its error handler at once; it must find us closing.
    closing_ = true;
    for (const std::unique_ptr<Request>& request : running_) {
        emscripten_fetch_close(request->fetch);
    }
}

bool FetchHttpGetter::get(std::string url, Completion onDone) {
    if (inFlight() >= options_.maxInFlight) {
        return false;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    // Straight to the network: without REPLACE every request first looks for a copy in
    // IndexedDB, a transaction a second that never finds one (nothing is ever stored).
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = static_cast<unsigned long>(options_.timeout.count());
    attributes.onsuccess = &FetchHttpGetter::succeeded;
    attributes.onerror = &FetchHttpGetter::failed;
    Request& request =
        *running_.emplace_back(std::make_unique<Request>(Request{this, std::move(onDone)}));
    attributes.userData = &request;
    request.fetch = emscripten_fetch(&attributes, url.c_str());
    if (request.fetch == nullptr) {
        running_.pop_back();
        return false;
    }
    return true;
}

void FetchHttpGetter::succeeded(emscripten_fetch_t* fetch) {
    static_cast<Request*>(fetch->userData)->owner->finish(fetch, true);
}

void FetchHttpGetter::failed(emscripten_fetch_t* fetch) {
    static_cast<Request*>(fetch->userData)->owner->finish(fetch, false);
}

void FetchHttpGetter::finish(emscripten_fetch_t* fetch, bool arrived) {
    if (closing_) {
        return;
    }
    auto* request = static_cast<Request*>(fetch->userData);
    HttpResponse response;
    // The fetch reports a status for every reply that came, 0 when none did.
    const unsigned short status = fetch->status;
    response.status = status == static_cast<unsigned short>(-1) ? 0 : status;
    if (response.status == 0) {
        response.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no reply";
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
    } else if (fetch->numBytes > options_.maxBodyBytes) {
        response.error = "reply too large";
    } else if (!arrived) {
        response.error = "no reply";
    } else {
        response.ok = true;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    finished_.push_back({std::move(response), std::move(request->onDone)});
    std::erase_if(running_, [request](const std::unique_ptr<Request>& running) {
        return running.get() == request;
    });
    emscripten_fetch_close(fetch);
    if (options_.onReplyArrived) {
        options_.onReplyArrived();
    }
}

std::size_t FetchHttpGetter::poll() {
    // A completion may ask again: that request is answered in a later poll.
    std::vector<Finished> due = std::move(finished_);
    finished_.clear();
    for (Finished& finished : due) {
        finished.onDone(finished.response);
    }
    return due.size();
}
