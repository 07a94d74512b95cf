#include "app/WebFiles.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "timeservice/TimeService.h"
#include "support/WebBuildFolder.h"
#include "time/TimeReply.h"

namespace {

using namespace std::chrono_literals;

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
    const std::size_t from = at + name.size() + 4;
    return head.substr(from, head.find("\r\n", from) - from);
}

Answered answer(const WebFiles& files, const std::string& requestLine) {
    TimeServiceRequest request;
    EXPECT_EQ(request.add(requestLine + "\r\nHost: 127.0.0.1\r\n\r\n"),
              TimeServiceRequest::State::Complete)
        << requestLine;
    TimeServiceLoop::Reply reply = files.answer(request);
    Answered answered;
    answered.status = std::stoi(reply.bytes.substr(9, 3));
    answered.head = reply.bytes.substr(0, reply.bytes.find("\r\n\r\n") + 2);
    answered.body = reply.bytes.substr(reply.bytes.find("\r\n\r\n") + 4);
    if (reply.file.isOpen()) {
        std::string bytes(static_cast<std::size_t>(reply.fileBytes), '\0');
        const ssize_t got = ::read(reply.file.get(), bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        answered.body += bytes;
    }
    return answered;
}

class WebFilesTest : public ::testing::Test {
protected:
    WebBuildFolder folder_{"files"};
    WebFiles files_{folder_.root()};
};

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
        EXPECT_EQ(got.body.find("secret"), std::string::npos) << c.target;
    }
}

TEST_F(WebFilesTest, TheFileComesWholeAndTheIndexForTheRoot) {
    EXPECT_EQ(answer(files_, "GET / HTTP/1.1").body, WebBuildFolder::kIndex);
    EXPECT_EQ(answer(files_, "GET /game.wasm HTTP/1.0").body, folder_.wasm());
}

TEST_F(WebFilesTest, HeadTellsTheLengthWithoutTheBodyAndOtherMethodsAreRefused) {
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
    while (::poll(&wait, 1, 1000) == 1) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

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

    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(1);
        client.set_read_timeout(2);
        return client.Get(path.c_str());
    }

    // Big enough that loopback's socket buffers cannot take it in one go.
    WebBuildFolder folder_{"served", 24 * 1024 * 1024};
    WebFiles files_{folder_.root()};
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
        received.push_back(std::async(std::launch::async, [fd] { return readAll(fd); }));
    }
    const httplib::Result during = get(std::string(TimeService::kPath) + "?a=1");
    ASSERT_TRUE(during) << httplib::to_string(during.error());
    for (std::size_t i = 0; i < received.size(); ++i) {
        const std::string reply = received[i].get();
        ::close(downloads[i]);
        const std::size_t bodyAt = reply.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos) << "download " << i;
        EXPECT_EQ(headerOf(reply.substr(0, bodyAt + 2), "Content-Length"),
                  std::to_string(folder_.wasm().size()));
        EXPECT_TRUE(reply.compare(bodyAt + 4, std::string::npos, folder_.wasm()) == 0)
            << "download " << i << " differs (" << reply.size() - bodyAt - 4 << " bytes)";
    }
}

TEST_F(ServedWebFiles, ABrowsersHeadersFitAndOversizedRequestsAreRefused) {
    // Client hints, an accept list and cookies of other pages on localhost.
    const std::string cookie(3000, 'c');
    const std::string browser =
        "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nCookie: " + cookie + "\r\n\r\n";
    EXPECT_EQ(askRaw(port_, browser).substr(0, 12), "HTTP/1.1 200");

    const std::string longTarget(TimeService::kMostBrowserRequestBytes, 'a');
    EXPECT_EQ(askRaw(port_, "GET /" + longTarget + " HTTP/1.1\r\n\r\n").substr(0, 12),
              "HTTP/1.1 414");
    const std::string bigHeader(TimeService::kMostBrowserRequestBytes, 'h');
    EXPECT_EQ(askRaw(port_, "GET / HTTP/1.1\r\nX-Big: " + bigHeader + "\r\n\r\n").substr(0, 12),
              "HTTP/1.1 431");
}

TEST_F(ServedWebFiles, TheTimePathKeepsItsOwnRules) {
    const std::string path = std::string(TimeService::kPath) + "?a=1";
    EXPECT_EQ(askRaw(port_, "HEAD " + path + " HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 405");
    EXPECT_EQ(askRaw(port_, "GET /cgi-bin/gts/ HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
}

}  // namespace
