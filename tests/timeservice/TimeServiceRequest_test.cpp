/*
 * Feeds raw bytes to the incremental HTTP request parser and checks the state it reports, the
 * parsed method and path, and the header lookup. Bytes go in through add(), which returns the
 * state so far. The tables vary how the bytes are split, how lines end and where the size limit
 * falls, since a socket may cut a request at any point.
 */
#include "timeservice/TimeServiceRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = TimeServiceRequest::State;

// The state is the one after the last piece. Method and path are expected to be empty unless the
// request is complete, so a half-read or refused request exposes neither.
struct Case {
    const char* name;
    std::vector<std::string> pieces;
    State state;
    const char* method;
    const char* path;
};

TEST(TimeServiceRequest, ReadsTheRequestLineAsItsBytesCome) {
    // With the five bytes of "GET /" in front, this filler passes the limit in one piece. In the
    // split case the first two pieces come to kMostBytes - 5, still within it, and the third goes
    // over, so the limit has to count the whole request and not one piece.
    const std::string big(TimeServiceRequest::kMostBytes, 'a');
    const Case cases[] = {
        {"whole",
         {"GET /cgi-bin/gts/time5a.pr?a=1 HTTP/1.1\r\nHost: x\r\n\r\n"},
         State::Complete,
         "GET",
         "/cgi-bin/gts/time5a.pr"},
        {"byte by byte",
         {"G", "E", "T", " ", "/", " ", "H", "TTP/1.0\r", "\n", "\r", "\n"},
         State::Complete,
         "GET",
         "/"},
        {"bare line ends", {"HEAD /x HTTP/1.1\n\n"}, State::Complete, "HEAD", "/x"},
        {"end split over pieces", {"GET /a HTTP/1.1\r\n\r", "\n"}, State::Complete, "GET", "/a"},
        {"line only", {"GET /cgi-bin/gts/time5a.pr?a=1 HTTP/1.1\r\n"}, State::Reading, "", ""},
        {"no version", {"GET /\r\n\r\n"}, State::Malformed, "", ""},
        {"target not from the root", {"GET x HTTP/1.1\r\n\r\n"}, State::Malformed, "", ""},
        {"other protocol", {"GET / SPDY/3\r\n\r\n"}, State::Malformed, "", ""},
        {"no method before a long word",
         {"\x16\x03\x01\x02\x05\x01\x07\x01\xfc"},
         State::Malformed,
         "",
         ""},
        {"past the limit", {"GET /" + big}, State::TooLarge, "", ""},
        {"past the limit in pieces", {"GET /", big.substr(10), big}, State::TooLarge, "", ""},
    };
    for (const Case& c : cases) {
        // Each case needs a new parser because the bytes and the state accumulate over calls to
        // add().
        TimeServiceRequest request;
        State state = State::Reading;
        for (const std::string& piece : c.pieces) {
            state = request.add(piece);
        }
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_EQ(request.state(), c.state) << c.name;
        EXPECT_EQ(request.method(), c.method) << c.name;
        EXPECT_EQ(request.path(), c.path) << c.name;
    }
}

// A complete request is final. The second request arrives in the same piece and the garbage in a
// later one, and neither may replace the path already read.
TEST(TimeServiceRequest, BytesAfterTheEndChangeNothing) {
    TimeServiceRequest request;
    ASSERT_EQ(request.add("GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n"), State::Complete);
    EXPECT_EQ(request.add("garbage"), State::Complete);
    EXPECT_EQ(request.path(), "/a");
}

// With 48 bytes allowed, the first case fits with 37. The long target reaches 69 bytes without
// ending its line, so the line is to blame. The long headers reach 88 bytes, but their request
// line ended at byte 16, so lineTooLong() must stay false.
TEST(TimeServiceRequest, ATightLimitTellsALongTargetFromLongHeaders) {
    struct LimitCase {
        const char* name;
        std::string bytes;
        State state;
        bool lineTooLong;
    };
    const LimitCase cases[] = {
        {"fits", "GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete, false},
        {"long target", "GET /" + std::string(64, 'a'), State::TooLarge, true},
        {"long headers", "GET / HTTP/1.1\r\nCookie: " + std::string(64, 'c'), State::TooLarge,
         false},
    };
    for (const LimitCase& c : cases) {
        TimeServiceRequest request(48);
        EXPECT_EQ(request.add(c.bytes), c.state) << c.name;
        EXPECT_EQ(request.lineTooLong(), c.lineTooLong) << c.name;
    }
    // The default limit stays the time service's own.
    TimeServiceRequest standard;
    // About 3 KB with a proper ending is still refused: the size limit wins even when the end of
    // the headers arrives in the same piece.
    EXPECT_EQ(standard.add("GET / HTTP/1.1\r\nCookie: " + std::string(3000, 'c') + "\r\n\r\n"),
              State::TooLarge);
}

TEST(TimeServiceRequest, HeadersAreFoundByNameInAnyCase) {
    TimeServiceRequest request;
    ASSERT_EQ(request.add("GET / HTTP/1.1\r\nHost: x\r\naccept-ENCODING:  gzip, br \r\n"
                          "No colon here\r\nIf-None-Match:\t\"a\"\r\n"
                          "If-None-Match: \"second\"\r\n\r\nAfter: the end\r\n"),
              State::Complete);
    // Values come back without the spaces or tabs around them, and a missing header gives an empty
    // value. The line without a colon is skipped and does not spoil the headers after it.
    const std::pair<const char*, const char*> cases[] = {
        {"Accept-Encoding", "gzip, br"},
        {"accept-encoding", "gzip, br"},
        {"HOST", "x"},
        {"If-None-Match", "\"a\""},  // the first of two
        {"After", ""},               // past the empty line: a body, not a header
        {"No colon here", ""},
        {"Cookie", ""},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(request.header(name), value) << name;
    }

    // Headers must also be found when lines end in a bare newline, where there is no carriage
    // return to cut off.
    TimeServiceRequest bare;
    ASSERT_EQ(bare.add("GET / HTTP/1.0\nAccept-Encoding: br\n\n"), State::Complete);
    EXPECT_EQ(bare.header("Accept-Encoding"), "br");
}

}  // namespace
