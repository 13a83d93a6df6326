/*
 * Drives the HTTP client against a local test server, and against file URLs, to pin down how a
 * request ends: with a body, a resumed file, a named failure, or silence. A test first sets the
 * server's content, pacing or fault, then starts requests and polls the client until the callback
 * has run. Callbacks arrive on the polling thread, so the plain locals they write to need no
 * locking. Where a callback must not come, the test waits for the request to end and then checks
 * that a counter is still zero.
 */
#include "platform/net/http_client.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/handle.h"
#include "platform/core/in_flight.h"
#include "platform/net/sha256.h"
#include "tests/platform/net/test_http_server.h"

using namespace engine;
using testing_http::Fault;
using testing_http::TestHttpServer;
namespace fs = std::filesystem;

namespace {

// Content that can be rebuilt from its size alone. Byte 10 is 1310 + 1 = 1311, of which the low
// eight bits are 31. The i / 7 term stretches the repeat from 256 to 896 bytes, so data that lands
// at a wrong offset is likely to show. A shorter pattern is a prefix of a longer one.
std::string Pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = char((i * 131 + i / 7) & 0xff);
    return s;
}

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps line-end bytes as they are. A file that does not exist reads as an empty
    // string, which the failure tests count on when nothing was written.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares bytes without printing them all when they differ.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    // Stops at the end of the shorter string, so when one is a prefix of the other the reported
    // offset is the shorter length: 3 for "abc" against "abcd".
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    return ::testing::AssertionFailure() << "got " << got.size() << " bytes, want " << want.size()
                                         << ", first difference at " << at;
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    // The stream closes when the function returns, so the bytes are in the file before the client
    // opens it.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Polls this one client on the calling thread until done() holds, and returns false once the time
