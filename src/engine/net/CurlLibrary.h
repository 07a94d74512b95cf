#pragma once

#include <curl/curl.h>

// libcurl, opened on first use instead of linked: it brings two dozen libraries of its own
// (TLS, Kerberos, LDAP, SSH) that every start of the game would load, while only a game
// with a time host ever asks it anything.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;

    // Loaded and initialised once, for the life of the process; nullptr when the library
    // is missing or too old, which is logged once.
    static const CurlLibrary* get();
};
