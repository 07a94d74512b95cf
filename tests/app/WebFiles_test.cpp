/*
 * Tests how a folder holding a web build is served over HTTP, first in process and then through
 * real sockets. In the first part a request text is parsed, handed to WebFiles, and the reply
 * taken apart without a server. In the served part a TimeService listens on a loopback port and
 * passes requests to WebFiles through a callback, so one loop answers both the clock and the
 * files. Most checks are tables of requests with the expected status and headers, and headerOf
 * reads those headers for both parts. The fixtures rely on member order: the folder is made first,
 * then the files on its root, then the service that calls them.
 */
#include "app/WebFiles.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/HttpDate.h"
#include "support/WebBuildFolder.h"
#include "time/TimeReply.h"
#include "timeservice/TimeService.h"

namespace {

using namespace std::chrono_literals;

// A reply taken apart in process. The head keeps the line end of its last header and leaves out
// the empty line after it.
struct Answered {
    int status = 0;
    std::string head;
    std::string body;  // of a file reply, read from its file
};

std::string headerOf(const std::string& head, const std::string& name) {
    const std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) {
        return "<none>";
    }
    // The 4 covers the leading line end and the colon with its space: for "ETag" the value starts
    // 8 characters after the match.
    const std::size_t from = at + name.size() + 4;
    return head.substr(from, head.find("\r\n", from) - from);
}

// Runs one request through the parser and WebFiles with no socket. The whole request goes in with
// one add, which must report Complete. That check is an EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value.
Answered answer(const WebFiles& files, const std::string& requestLine) {
    TimeServiceRequest request;
    EXPECT_EQ(request.add(requestLine + "\r\nHost: 127.0.0.1\r\n\r\n"),
              TimeServiceRequest::State::Complete)
        << requestLine;
    TimeServiceLoop::Reply reply = files.answer(request);
    Answered answered;
    // "HTTP/1.1 " is 9 characters long, so the three digits of the status stand at 9 to 11.
    answered.status = std::stoi(reply.bytes.substr(9, 3));
    answered.head = reply.bytes.substr(0, reply.bytes.find("\r\n\r\n") + 2);
    answered.body = reply.bytes.substr(reply.bytes.find("\r\n\r\n") + 4);
    // A file reply carries only its head in bytes and leaves the content to an open descriptor, so
    // the body has to be read here to be compared.
    if (reply.file.isOpen()) {
        std::string bytes(static_cast<std::size_t>(reply.fileBytes), '\0');
        const ssize_t got = ::read(reply.file.get(), bytes.data(), bytes.size());
        // A failed read returns -1 and becomes an empty body, a short one is cut to what came.
        // Either way the body no longer agrees with Content-Length and the test shows it.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        answered.body += bytes;
    }
    return answered;
}

class WebFilesTest : public ::testing::Test {
protected:
    // Must stay above files_: members are built in the order they are declared, and files_ takes
    // its root from this folder.
    WebBuildFolder folder_{"files"};
    WebFiles files_{folder_.root()};
};

