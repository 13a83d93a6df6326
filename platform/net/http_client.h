#pragma once
// An HTTP(S) and file-URL client for every service of the app (content
// downloads, remote configuration, analytics batches, images, reachability).
// Transfers run on one worker thread (libcurl multi, several at a time;
// files that must reach the disk are synced by helper threads meanwhile);
// completions and progress are handed over on the main thread by Poll(), once
// per frame, so nothing blocks a frame and no callback runs on the worker.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/in_flight.h"
#include "platform/net/http_request.h"

namespace engine {

struct HttpProgress;

struct HttpClientSettings {
    int maxParallel = 4;             // transfers in flight at once; the rest wait their turn
    std::string userAgent = "Mirel";
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Abandons every transfer; no callback runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Get(const std::string& url, HttpRequestOptions options, HttpCallback done);
    HttpRequestId Post(const std::string& url, std::string body, std::string contentType,
                       HttpRequestOptions options, HttpCallback done);
    // The callback of a cancelled request never runs. A partial file stays.
    void Cancel(HttpRequestId id);
    void CancelAll();

    // Main thread: delivers progress, then finished requests, in finishing order.
    void Poll();
    // Requests whose callback has not run yet.
    size_t Pending() const { return pending.size(); }
    bool IsPending(HttpRequestId id) const { return pending.count(id) != 0; }

private:
    struct Worker;
    struct Waiting {
        HttpCallback callback;
        std::function<void(long long, long long)> onProgress;
        std::shared_ptr<HttpProgress> progress;
        std::shared_ptr<bool> receiverGone;
        long long lastReceived = -1;
        InFlightToken onWire; // until the callback has run or the request is dropped
    };
    HttpRequestId Submit(std::string method, const std::string& url, std::string body, std::string contentType,
                         HttpRequestOptions options, HttpCallback done);

    std::unique_ptr<Worker> worker;
    std::unordered_map<HttpRequestId, Waiting> pending; // main thread only
    HttpRequestId nextId = 1;
};

} // namespace engine
