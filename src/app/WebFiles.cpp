/*
 * Turns a request's target into a file below the root and a reply that carries it. The target is
 * decoded and vetted as text first. Then the file is opened, and the remaining checks run on the
 * open descriptor rather than the name, so they concern the very file that is sent. The root is
 * resolved once, at construction, so that it can be compared with the opened path part by part.
 */
#include "app/WebFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace {

// A service worker keeps the build offline; the server must never pin a stale copy too.
constexpr std::string_view kFileHeaders =
    "Cache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\n";

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must be there: "%4" at the end is refused, while "%41" gives 'A'.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits. The output is not decoded again, so "%252e" becomes "%2e", not a
        // dot.
        i += 2;
    }
    return decoded;
}

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Where an open descriptor really leads: the kernel's own answer, after every link, so no
// link swapped in between a check and the open can fool it.
std::filesystem::path openedPath(int descriptor) {
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    // The empty path stands for failure, and isInside refuses it.
    return error ? std::filesystem::path() : path;
}

// Below root, part by part: "/web2/x" is not inside "/web".
bool isInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto [rootPart, pathPart] =
        std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    // All of root matched and something is left over: for the root "/web", "/web/a.js" passes and
    // "/web" itself does not.
    return rootPart == root.end() && pathPart != path.end();
}

}  // namespace

// canonical throws when root does not exist. It also resolves links, as openedPath does; a root
// kept as a link would never match the opened files.
WebFiles::WebFiles(const std::filesystem::path& root) : root_(std::filesystem::canonical(root)) {}

std::optional<std::string> WebFiles::relativeFile(std::string_view target) {
    // The query is cut off before decoding, so an escaped "%3F" stays part of the file name.
    const std::optional<std::string> decoded = percentDecoded(target.substr(0, target.find('?')));
    if (!decoded || decoded->empty() || decoded->front() != '/') {
        return std::nullopt;
    }
    // A NUL would end the path early at c_str(), and the name opened would differ from the one
    // checked here.
    if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest(*decoded);
    rest.remove_prefix(1);
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        // Whole parts are compared, after decoding: "/a/%2e%2e/b" is refused, "/a/..b" is not.
        if (rest.substr(start, end - start) == "..") {
            return std::nullopt;
        }
        start = end + 1;
    }
    std::string relative(rest);
    // "/docs/" becomes "docs/index.html"; "/docs" stays "docs" and, if that is a folder, answer
    // gives 404.
    if (relative.empty() || relative.back() == '/') {
        relative += "index.html";
    }
    return relative;
}

// The match is case-sensitive, so "a.PNG" gets the default type. kFileHeaders turns sniffing off,
// so a browser goes by the type given here.
std::string_view WebFiles::contentTypeOf(std::string_view fileName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".css", "text/css; charset=utf-8"},
        {".otf", "font/otf"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    for (const auto& [ending, type] : kTypes) {
        if (endsWith(fileName, ending)) {
            return type;
        }
    }
    return "application/octet-stream";
}

TimeServiceLoop::Reply WebFiles::answer(const TimeServiceRequest& request) const {
    const bool head = request.method() == "HEAD";
    if (!head && request.method() != "GET") {
        return TimeServiceLoop::head(405, "text/plain", 0, "Allow: GET, HEAD\r\n");
    }
    const std::optional<std::string> relative = relativeFile(request.path());
    if (!relative) {
        return TimeServiceLoop::reply(400);
    }
    // Joined as text: a path operator would let "//etc/passwd" replace the root. Opened
    // non-blocking, so a FIFO planted in the folder cannot hold the loop at its open.
    const std::string path = root_.string() + "/" + *relative;
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !isInside(openedPath(file.get()), root_)) {
        return TimeServiceLoop::reply(404);
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    TimeServiceLoop::Reply reply(
        TimeServiceLoop::head(200, contentTypeOf(*relative), size, kFileHeaders));
    // HEAD gets the same header as GET but no file. For GET the descriptor moves into the reply,
    // which outlives this function.
    if (!head) {
        reply.file = std::move(file);
        reply.fileBytes = size;
    }
    return reply;
}
