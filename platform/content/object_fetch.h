#pragma once
// Brings one object into the cache: downloads it into a temporary file
// (capped at the catalogue's size, hashed on the worker thread), verifies
// size and hash, and renames it into place. Failures of the network are
// retried with back-off, continuing the partial file with a range; a wrong
// object (truncated, corrupted, too long) starts over; "not found", a full or
// broken disk and TLS failures end it at once. Main thread only.
#include <chrono>
#include <string>

#include "platform/content/catalogue.h"
#include "platform/content/content_settings.h"
#include "platform/net/http_client.h"

namespace engine {

class ContentCache;

class ObjectFetch {
public:
    enum class State { Running, WaitingToRetry, Done, Failed };
    using Clock = std::chrono::steady_clock;

    ObjectFetch(ContentObject object, std::string url, const ContentSettings& settings, HttpClient& http,
                ContentCache& cache);
    // Stops the transfer and drops the partial file.
    ~ObjectFetch();
    ObjectFetch(const ObjectFetch&) = delete;
    ObjectFetch& operator=(const ObjectFetch&) = delete;

    void Start();
    // Starts a retry whose back-off is over.
    void Tick(Clock::time_point now);

    State GetState() const { return state; }
    const ContentObject& Object() const { return object; }
    long long BytesDone() const { return state == State::Done ? object.size : bytesDone; }
    const std::string& Error() const { return error; }

private:
    void Attempt();
    void Finished(const HttpResponse& response);
    void Retry(const std::string& why, bool startOver);
    void Fail(const std::string& why);
    std::string Name() const;

    ContentObject object;
    std::string url;
    const ContentSettings& settings;
    HttpClient& http;
    ContentCache& cache;

    State state = State::Running;
    int attempts = 0;
    HttpRequestId request = 0;
    std::string tempPath;
    long long bytesDone = 0;
    Clock::time_point retryAt;
    std::string error;
};

} // namespace engine