// Two kinds of refusal are told apart. A target whose decoded text is not acceptable gets 400: a
// "..", a backslash, a zero byte or a broken escape. A well-formed target that leads to no regular
// file inside the folder gets 404. "/%2E%2E%2Foutside%2Fsecret.txt" decodes to
// "/../outside/secret.txt" and so gets 400. "/sub/.." gets 400 too, although it would lead back to
// the folder itself, because ".." is refused and not resolved.
TEST_F(WebFilesTest, ServesOnlyRegularFilesInsideTheFolder) {
    struct Case {
        const char* target;
        int status;
        const char* type;  // for a 200
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/index.html", 200, "text/html; charset=utf-8"},
        {"/index.html?v=2", 200, "text/html; charset=utf-8"},
        {"/%69ndex.html", 200, "text/html; charset=utf-8"},
        {"/game.wasm", 200, "application/wasm"},
        {"/game.js", 200, "text/javascript; charset=utf-8"},
        {"/manifest.webmanifest", 200, "application/manifest+json"},
        {"/sub/notes.txt", 200, "text/plain; charset=utf-8"},
        {"/./sub//notes.txt", 200, "text/plain; charset=utf-8"},
        {"/home.html", 200, "text/html; charset=utf-8"},  // a link that stays inside
        // Climbing out, plainly or encoded.
        {"/../outside/secret.txt", 400, ""},
        {"/sub/../../outside/secret.txt", 400, ""},
        {"/%2e%2e/outside/secret.txt", 400, ""},
        {"/%2E%2E%2Foutside%2Fsecret.txt", 400, ""},
        {"/sub/..", 400, ""},
        {"/..\\outside\\secret.txt", 400, ""},
        {"/%5c..%5coutside%5csecret.txt", 400, ""},
        {"/index.html%00.png", 400, ""},
        {"/%zzindex.html", 400, ""},
        {"/index.html%4", 400, ""},
        // Links out of the folder, and a folder's root taken for an absolute path.
        {"/out", 404, ""},
        {"/outdir/secret.txt", 404, ""},
        {"/sibling", 404, ""},
        {"//etc/passwd", 404, ""},
        // Neither a listing nor anything but a regular file.
        {"/sub", 404, ""},
        {"/sub/", 404, ""},
        {"/pipe.txt", 404, ""},
        {"/missing.js", 404, ""},
        {"/index.html/", 404, ""},
    };
    for (const Case& c : cases) {
        const Answered got = answer(files_, std::string("GET ") + c.target + " HTTP/1.1");
        EXPECT_EQ(got.status, c.status) << c.target;
        if (c.status == 200) {
            EXPECT_EQ(headerOf(got.head, "Content-Type"), c.type) << c.target;
            EXPECT_EQ(headerOf(got.head, "Content-Length"), std::to_string(got.body.size()))
                << c.target;
            EXPECT_EQ(headerOf(got.head, "Cache-Control"), "no-cache") << c.target;
        }
        // Checked for refusals as well: neither the content of a file outside nor the asked path,
        // which often holds this word, may appear in an error body.
        EXPECT_EQ(got.body.find("secret"), std::string::npos) << c.target;
    }
}

TEST_F(WebFilesTest, TheFileComesWholeAndTheIndexForTheRoot) {
    EXPECT_EQ(answer(files_, "GET / HTTP/1.1").body, WebBuildFolder::kIndex);
    EXPECT_EQ(answer(files_, "GET /game.wasm HTTP/1.0").body, folder_.wasm());
}

TEST_F(WebFilesTest, HeadTellsTheLengthWithoutTheBodyAndOtherMethodsAreRefused) {
    // answer() would read a file if the reply carried bytes of one, so the empty body below shows
    // that HEAD hands no content on, while the length is still that of the whole file.
    const Answered head = answer(files_, "HEAD /game.wasm HTTP/1.1");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(headerOf(head.head, "Content-Length"), std::to_string(folder_.wasm().size()));
    EXPECT_EQ(head.body, "");

    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
        const Answered refused = answer(files_, std::string(method) + " /index.html HTTP/1.1");
        EXPECT_EQ(refused.status, 405) << method;
        EXPECT_EQ(headerOf(refused.head, "Allow"), "GET, HEAD") << method;
    }
}

// The type comes from the name alone, no file is opened. The last case has no dot: "wasm" is then
// a plain name and not an ending, so it gets the fallback type.
TEST(WebFilesTypes, NamedByTheEndingElseOctetStream) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.html", "text/html; charset=utf-8"},
        {"herodice.js", "text/javascript; charset=utf-8"},
        {"herodice.wasm", "application/wasm"},
        {"herodice.data", "application/octet-stream"},
        {"icons.json", "application/json"},
        {"app.webmanifest", "application/manifest+json"},
        {"icon-192.png", "image/png"},
        {"dice.svg", "image/svg+xml"},
        {"page.css", "text/css; charset=utf-8"},
        {"herodice-sc.otf", "font/otf"},
        {"OFL.txt", "text/plain; charset=utf-8"},
        {"archive.tar", "application/octet-stream"},
        {"wasm", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(WebFiles::contentTypeOf(name), type) << name;
    }
}