// is up. done() is asked after each poll, so it sees what that poll's callbacks changed. The
// steady clock keeps a change of system time from cutting the wait short.
template <class Pred>
bool PollUntil(HttpClient& client, Pred done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Runs one request to completion and returns its response.
HttpResponse Fetch(HttpClient& client, const std::string& url, HttpRequestOptions options = {}) {
    std::optional<HttpResponse> got;
    client.Get(url, std::move(options), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(PollUntil(client, [&] { return got.has_value(); })) << url;
    // When the wait runs out, the test is already marked as failed and the caller gets a default
    // response instead of reading an empty optional.
    return got.value_or(HttpResponse{});
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // files. Ids get reused, so leftovers under the same name are removed first.
        dir = fs::temp_directory_path() /
              ("mirel-http-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    TestHttpServer server;
    // Declared after the server and so destroyed before it: a request still running at the end of
    // a test loses its client first.
    HttpClient client;
};

} // namespace

TEST_F(HttpClientTest, GetsIntoMemoryOnTheMainThreadWithHashAndProgress) {
    const std::string body = Pattern(300000);
    server.Put("/blob", body);
    server.SetPacing(32 * 1024, 2);
    HttpRequestOptions o;
    o.computeSha256 = true;
    std::vector<std::pair<long long, long long>> reports;
    o.onProgress = [&](long long got, long long total) { reports.emplace_back(got, total); };
    std::thread::id callbackThread;
    std::optional<HttpResponse> got;
    client.Get(server.Url("/blob"), o, [&](const HttpResponse& r) {
        // Noted inside the callback and compared below with the thread that polls, so a callback
        // made straight from a worker thread would fail the test.
        callbackThread = std::this_thread::get_id();
        got = r;
    });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->Ok()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(SameBytes(got->body, body));
    EXPECT_EQ(got->bytes, (long long)body.size());
    EXPECT_EQ(got->sha256, Sha256::Of(body));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_FALSE(reports.empty());
    // Reports may repeat a value but not go back. The last one need not equal the full size, it
    // only may not exceed it.
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_LE(reports.back().first, (long long)body.size());
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, PostsABody) {
    std::optional<HttpResponse> got;
    client.Post(server.Url("/echo"), "{\"events\":[1,2]}", "application/json", {},
                [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->Ok()) << got->error;
    EXPECT_EQ(got->body, "{\"events\":[1,2]}");
}

// 70000 of 200000 bytes are already on disk, so the request asks for "bytes=70000-" and the server
// has 130000 left to send. The byte count covers the whole file, not just what came over the wire.
TEST_F(HttpClientTest, ResumesAPartialFileWithARange) {
    const std::string body = Pattern(200000);
    server.Put("/obj", body);
    const fs::path file = dir / "obj.part";
    WriteAll(file, body.substr(0, 70000));
    HttpRequestOptions o;
    o.toFile = file.string();
    o.resume = true;
    o.computeSha256 = true;
    HttpResponse r = Fetch(client, server.Url("/obj"), o);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.resumed);
    EXPECT_EQ(server.Ranges("/obj"), std::vector<std::string>{"bytes=70000-"});
    EXPECT_EQ(r.bytes, 200000);
    EXPECT_EQ(r.sha256, Sha256::Of(body)); // the digest covers the part that was already there
    EXPECT_TRUE(SameBytes(ReadAll(file), body));
}

// With resume set, the client asks for a range but gets the whole body. It has to drop the 5000
// old bytes and restart the digest too; appending would leave a file of 105000 bytes.
TEST_F(HttpClientTest, StartsOverWhenTheServerIgnoresTheRange) {
    const std::string body = Pattern(100000);
    server.Put("/obj", body);
    server.SetFault("/obj", Fault::NoRanges);
    const fs::path file = dir / "obj.part";
    WriteAll(file, std::string(5000, 'Z')); // not even a prefix of the body
    HttpRequestOptions o;
    o.toFile = file.string();
    o.resume = true;
    o.computeSha256 = true;
    HttpResponse r = Fetch(client, server.Url("/obj"), o);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_FALSE(r.resumed);
    EXPECT_EQ(r.sha256, Sha256::Of(body));
    EXPECT_TRUE(SameBytes(ReadAll(file), body));
}

TEST_F(HttpClientTest, WithoutResumeAFileIsOverwritten) {
    server.Put("/small", "fresh");
    const fs::path file = dir / "small";
    // Longer than the new body on purpose: writing "fresh" over it without truncating would leave
    // "freshontents that are longer".
    WriteAll(file, "old contents that are longer");
    HttpRequestOptions o;
    o.toFile = file.string();
    HttpResponse r = Fetch(client, server.Url("/small"), o);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(ReadAll(file), "fresh");
}

TEST_F(HttpClientTest, FailuresSayWhatFailedAndKeepErrorBodiesOutOfFiles) {
    const std::string body = Pattern(100000);
    struct Case {
        const char* name;
        Fault fault;
        HttpFailure expected;
        bool retryable;
        long long maxBytes;
    };
    // Only the Oversize row sets a real cap, equal to the 100000 bytes of the body, so the failure
    // comes from what is sent beyond it. A server error, a dropped connection and a stall may be
    // retried, while a missing object, too much data or a redirect may not.
    const Case cases[] = {
        {"not found", Fault::NotFound, HttpFailure::NotFound, false, -1},
        {"server error", Fault::ServerError, HttpFailure::HttpStatus, true, -1},
        {"dropped halfway", Fault::DropHalfway, HttpFailure::Connection, true, -1},
        {"stalled", Fault::Stall, HttpFailure::Timeout, true, -1},
        {"longer than allowed", Fault::Oversize, HttpFailure::TooLarge, false, 100000},
        {"redirect", Fault::Redirect, HttpFailure::HttpStatus, false, -1},
    };
    // The redirect row expects HttpStatus: the client reports the redirect as a failure instead of
    // going to the new target.
    server.redirectTarget = "http://127.0.0.2:1/elsewhere";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Put("/x", body);
        server.SetFault("/x", c.fault);
        const fs::path file = dir / "x.part";
        HttpRequestOptions o;
        o.toFile = file.string();
        // Short enough for the stalled row to fail by itself well within the 10 seconds that Fetch
        // waits.
        o.stallTimeoutSeconds = 1;
        o.maxBytes = c.maxBytes;
        HttpResponse r = Fetch(client, server.Url("/x"), o);
        EXPECT_EQ(r.failure, c.expected) << r.error;
        EXPECT_EQ(r.Retryable(), c.retryable);
        EXPECT_NE(r.error.find(server.Url("/x")), std::string::npos) << r.error;
        EXPECT_TRUE(r.sha256.empty());
        // Only body bytes can be in the file, and never more than were allowed.
        std::string kept = ReadAll(file);
        // An empty file passes, and so does any true prefix of the body. An error page differs in
        // its bytes, and a file longer than the body differs in length, since substr stops at the
        // body's end.
        EXPECT_TRUE(SameBytes(kept, body.substr(0, kept.size())));
        // Otherwise a row that writes nothing would be checked against the bytes of the row
        // before.
        fs::remove(file);
    }
}

TEST_F(HttpClientTest, FailuresBeforeAnyServerAnswers) {
    const std::string missingFolder = (dir / "no" / "such" / "folder" / "f").string();
    // Started only to obtain a URL with a real port, then stopped, so that connecting there is
    // refused. The URL is taken while the server still runs.
    TestHttpServer gone;
    const std::string goneUrl = gone.Url("/x");
    gone.Stop();
    server.Put("/x", "bytes");
    struct Case {
        const char* name;
        std::string url;
        std::string toFile;
        HttpFailure expected;
    };
    const Case cases[] = {
        {"connection refused", goneUrl, "", HttpFailure::Connection},
        {"file cannot be created", server.Url("/x"), missingFolder, HttpFailure::WriteFailed},
        {"scheme not allowed", "ftp://127.0.0.1/x", "", HttpFailure::BadRequest},
        {"missing file behind a file URL", "file://" + (dir / "absent").string(), "", HttpFailure::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestOptions o;
        o.toFile = c.toFile;
        HttpResponse r = Fetch(client, c.url, o);
        EXPECT_EQ(r.failure, c.expected) << r.error;
        EXPECT_FALSE(r.error.empty());
    }
}

// A file URL resumes as an HTTP one does: 20000 bytes are kept, the other 30000 are added, and the
// digest covers all 50000.
TEST_F(HttpClientTest, ReadsAndResumesFileUrls) {
    const std::string body = Pattern(50000);
    WriteAll(dir / "source", body);
    const fs::path file = dir / "copy.part";
    WriteAll(file, body.substr(0, 20000));
    HttpRequestOptions o;
    o.toFile = file.string();
    o.resume = true;
    o.computeSha256 = true;
    HttpResponse r = Fetch(client, "file://" + (dir / "source").string(), o);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.resumed);
    EXPECT_EQ(r.sha256, Sha256::Of(body));
    EXPECT_TRUE(SameBytes(ReadAll(file), body));
}

// Two slow requests lose their listener in different ways, one by Cancel and one by the end of the
// object it is bound to. The fast one shows that the client still serves others.
TEST_F(HttpClientTest, CancelledAndOrphanedRequestsNeverCallBack) {
    server.Put("/slow", Pattern(200000));
    server.Put("/fast", "ok");
    server.SetPacing(4096, 20);
    struct Receiver : Trackable {};
    auto receiver = std::make_unique<Receiver>();

    int cancelledCalls = 0, orphanCalls = 0;
    std::optional<HttpResponse> fast;
    HttpRequestId slow = client.Get(server.Url("/slow"), {}, [&](const HttpResponse&) { ++cancelledCalls; });
    HttpRequestOptions bound;
    bound.BoundTo(*receiver);
    client.Get(server.Url("/slow"), bound, [&](const HttpResponse&) { ++orphanCalls; });
    client.Get(server.Url("/fast"), {}, [&](const HttpResponse& r) { fast = r; });
    client.Cancel(slow);
    receiver.reset(); // the receiver is destroyed while its request runs
    ASSERT_TRUE(PollUntil(client, [&] { return fast.has_value(); }));
    EXPECT_TRUE(fast->Ok());
    // The fast answer alone proves little, as a late callback could still come. Once nothing is
    // pending, the counters below are final.
    EXPECT_TRUE(PollUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(orphanCalls, 0);
}

// Headless runs let real time pass only while work is out, so every way a
// request ends must give its count back: answered, cancelled, orphaned, or
// dropped with its client.
TEST_F(HttpClientTest, ARequestCountsAsInFlightUntilItEnds) {
    // The count is not tied to one client, so the test compares with where it started and does not
    // assume zero.
    const int before = InFlightCount();
    server.Put("/slow", Pattern(200000));
    server.Put("/fast", "ok");
    server.SetPacing(4096, 20);
    struct Receiver : Trackable {};
    auto receiver = std::make_unique<Receiver>();
    HttpRequestOptions bound;
    bound.BoundTo(*receiver);
    bool answered = false;
    client.Get(server.Url("/fast"), {}, [&](const HttpResponse&) { answered = true; });
    HttpRequestId cancelled = client.Get(server.Url("/slow"), {}, [](const HttpResponse&) {});
    client.Get(server.Url("/slow"), bound, [](const HttpResponse&) {});
    EXPECT_EQ(InFlightCount(), before + 3);
    client.Cancel(cancelled);
    // Cancel gives the count back at once, before any poll. The orphaned request is only checked
    // after polling has emptied the client.
    EXPECT_EQ(InFlightCount(), before + 2);
    receiver.reset();
    EXPECT_TRUE(PollUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(InFlightCount(), before);
    {
        // Here the request is neither polled nor cancelled, so the destructor is what has to
        // return its count.
        HttpClient shortLived;
        shortLived.Get(server.Url("/slow"), {}, [](const HttpResponse&) {});
        EXPECT_EQ(InFlightCount(), before + 1);
    }
    EXPECT_EQ(InFlightCount(), before);
}

// Two at a time for 12 requests, so most have to wait and each must still finish. The sizes run
// from 1000 to 1011, so an answer handed to the wrong callback already differs in length. The
// callback copies i because it runs after the loop has moved on.
TEST_F(HttpClientTest, ManyRequestsQueueBehindTheParallelLimit) {
    HttpClient narrow(HttpClientSettings{2, "test"});
    const int count = 12;
    for (int i = 0; i < count; ++i) server.Put("/f" + std::to_string(i), Pattern(1000 + i));
    int done = 0;
    for (int i = 0; i < count; ++i)
        narrow.Get(server.Url("/f" + std::to_string(i)), {}, [&, i](const HttpResponse& r) {
            EXPECT_TRUE(r.Ok()) << r.error;
            EXPECT_TRUE(SameBytes(r.body, Pattern(1000 + i)));
            ++done;
        });
    EXPECT_TRUE(PollUntil(narrow, [&] { return done == count; }));
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferIsQuiet) {
    server.Put("/slow", Pattern(500000));
    server.SetPacing(4096, 10);
    // Declared outside the block so that it outlives the client, and a callback made during
    // destruction would still be counted.
    int calls = 0;
    {
        HttpClient shortLived;
        shortLived.Get(server.Url("/slow"), {}, [&](const HttpResponse&) { ++calls; });
        shortLived.Poll();
        // Gives the transfer time to get under way, so the client is destroyed with a request
        // running and not just queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(calls, 0);
}

// The same client asks for the same URL twice and only caFile differs. Without it the self-signed
// certificate is refused and no body byte gets through; with the certificate named as its own
// authority the request succeeds. The files have to exist before the server is built from their
// paths.
TEST(HttpsTest, CertificatesAreVerified) {
    const fs::path dir = fs::temp_directory_path() / ("mirel-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    std::string error;
    ASSERT_TRUE(testing_http::MakeSelfSignedCertificate(cert, key, error)) << error;
    TestHttpServer server(cert, key);
    server.Put("/secret", "hello");
    HttpClient client;

    HttpResponse untrusted = Fetch(client, server.Url("/secret"));
    EXPECT_EQ(untrusted.failure, HttpFailure::Tls) << untrusted.error;
    EXPECT_TRUE(untrusted.body.empty());

    HttpRequestOptions trusting;
    trusting.caFile = cert;
    HttpResponse trusted = Fetch(client, server.Url("/secret"), trusting);
    EXPECT_TRUE(trusted.Ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "hello");
    fs::remove_all(dir);
}
