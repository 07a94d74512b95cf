#include "timeservice/TimeServiceLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "timeservice/TimeServiceRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

// The kernel hands a connection over only once its first bytes have arrived, waiting this
// long: one that opens and says nothing costs the loop nothing until then.
constexpr int kSecondsToFirstByte = 3;
// The kernel's queue of connections not yet taken: the loop takes them as fast as they
// come, this only covers a burst.
constexpr int kBacklog = 512;
// What one read takes; a request is far smaller.
constexpr std::size_t kReadChunk = 1024;
// A file goes out in pieces this large, and one connection sends at most kTurnBytes before
// the others get their turn: on loopback a socket takes megabytes at once, and a browser
// fetching a 5 MB build must not keep the clock's answer waiting.
constexpr std::size_t kFileChunk = 64 * 1024;
constexpr std::size_t kTurnBytes = 256 * 1024;

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 414:
            return "URI Too Long";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Service Unavailable";
    }
}

int listeningSocket(const std::string& host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        return -1;
    }
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    // SO_REUSEADDR only: the port can be bound again while closed connections linger, but
    // never by a second socket while this one listens. SO_REUSEPORT would let any process
    // of the same user listen beside it and take a share of the game's connections.
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &kSecondsToFirstByte,
               sizeof kSecondsToFirstByte);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, kBacklog) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

std::uint16_t boundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

}  // namespace

struct TimeServiceLoop::Connection {
    enum class Stage { Reading, Held, Writing };

    int socket = -1;
    std::uint32_t peer = 0;
    Clock::time_point deadline;
    Stage stage = Stage::Reading;
    TimeServiceRequest request;
    std::string out;
    std::size_t sent = 0;
    // What of the reply's file is still to go after `out`.
    FileHandle file;
    std::uint64_t fileLeft = 0;
};

std::unique_ptr<TimeServiceLoop> TimeServiceLoop::listen(const std::string& host,
                                                         std::uint16_t port, Answer answer,
                                                         Limits limits) {
    const int socket = listeningSocket(host, port);
    if (socket < 0) {
        return nullptr;
    }
    return std::unique_ptr<TimeServiceLoop>(
        new TimeServiceLoop(socket, boundPort(socket), std::move(answer), limits));
}

TimeServiceLoop::TimeServiceLoop(int listening, std::uint16_t port, Answer answer, Limits limits)
    : listening_(listening),
      wakeUp_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      port_(port),
      answer_(std::move(answer)),
      limits_(limits) {
    thread_ = std::thread([this] { serve(); });
}

TimeServiceLoop::~TimeServiceLoop() {
    closing_ = true;
    wake();
    thread_.join();
    ::close(wakeUp_);
}

void TimeServiceLoop::wakeHeld() {
    heldToWake_ = true;
    wake();
}

void TimeServiceLoop::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp_, &one, sizeof one);
}

std::string TimeServiceLoop::reply(int status, const std::string& body) {
    return head(status, "text/plain", body.size()) + body;
}

std::string TimeServiceLoop::head(int status, std::string_view contentType,
                                  std::uint64_t contentLength, std::string_view moreHeaders) {
    std::string bytes = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                        "\r\nContent-Type: " + std::string(contentType) +
                        "\r\nContent-Length: " + std::to_string(contentLength) + "\r\n";
    bytes += moreHeaders;
    bytes += "Connection: close\r\n\r\n";
    return bytes;
}

