#pragma once
// One libcurl transfer, owned by the HTTP worker thread: sets up the easy
// handle, streams the body into memory or a file (continuing a partial file
// with a Range request) and turns the outcome into an HttpResponse; the slow
// part of that (syncing and hashing) runs on a helper thread. Only the
// progress counters are read by another thread meanwhile.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include <curl/curl.h>

#include "platform/net/http_request.h"

namespace engine {

struct HttpProgress {
    std::atomic<long long> received{0};
    std::atomic<long long> total{-1};
};

class HttpTransfer {
public:
    HttpTransfer(HttpRequestId id, std::string method, std::string url, std::string body,
                 std::string contentType, HttpRequestOptions options, std::shared_ptr<HttpProgress> progress);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    HttpRequestId Id() const { return id; }
    CURL* Easy() const { return easy; }

    // Makes the easy handle and opens the sink. False when the request cannot
    // start; Finish then reports why.
    bool Prepare(const std::string& userAgent);
    // Finishing may sync a file to disk and hash a body, which is better done
    // off the transfer loop.
    bool SlowToFinish() const { return (fd >= 0 && options.syncFile) || options.computeSha256; }
    // The outcome once libcurl reports the transfer done (or Prepare failed).
    HttpResponse Finish(CURLcode code);

private:
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);
    size_t Write(const char* data, size_t size);
    bool BeginBody();
    bool OpenFile();
    bool StartFileOver();
    void Fail(HttpFailure failure, std::string message);
    std::string Describe() const { return method + " " + url; }

    HttpRequestId id;
    std::string method, url, body, contentType;
    HttpRequestOptions options;
    std::shared_ptr<HttpProgress> progress;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool isFileUrl = false;

    int fd = -1;
    long long resumeFrom = 0;    // bytes already in the file when the request was sent
    long long contentRangeStart = -1;
    bool bodyStarted = false;
    bool resumed = false;
    long long sinkBytes = 0;
    std::string memory;

    std::chrono::steady_clock::time_point lastActivity;
    long long lastMoved = -1;

    HttpFailure ownFailure = HttpFailure::None; // set by our callbacks before they abort
    std::string ownError;
};

} // namespace engine