// The same, served with the clock on one port as `herodice serve` does.
int connectTo(std::uint16_t port) {
    // The socket is blocking and belongs to the caller, who has to close it. Port and address go
    // in network byte order.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

// Everything the server sends until it closes, or what came before a second of silence.
std::string readAll(int fd) {
    std::string got;
    char chunk[65536];
    pollfd wait{fd, POLLIN, 0};
    // The 1000 ms limit starts anew with each wait, so a long download goes on as long as bytes
    // keep coming. A poll result of 0 (timeout) or -1 (error) ends the loop, as does a recv of 0,
    // which means the server closed. The descriptor stays open for the caller.
    while (::poll(&wait, 1, 1000) == 1) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

// Sends the bytes exactly as given, which allows requests that an HTTP client library would not
// write. MSG_NOSIGNAL matters when the server refuses and closes early: writing to a closed
// connection would otherwise raise SIGPIPE and end the test process.
std::string askRaw(std::uint16_t port, const std::string& request) {
    const int fd = connectTo(port);
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply = readAll(fd);
    ::close(fd);
    return reply;
}

class ServedWebFiles : public ::testing::Test {
protected:
    void SetUp() override { port_ = service_.start(); }

    // Each call opens a new connection. The limits are in seconds, so a loop that is stuck gives
    // an empty result instead of hanging the test, and callers must check the result before
    // reading through it.
    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(1);
        client.set_read_timeout(2);
        return client.Get(path.c_str());
    }

    // Big enough that loopback's socket buffers cannot take it in one go.
    WebBuildFolder folder_{"served", 24 * 1024 * 1024};
    WebFiles files_{folder_.root()};
    // The clock is fixed so that a time reply can be compared with replyAt for the same value. The
    // callback uses files_, which is declared earlier and is therefore destroyed after the
    // service.
    TimeService service_{[] { return std::int64_t{1798243200000}; },
                         [this](const TimeServiceRequest& request) {
                             return std::optional<TimeServiceLoop::Reply>(files_.answer(request));
                         }};
    std::uint16_t port_ = 0;
};

TEST_F(ServedWebFiles, ThePageAndTheClockShareThePort) {
    const httplib::Result page = get("/");
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, WebBuildFolder::kIndex);

    const httplib::Result time = get(std::string(TimeService::kPath) + "?a=1");
    ASSERT_TRUE(time) << httplib::to_string(time.error());
    EXPECT_EQ(time->status, 200);
    EXPECT_EQ(time->body, TimeService::replyAt(1798243200000));
    EXPECT_TRUE(parseTimeReply(time->body).has_value());
}