void TimeServiceLoop::serve() {
    std::vector<std::unique_ptr<Connection>> connections;
    auto drop = [&](std::size_t index) {
        ::close(connections[index]->socket);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(index));
    };
    auto startWriting = [&](Connection& connection, Reply reply) {
        connection.stage = Connection::Stage::Writing;
        connection.out = std::move(reply.bytes);
        connection.sent = 0;
        connection.file = std::move(reply.file);
        connection.fileLeft = connection.file.isOpen() ? reply.fileBytes : 0;
        connection.deadline = Clock::now() + limits_.write;
    };
    // The oldest connection still sending its request, among those of one peer or all.
    auto oldestUnfinished = [&](const std::uint32_t* peer) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < connections.size(); ++i) {
            if (connections[i]->stage == Connection::Stage::Reading &&
                (peer == nullptr || connections[i]->peer == *peer)) {
                return i;
            }
        }
        return std::nullopt;
    };
    auto answerOrHold = [&](Connection& connection) {
        if (std::optional<Reply> answered = answer_(connection.request)) {
            startWriting(connection, std::move(*answered));
        } else {
            connection.stage = Connection::Stage::Held;
            connection.deadline = Clock::now() + limits_.held;
        }
    };
    // False when the connection is done with (closed by the peer, refused, or sent).
    auto read = [&](Connection& connection) {
        char chunk[kReadChunk];
        while (connection.stage == Connection::Stage::Reading) {
            const ssize_t got = ::recv(connection.socket, chunk, sizeof chunk, 0);
            if (got == 0) {
                return false;
            }
            if (got < 0) {
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            }
            switch (
                connection.request.add(std::string_view(chunk, static_cast<std::size_t>(got)))) {
                case TimeServiceRequest::State::Reading:
                    break;
                case TimeServiceRequest::State::Complete:
                    answerOrHold(connection);
                    break;
                case TimeServiceRequest::State::Malformed:
                    startWriting(connection, reply(400));
                    break;
                case TimeServiceRequest::State::TooLarge:
                    startWriting(connection, reply(connection.request.lineTooLong() ? 414 : 431));
                    break;
            }
        }
        return true;
    };
    // The next piece of the reply's file into `out`; false when the file gives less than
    // it promised (it shrank or failed): the reply cannot be finished.
    auto refill = [&](Connection& connection) {
        connection.out.resize(
            static_cast<std::size_t>(std::min<std::uint64_t>(kFileChunk, connection.fileLeft)));
        const ssize_t got =
            ::read(connection.file.get(), connection.out.data(), connection.out.size());
        if (got <= 0) {
            return false;
        }
        connection.out.resize(static_cast<std::size_t>(got));
        connection.sent = 0;
        connection.fileLeft -= static_cast<std::uint64_t>(got);
        return true;
    };
    // Sends what the socket takes, up to a turn; false when done with (all sent, or failed).
    auto write = [&](Connection& connection) {
        std::size_t thisTurn = 0;
        while (true) {
            if (connection.sent == connection.out.size()) {
                if (connection.fileLeft == 0) {
                    return false;
                }
                if (thisTurn >= kTurnBytes) {
                    return true;
                }
                if (!refill(connection)) {
                    return false;
                }
            }
            const ssize_t put = ::send(connection.socket, connection.out.data() + connection.sent,
                                       connection.out.size() - connection.sent, MSG_NOSIGNAL);
            if (put < 0) {
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            }
            connection.sent += static_cast<std::size_t>(put);
            thisTurn += static_cast<std::size_t>(put);
            // A client that keeps taking bytes keeps its connection, however long the file.
            connection.deadline = Clock::now() + limits_.write;
        }
    };
    // Reads what has come and answers at once where it can; false when done with.
    auto serveOne = [&](Connection& connection) {
        if (connection.stage == Connection::Stage::Reading && !read(connection)) {
            return false;
        }
        if (connection.stage == Connection::Stage::Writing) {
            return write(connection);
        }
        return true;
    };
    auto accept = [&] {
        while (true) {
            sockaddr_in address{};
            socklen_t length = sizeof address;
            const int socket = accept4(listening_, reinterpret_cast<sockaddr*>(&address), &length,
                                       SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                return;
            }
            const std::uint32_t peer = address.sin_addr.s_addr;
            // Room for the newcomer first: the oldest unfinished request of its peer, or of
            // anyone, gives way. A full house of held requests gives way oldest first too.
            const std::size_t ofPeer = static_cast<std::size_t>(
                std::count_if(connections.begin(), connections.end(), [&](const auto& each) {
                    return each->peer == peer && each->stage == Connection::Stage::Reading;
                }));
            if (ofPeer >= limits_.unfinishedPerPeer) {
                drop(*oldestUnfinished(&peer));
            }
            if (connections.size() >= limits_.connections) {
                drop(oldestUnfinished(nullptr).value_or(0));
            }
            auto connection = std::make_unique<Connection>();
            connection->request = TimeServiceRequest(limits_.requestBytes);
            connection->socket = socket;
            connection->peer = peer;
            connection->deadline = Clock::now() + limits_.wholeRequest;
            if (serveOne(*connection)) {
                connections.push_back(std::move(connection));
            } else {
                ::close(socket);
            }
        }
    };

    std::vector<pollfd> waits;
    while (!closing_) {
        if (heldToWake_.exchange(false)) {
            for (auto& connection : connections) {
                if (connection->stage == Connection::Stage::Held) {
                    answerOrHold(*connection);
                }
            }
        }
        const auto now = Clock::now();
        for (std::size_t i = connections.size(); i-- > 0;) {
            Connection& connection = *connections[i];
            if (now < connection.deadline) {
                continue;
            }
            if (connection.stage == Connection::Stage::Held) {
                // A forgotten hang is let go with a refusal.
                startWriting(connection, reply(503));
                if (!write(connection)) {
                    drop(i);
                }
            } else {
                drop(i);
            }
        }

        waits.clear();
        waits.push_back({listening_, POLLIN, 0});
        waits.push_back({wakeUp_, POLLIN, 0});
        Clock::time_point nextDeadline = Clock::now() + std::chrono::seconds(1);
        for (const auto& connection : connections) {
            short events = 0;
            if (connection->stage == Connection::Stage::Reading) {
                events = POLLIN;
            } else if (connection->stage == Connection::Stage::Writing) {
                events = POLLOUT;
            }
            waits.push_back({connection->socket, events, 0});
            nextDeadline = std::min(nextDeadline, connection->deadline);
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - Clock::now()) +
            std::chrono::milliseconds(1);
        const int ready =
            ::poll(waits.data(), waits.size(), static_cast<int>(std::max<long>(wait.count(), 0)));
        if (ready <= 0) {
            continue;
        }
        if (waits[1].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto drained = ::read(wakeUp_, &count, sizeof count);
        }
        // Served before the newcomers, whose room may push some of these out.
        for (std::size_t i = connections.size(); i-- > 0;) {
            const short events = waits[i + 2].revents;
            if (events == 0) {
                continue;
            }
            Connection& connection = *connections[i];
            const bool keep = (events & (POLLERR | POLLHUP)) == 0 ||
                                      connection.stage == Connection::Stage::Reading
                                  ? serveOne(connection)
                                  : false;
            if (!keep) {
                drop(i);
            }
        }
        if (waits[0].revents != 0) {
            accept();
        }
    }

    // Closing: held requests get a refusal rather than silence, then everything ends.
    for (auto& connection : connections) {
        if (connection->stage == Connection::Stage::Held) {
            startWriting(*connection, reply(503));
            write(*connection);
        }
        ::close(connection->socket);
    }
    ::close(listening_);
}
