#include "app/WebFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>
#include <utility>

#include "app/HttpDate.h"

namespace {

// A service worker keeps the build offline; the server must never pin a stale copy too.
// Every file may come compressed, so a cache keeps one copy per Accept-Encoding.
constexpr std::string_view kFileHeaders =
    "Cache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\nVary: Accept-Encoding\r\n";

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

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The comma-separated elements of a header's value, each trimmed; empty ones skipped.
template <typename Visit>
void forEachElement(std::string_view list, Visit visit) {
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        const std::string_view element = trimmed(list.substr(0, comma));
        if (!element.empty()) {
            visit(element);
        }
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
}

// A qvalue ("1", "0.5", "0.000"), in thousandths; nullopt when it is none.
std::optional<int> thousandths(std::string_view text) {
    if (text.empty() || (text[0] != '0' && text[0] != '1') ||
        (text.size() > 1 && (text[1] != '.' || text.size() > 5))) {
        return std::nullopt;
    }
    int value = (text[0] - '0') * 1000;
    int place = 100;
    for (std::size_t i = 2; i < text.size(); ++i, place /= 10) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value += (text[i] - '0') * place;
    }
    return value <= 1000 ? std::optional<int>(value) : std::nullopt;
}

struct Weights {
    // In thousandths; -1 while the header does not name the coding.
    int brotli = -1;
    int gzip = -1;
    int identity = -1;
    int any = -1;
};

Weights weightsOf(std::string_view acceptEncoding) {
    Weights weights;
    forEachElement(acceptEncoding, [&](std::string_view element) {
        const std::size_t semicolon = std::min(element.find(';'), element.size());
        std::string coding(trimmed(element.substr(0, semicolon)));
        std::transform(coding.begin(), coding.end(), coding.begin(), lowerCase);
        int weight = 1000;
        const std::string_view parameter = trimmed(element.substr(semicolon));
        if (!parameter.empty()) {
            // ";q=0.5"; a weight that cannot be read accepts nothing.
            const std::string_view rest = trimmed(parameter.substr(1));
            const bool named = rest.size() > 2 && lowerCase(rest[0]) == 'q' && rest[1] == '=';
            weight = named ? thousandths(trimmed(rest.substr(2))).value_or(0) : 0;
        }
        if (coding == "br") {
            weights.brotli = weight;
        } else if (coding == "gzip" || coding == "x-gzip") {
            weights.gzip = weight;
        } else if (coding == "identity") {
            weights.identity = weight;
        } else if (coding == "*") {
            weights.any = weight;
        }
    });
    return weights;
}

long long nanosecondsOf(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// Names this version of the file: a new build changes its time, and usually its size.
std::string entityTag(const struct stat& status, std::string_view coding) {
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%.*s\"",
                  static_cast<unsigned long long>(status.st_size),
                  static_cast<unsigned long long>(nanosecondsOf(status.st_mtim)),
                  coding.empty() ? "" : "-", static_cast<int>(coding.size()), coding.data());
    return tag;
}

// If-None-Match compares weakly: a "W/" before a tag is not part of it.
bool tagListMatches(std::string_view list, std::string_view tag) {
    bool matched = false;
    forEachElement(list, [&](std::string_view element) {
        if (element.substr(0, 2) == "W/") {
            element.remove_prefix(2);
        }
        matched = matched || element == "*" || element == tag;
    });
    return matched;
}

}  // namespace

WebFiles::Coding WebFiles::chosenCoding(std::string_view acceptEncoding, bool brotli, bool gzip) {
    const Weights weights = weightsOf(acceptEncoding);
    const int brotliWeight = brotli ? (weights.brotli >= 0 ? weights.brotli : weights.any) : -1;
    const int gzipWeight = gzip ? (weights.gzip >= 0 ? weights.gzip : weights.any) : -1;
    const int best = std::max(brotliWeight, gzipWeight);
    // Identity competes only when named with a weight above the copies. Refused by name or
    // by "*;q=0", it is still what is sent when no copy is taken: a 406 would leave the page
    // without its game.
    if (best <= 0 || weights.identity > best) {
        return Coding::Identity;
    }
    return brotliWeight == best ? Coding::Brotli : Coding::Gzip;
}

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
    std::optional<OpenedFile> original = openInside(*relative);
    if (!original) {
        return TimeServiceLoop::reply(404);
    }
    const auto copyOf = [&](const char* ending) {
        std::optional<OpenedFile> copy = openInside(*relative + ending);
        const bool current =
            copy &&
            nanosecondsOf(copy->status.st_mtim) >= nanosecondsOf(original->status.st_mtim) &&
            copy->status.st_size < original->status.st_size;
        return current ? std::move(copy) : std::nullopt;
    };
    std::optional<OpenedFile> brotli = copyOf(".br");
    std::optional<OpenedFile> gzip = copyOf(".gz");
    const Coding coding =
        chosenCoding(request.header("Accept-Encoding"), brotli.has_value(), gzip.has_value());
    OpenedFile& sent =
        coding == Coding::Brotli ? *brotli : (coding == Coding::Gzip ? *gzip : *original);
    const std::string_view codingName =
        coding == Coding::Brotli ? "br" : (coding == Coding::Gzip ? "gzip" : "");

    const std::string tag = entityTag(sent.status, codingName);
    std::string headers(kFileHeaders);
    headers += "ETag: " + tag +
               "\r\nLast-Modified: " + HttpDate::format(original->status.st_mtim.tv_sec) + "\r\n";
    const auto size = static_cast<std::uint64_t>(sent.status.st_size);
    if (unchangedFor(request, tag, original->status.st_mtim.tv_sec)) {
        return TimeServiceLoop::head(304, contentTypeOf(*relative), size, headers);
    }
    if (!codingName.empty()) {
        headers += "Content-Encoding: " + std::string(codingName) + "\r\n";
    }
    TimeServiceLoop::Reply reply(
        TimeServiceLoop::head(200, contentTypeOf(*relative), size, headers));
    if (!head) {
        reply.file = std::move(sent.file);
        reply.fileBytes = size;
    }
    return reply;
}

std::optional<WebFiles::OpenedFile> WebFiles::openInside(const std::string& relative) const {
    // Joined as text: a path operator would let "//etc/passwd" replace the root. Opened
    // non-blocking, so a FIFO planted in the folder cannot hold the loop at its open.
    const std::string path = root_.string() + "/" + relative;
    OpenedFile opened{
        FileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)), {}};
    if (!opened.file.isOpen() || ::fstat(opened.file.get(), &opened.status) != 0 ||
        !S_ISREG(opened.status.st_mode) || !isInside(openedPath(opened.file.get()), root_)) {
        return std::nullopt;
    }
    return opened;
}

// If-None-Match decides when it is there; If-Modified-Since only without it, as a date
// is the coarser of the two.
bool WebFiles::unchangedFor(const TimeServiceRequest& request, const std::string& tag,
                            std::time_t modified) {
    const std::string_view tags = request.header("If-None-Match");
    if (!tags.empty()) {
        return tagListMatches(tags, tag);
    }
    const std::optional<std::time_t> since = HttpDate::parse(request.header("If-Modified-Since"));
    return since && modified <= *since;
}
