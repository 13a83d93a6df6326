#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral port, for
// tests: serves byte strings by path and can misbehave on purpose (not found,
// dropped or stalled transfers, corrupted or short bodies, no range support).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_http {

enum class Fault {
    None,
    NotFound,     // 404
    ServerError,  // 503
    DropHalfway,  // sends half the body, then closes the connection
    Stall,        // sends half the body, then sends nothing until the server stops
    Corrupt,      // same length, one byte changed
    Truncate,     // a complete response that holds only the first half
    Oversize,     // the body plus extra bytes
    NoRanges,     // answers every request with the whole body (200)
    Redirect,     // 302 to redirectTarget
};

class TestHttpServer {
public:
    // With certFile/keyFile it serves HTTPS.
    explicit TestHttpServer(const std::string& certFile = "", const std::string& keyFile = "");
    ~TestHttpServer();

    int Port() const { return port; }
    std::string Url(const std::string& path = "") const;
    void Stop();

    void Put(const std::string& path, std::string bytes);
    void Remove(const std::string& path);
    // The next `times` requests of path misbehave (-1: all of them).
    void SetFault(const std::string& path, Fault fault, int times = -1);
    // Every request misbehaves in this way (e.g. the catalogue and all objects).
    void SetFaultForAll(Fault fault);
    // Bodies go out in chunks of chunkBytes with a pause after each.
    void SetPacing(size_t chunkBytes, int pauseMillis);
    std::string redirectTarget;

    int Requests(const std::string& path) const;
    int TotalRequests() const;
    // The Range headers received for path, in order ("" when none).
    std::vector<std::string> Ranges(const std::string& path) const;
    bool Stopping() const { return stopping; }

private:
    struct Served {
        std::string bytes;
        Fault fault = Fault::None;
        int faultTimes = 0;
    };
    void Install();

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = false;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::map<std::string, Served> files;
    Fault allFault = Fault::None;
    size_t chunkBytes = 0;
    int pauseMillis = 0;
    std::map<std::string, std::vector<std::string>> ranges;
    int total = 0;
};

// Writes a self-signed certificate for 127.0.0.1 (and its key) as PEM files.
bool MakeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile, std::string& error);

} // namespace testing_http
