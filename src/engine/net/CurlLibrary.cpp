/*
 * Opens libcurl at run time and fills a table of function pointers through which its callers reach
 * curl. The first get() runs load(), which opens the library, looks up each function and then runs
 * curl's global init. A failure at any of these steps is logged and gives nullptr, and that result
 * is kept too, so a failed load is not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

// Function is deduced from the field passed in, so the pointer takes the signature curl's header
// declares; dlsym matches the name alone.
template <typename Function>
bool find(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

std::unique_ptr<CurlLibrary> load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        Log::write(std::string("http: ") + kLibraryName + " could not be loaded (" + dlerror() +
                   "); the time host cannot be asked");
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing name, so a table that gets past this point has no null
    // entry.
    const bool complete = find(library, "curl_global_init", globalInit) &&
                          find(library, "curl_easy_init", curl->easyInit) &&
                          find(library, "curl_easy_setopt", curl->easySetopt) &&
                          find(library, "curl_easy_getinfo", curl->easyGetinfo) &&
                          find(library, "curl_easy_strerror", curl->easyStrerror) &&
                          find(library, "curl_easy_cleanup", curl->easyCleanup) &&
                          find(library, "curl_multi_init", curl->multiInit) &&
                          find(library, "curl_multi_add_handle", curl->multiAddHandle) &&
                          find(library, "curl_multi_remove_handle", curl->multiRemoveHandle) &&
                          find(library, "curl_multi_perform", curl->multiPerform) &&
                          find(library, "curl_multi_info_read", curl->multiInfoRead) &&
                          find(library, "curl_multi_poll", curl->multiPoll) &&
                          find(library, "curl_multi_cleanup", curl->multiCleanup);
    if (!complete) {
        Log::write(std::string("http: ") + kLibraryName +
                   " lacks a function the game needs; the time host cannot be asked");
        dlclose(library);
        return nullptr;
    }
    // Kept open for the process's life: curl's global state must outlive every handle.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::write("http: libcurl did not start; the time host cannot be asked");
        return nullptr;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    // A local static is initialised once even when several threads make the first call together.
    static const std::unique_ptr<CurlLibrary> library = load();
    return library.get();
}