TEST_F(ServedWebFiles, TheClockAnswersWhileBrowsersFetchTheBuildSlowly) {
    // Six connections, as a browser opens, ask for the build and take none of it yet: the
    // loop holds them with full sockets and the clock must still be answered.
    const std::string request = "GET /game.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<int> downloads;
    for (int i = 0; i < 6; ++i) {
        downloads.push_back(connectTo(port_));
        ::send(downloads.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    for (int i = 0; i < 3; ++i) {
        // Asked on a connection of its own while the six downloads stand still. If the loop
        // blocked on writing to one of them, this would run into the client's read limit.
        const httplib::Result time = get(std::string(TimeService::kPath) + "?a=1");
        ASSERT_TRUE(time) << "asked " << i << ": " << httplib::to_string(time.error());
        EXPECT_EQ(time->body, TimeService::replyAt(1798243200000));
    }
    // A browser compiling what came may leave the rest waiting a while: longer than the
    // clock's own write limit, well within a browser's.
    std::this_thread::sleep_for(1500ms);
    // Then each takes its file, all at once, and every byte arrives in its place.
    std::vector<std::future<std::string>> received;
    for (const int fd : downloads) {
        // The async policy gives every download its own thread. With the default policy the
        // readers could be deferred until get(), and the downloads would then run one after
        // another.
        received.push_back(std::async(std::launch::async, [fd] { return readAll(fd); }));
    }
    // Asked once more now that the sockets are draining and the loop is busy writing to all six.
    const httplib::Result during = get(std::string(TimeService::kPath) + "?a=1");
    ASSERT_TRUE(during) << httplib::to_string(during.error());
    for (std::size_t i = 0; i < received.size(); ++i) {
        // get() waits for the reader to finish, so the socket is closed only after its thread has
        // stopped using it.
        const std::string reply = received[i].get();
        ::close(downloads[i]);
        const std::size_t bodyAt = reply.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos) << "download " << i;
        EXPECT_EQ(headerOf(reply.substr(0, bodyAt + 2), "Content-Length"),
                  std::to_string(folder_.wasm().size()));
        // Compares everything after the empty line, so missing, extra or misplaced bytes all fail.
        // EXPECT_TRUE keeps a failure from printing megabytes of content; the message gives the
        // body's length instead.
        EXPECT_TRUE(reply.compare(bodyAt + 4, std::string::npos, folder_.wasm()) == 0)
            << "download " << i << " differs (" << reply.size() - bodyAt - 4 << " bytes)";
    }
}

TEST_F(ServedWebFiles, ABrowsersHeadersFitAndOversizedRequestsAreRefused) {
    // Client hints, an accept list and cookies of other pages on localhost.
    const std::string cookie(3000, 'c');
    const std::string browser =
        "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nCookie: " + cookie + "\r\n\r\n";
    // The first 12 characters are the version and the status, which is all these checks need.
    EXPECT_EQ(askRaw(port_, browser).substr(0, 12), "HTTP/1.1 200");

    // The filler alone is as long as the limit, so the request around it goes over. Which part is
    // too long decides the answer: the target gives 414, the header fields give 431.
    const std::string longTarget(TimeService::kMostBrowserRequestBytes, 'a');
    EXPECT_EQ(askRaw(port_, "GET /" + longTarget + " HTTP/1.1\r\n\r\n").substr(0, 12),
              "HTTP/1.1 414");
    const std::string bigHeader(TimeService::kMostBrowserRequestBytes, 'h');
    EXPECT_EQ(askRaw(port_, "GET / HTTP/1.1\r\nX-Big: " + bigHeader + "\r\n\r\n").substr(0, 12),
              "HTTP/1.1 431");
}

TEST_F(ServedWebFiles, TheTimePathKeepsItsOwnRules) {
    const std::string path = std::string(TimeService::kPath) + "?a=1";
    // HEAD is fine for a file but gets 405 here, so the method rule of the files does not reach
    // the time path.
    EXPECT_EQ(askRaw(port_, "HEAD " + path + " HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 405");
    EXPECT_EQ(askRaw(port_, "GET /cgi-bin/gts/ HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
}

// A served reply read back: its status, its head (up to the empty line) and its body.
struct Raw {
    int status = 0;
    std::string head;
    std::string body;
};

Raw splitReply(const std::string& reply) {
    Raw raw;
    const std::size_t end = reply.find("\r\n\r\n");
    // A reply that is too short or has no empty line keeps status 0, which no test expects.
    // Without this check the substr at 9 could throw, and end + 2 would wrap round to 1 when
    // nothing was found.
    if (reply.size() < 12 || end == std::string::npos) {
        return raw;
    }
    raw.status = std::stoi(reply.substr(9, 3));
    raw.head = reply.substr(0, end + 2);
    raw.body = reply.substr(end + 4);
    return raw;
}

// The build with compressed copies beside game.wasm, as scripts/web leaves them: each copy
// written after its original, and holding bytes that tell which one came.
class CompressedWebFiles : public ::testing::Test {
protected:
    static constexpr const char* kBrotli = "brotli copy of game.wasm";
    static constexpr const char* kGzip = "gzip copy of game.wasm";

    // The folder and its game.wasm already exist when this runs, so the copies are the later
    // files. They are in place before the service starts.
    void SetUp() override {
        write("game.wasm.br", kBrotli);
        write("game.wasm.gz", kGzip);
        port_ = service_.start();
    }

    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so content and time are settled
        // before the next step. Writing sets the file's time to now, so any call to age has to
        // come after it.
        std::ofstream(folder_.root() / name, std::ios::binary) << bytes;
    }
    // Moves a file's time by `seconds` from its original's.
    void age(const std::string& name, const std::string& original, int seconds) {
        std::filesystem::last_write_time(
            folder_.root() / name, std::filesystem::last_write_time(folder_.root() / original) +
                                       std::chrono::seconds(seconds));
    }

    // Each header passed in must end with its own line end, as the last one added here closes the
    // head. With no headers given, nothing is said about encodings and the original is expected.
    Raw ask(const std::string& method, const std::string& target, const std::string& headers = "") {
        return splitReply(askRaw(
            port_, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n"));
    }

    WebBuildFolder folder_{"compressed"};
    WebFiles files_{folder_.root()};
    TimeService service_{[] { return std::int64_t{1798243200000}; },
                         [this](const TimeServiceRequest& request) {
                             return std::optional<TimeServiceLoop::Reply>(files_.answer(request));
                         }};
    std::uint16_t port_ = 0;
};

TEST_F(CompressedWebFiles, TheCopyTheBrowserAcceptsIsSent) {
    struct Case {
        const char* acceptEncoding;  // nullptr: no such header
        const char* encoding;        // "<none>" for the original
    };
    // The highest weight wins, and brotli wins a tie. "*" stands for encodings not named: in
    // "*;q=0.5, br;q=0" brotli is ruled out by name and gzip gets 0.5, so gzip is sent. The
    // original outranks a copy only when identity is named with a higher weight: "br;q=0.001"
    // still sends brotli, but "identity;q=1, br;q=0.5" sends the original.
    const Case cases[] = {
        {nullptr, "<none>"},
        {"", "<none>"},
        {"gzip, deflate, br", "br"},  // what Chromium sends
        {"gzip, deflate", "gzip"},
        {"x-gzip", "gzip"},
        {"BR", "br"},
        {"deflate", "<none>"},
        {"identity", "<none>"},
        {"*", "br"},
        {"*;q=0.5, br;q=0", "gzip"},
        {"br;q=0, gzip", "gzip"},
        {"br; q=0.0, gzip;q=0.000", "<none>"},
        {"gzip;q=0.5, br;q=0.4", "gzip"},
        {"gzip;q=0.5, br;q=0.5", "br"},
        {"br;q=0.001", "br"},
        {"identity;q=1, br;q=0.5", "<none>"},
        {"identity;q=0, br;q=0", "<none>"},  // nothing acceptable: the original, not a 406
        {"*;q=0", "<none>"},
        {"br;q=abc, gzip", "gzip"},  // a weight that cannot be read refuses
        {"br;q=1.5, gzip", "gzip"},
        {" , ,gzip ; q=0.9 ,", "gzip"},
    };
    const std::string original = folder_.wasm();
    for (const Case& c : cases) {
        // An empty string sends the header with no value, nullptr sends no header at all. Both
        // must end in the original.
        const std::string header =
            c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
        const Raw got = ask("GET", "/game.wasm", header);
        const std::string label = c.acceptEncoding ? c.acceptEncoding : "(no header)";
        EXPECT_EQ(got.status, 200) << label;
        EXPECT_EQ(headerOf(got.head, "Content-Encoding"), c.encoding) << label;
        // Expected even when the original is sent, as a cache must learn from any of these replies
        // that the answer depends on Accept-Encoding.
        EXPECT_EQ(headerOf(got.head, "Vary"), "Accept-Encoding") << label;
        EXPECT_EQ(headerOf(got.head, "Content-Type"), "application/wasm") << label;
        EXPECT_EQ(headerOf(got.head, "Content-Length"), std::to_string(got.body.size())) << label;
        const std::string expected = std::string(c.encoding) == "br"
                                         ? kBrotli
                                         : (std::string(c.encoding) == "gzip" ? kGzip : original);
        EXPECT_TRUE(got.body == expected) << label << ": " << got.body.size() << " bytes";
    }
}

TEST_F(CompressedWebFiles, EachCopyHasItsOwnTagAndHeadTellsTheCopysLength) {
    const Raw plain = ask("GET", "/game.wasm");
    const Raw brotli = ask("GET", "/game.wasm", "Accept-Encoding: br\r\n");
    const Raw gzip = ask("HEAD", "/game.wasm", "Accept-Encoding: gzip\r\n");
    const std::set<std::string> tags{headerOf(plain.head, "ETag"), headerOf(brotli.head, "ETag"),
                                     headerOf(gzip.head, "ETag")};
    EXPECT_EQ(tags.size(), 3u);
    // A missing tag would count as one of three different values, so the size alone does not prove
    // that each reply has one.
    EXPECT_EQ(tags.count("<none>"), 0u);
    for (const std::string& tag : tags) {
        // The opening quote also rules out a weak tag, which would start with W/.
        EXPECT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << tag;
    }
    // The date is the original's, whichever copy is sent.
    EXPECT_EQ(headerOf(brotli.head, "Last-Modified"), headerOf(plain.head, "Last-Modified"));
    EXPECT_EQ(headerOf(gzip.head, "Content-Encoding"), "gzip");
    // The length of the gzip copy, 22 bytes, and not that of game.wasm.
    EXPECT_EQ(headerOf(gzip.head, "Content-Length"), std::to_string(std::strlen(kGzip)));
    EXPECT_EQ(gzip.body, "");
}

TEST_F(CompressedWebFiles, ACopyOlderOrBiggerThanItsOriginalOrOutsideTheFolderIsIgnored) {
    // An earlier build's copy beside a newer file.
    age("game.wasm.br", "game.wasm", -60);
    // A copy no smaller than its page.
    write("index.html.gz", std::string(WebBuildFolder::kIndex) + "padding");
    // Made newer than its page, so that its size is the only reason left to ignore it.
    age("index.html.gz", "index.html", 60);
    // A copy that is a link to a file beside the folder.
    std::filesystem::create_symlink(folder_.secret(), folder_.root() / "game.js.gz");

    // Brotli has the higher weight, but its copy is a minute older than game.wasm. The choice has
    // to fall to gzip at 0.1 and not straight back to the original.
    const Raw wasm = ask("GET", "/game.wasm", "Accept-Encoding: br, gzip;q=0.1\r\n");
    EXPECT_EQ(headerOf(wasm.head, "Content-Encoding"), "gzip");
    EXPECT_EQ(wasm.body, kGzip);
    const Raw page = ask("GET", "/", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(headerOf(page.head, "Content-Encoding"), "<none>");
    EXPECT_EQ(page.body, WebBuildFolder::kIndex);
    const Raw script = ask("GET", "/game.js", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(script.status, 200);
    EXPECT_EQ(headerOf(script.head, "Content-Encoding"), "<none>");
    EXPECT_EQ(script.body.find("secret"), std::string::npos);

    // Once written again after its original, the copy is current again.
    age("game.wasm.br", "game.wasm", 0);
    // The copy's time now equals the original's, so an equal time counts as current and only an
    // older one is passed over.
    EXPECT_EQ(ask("GET", "/game.wasm", "Accept-Encoding: br\r\n").body, kBrotli);
}

TEST_F(CompressedWebFiles, AMatchingConditionalRequestGetsANotModified) {
    // Tag and date are taken from the brotli reply, so the cases below match only when they ask
    // for brotli again.
    const Raw first = ask("GET", "/game.wasm", "Accept-Encoding: br\r\n");
    const std::string tag = headerOf(first.head, "ETag");
    const std::string modified = headerOf(first.head, "Last-Modified");
    ASSERT_NE(tag, "<none>");
    ASSERT_NE(modified, "<none>");
    const std::optional<std::time_t> modifiedAt = HttpDate::parse(modified);
    ASSERT_TRUE(modifiedAt.has_value()) << modified;
    // A day is 86400 seconds, far enough from the file's own time that rounding to whole seconds
    // cannot matter.
    const std::string dayBefore = HttpDate::format(*modifiedAt - 86400);
    const std::string dayAfter = HttpDate::format(*modifiedAt + 86400);

    struct Case {
        const char* name;
        std::string method;
        std::string headers;
        int status;
    };
    const std::string br = "Accept-Encoding: br\r\n";
    // The date header holds whole seconds while a file's time can be finer. The same date must
    // still count as not modified, so a fraction of a second may not make the file look newer. A
    // date that cannot be read is ignored and the file is sent in full.
    const Case cases[] = {
        {"its tag", "GET", br + "If-None-Match: " + tag + "\r\n", 304},
        {"its tag, weak", "GET", br + "If-None-Match: W/" + tag + "\r\n", 304},
        {"its tag among others", "GET", br + "If-None-Match: \"x\", " + tag + "\r\n", 304},
        {"any tag", "GET", br + "If-None-Match: *\r\n", 304},
        {"its tag, asked by HEAD", "HEAD", br + "If-None-Match: " + tag + "\r\n", 304},
        {"another tag", "GET", br + "If-None-Match: \"x\"\r\n", 200},
        {"the brotli tag for the original", "GET", "If-None-Match: " + tag + "\r\n", 200},
        {"the same date", "GET", br + "If-Modified-Since: " + modified + "\r\n", 304},
        {"a later date", "GET", br + "If-Modified-Since: " + dayAfter + "\r\n", 304},
        {"an earlier date", "GET", br + "If-Modified-Since: " + dayBefore + "\r\n", 200},
        {"no date", "GET", br + "If-Modified-Since: yesterday\r\n", 200},
        // A tag that does not match decides, whatever the date says.
        {"another tag, the same date", "GET",
         br + "If-None-Match: \"x\"\r\nIf-Modified-Since: " + modified + "\r\n", 200},
    };
    for (const Case& c : cases) {
        const Raw got = ask(c.method, "/game.wasm", c.headers);
        EXPECT_EQ(got.status, c.status) << c.name;
        if (c.status == 304) {
            EXPECT_EQ(got.body, "") << c.name;
            // The 304 has to name the tag of the brotli copy, the one the browser holds, so that
            // it keeps the right stored reply.
            EXPECT_EQ(headerOf(got.head, "ETag"), tag) << c.name;
            EXPECT_EQ(headerOf(got.head, "Vary"), "Accept-Encoding") << c.name;
        } else if (c.method == "GET") {
            // Asked of GET only, since a HEAD reply has no body whatever its status.
            EXPECT_FALSE(got.body.empty()) << c.name;
        }
    }
}

TEST_F(CompressedWebFiles, ANewBuildOfAFileAnswersAnOldTagInFull) {
    const std::string tag = headerOf(ask("GET", "/game.js").head, "ETag");
    write("game.js", "console.log('herodice, a new build');\n");
    // index.html is not the original of game.js here, it only lends a time that this test leaves
    // alone. Five seconds on, the new file's time differs even when the whole test runs within one
    // second.
    age("game.js", "index.html", 5);
    const Raw got = ask("GET", "/game.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(got.status, 200);
    EXPECT_NE(headerOf(got.head, "ETag"), tag);
    EXPECT_EQ(got.body, "console.log('herodice, a new build');\n");
}

// Reading has to undo writing exactly, as browsers return the Last-Modified text in
// If-Modified-Since. Everything but this one form gives nullopt: the two older HTTP date forms,
// another zone name, an unknown month, hour 24, a letter in place of a digit and empty text.
TEST(HttpDate, WritesAndReadsTheOneFormBrowsersSendBack) {
    EXPECT_EQ(HttpDate::format(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HttpDate::format(1798243200), "Sat, 26 Dec 2026 00:00:00 GMT");
    const std::pair<const char*, std::optional<std::time_t>> cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sat, 26 Dec 2026 00:00:00 GMT", 1798243200},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
        {"Sun Nov  6 08:49:37 1994", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 06 Nox 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:49:37 GMT", std::nullopt},
        {"Sun, 0x Nov 1994 08:49:37 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(HttpDate::parse(text), seconds) << text;
    }
}

}  // namespace
