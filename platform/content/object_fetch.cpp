/*
 * Downloads one content object into a temporary file, checks its size and hash, and commits it to
 * the cache. Start makes the first attempt, and each attempt ends in Finished, which settles on
 * Done, Failed or a delayed retry. Waiting is passive: Tick has to be called for a due retry to
 * begin. The temporary file belongs to this object until the commit succeeds.
 */
#include "platform/content/object_fetch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/content_cache.h"
#include "platform/core/log.h"

namespace engine {

ObjectFetch::ObjectFetch(ContentObject object, std::string url, const ContentSettings& settings, HttpClient& http,
                         ContentCache& cache)
    : object(std::move(object)), url(std::move(url)), settings(settings), http(http), cache(cache) {}

ObjectFetch::~ObjectFetch() {
    // The request's callbacks hold this, so a pending request is cancelled before the object goes
    // away.
    if (request) http.Cancel(request);
    if (!tempPath.empty()) cache.Discard(tempPath);
}

std::string ObjectFetch::Name() const { return object.path + " (" + object.hash.substr(0, 12) + ")"; }

void ObjectFetch::Start() {
    if (!cache.Usable()) {
        Fail("the cache folder " + cache.Folder() + " cannot be used");
        return;
    }
    Attempt();
}

void ObjectFetch::Tick(Clock::time_point now) {
    if (state != State::WaitingToRetry || now < retryAt) return;
    state = State::Running;
    Attempt();
}

void ObjectFetch::Attempt() {
    ++attempts;
    // A path left from the previous attempt is reused, so that resume can continue from the bytes
    // already there.
    if (tempPath.empty()) tempPath = cache.NewTempPath(object.hash);
    HttpRequestOptions o;
    o.toFile = tempPath;
    o.resume = true;
    o.syncFile = true;
    o.computeSha256 = true;
    o.maxBytes = object.size; // the catalogue caps what a server may send
    o.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    o.stallTimeoutSeconds = settings.stallTimeoutSeconds;
    o.caFile = settings.caFile;
    // Capped at the catalogue's size so that progress cannot pass the whole.
    o.onProgress = [this](long long received, long long) { bytesDone = std::min(received, object.size); };
    request = http.Get(url, std::move(o), [this](const HttpResponse& r) { Finished(r); });
}

void ObjectFetch::Finished(const HttpResponse& r) {
    // The request is over, so the destructor must not cancel it.
    request = 0;
    if (r.Ok()) {
        if (r.bytes != object.size) {
            Retry("the server sent " + std::to_string(r.bytes) + " bytes, the catalogue says " +
                      std::to_string(object.size) + " (truncated)",
                  true);
            return;
        }
        if (r.sha256 != object.hash) {
            Retry("the bytes do not match the hash (corrupted)", true);
            return;
        }
        std::string why;
        if (!cache.Commit(tempPath, object.hash, why)) {
            Fail("cannot store it in the cache: " + why);
            return;
        }
        // The committed file is no longer ours; clearing the path keeps the destructor from
        // discarding it.
        tempPath.clear();
        state = State::Done;
        bytesDone = object.size;
        return;
    }
    switch (r.failure) {
    case HttpFailure::NotFound: Fail("not found (" + r.error + ")"); return;
    case HttpFailure::WriteFailed: Fail("cannot write to the cache (" + r.error + ")"); return;
    case HttpFailure::Tls:
    case HttpFailure::BadRequest: Fail(r.error); return;
    case HttpFailure::TooLarge: Retry("the server sent more bytes than the catalogue says", true); return;
    case HttpFailure::BadResponse: Retry(r.error, true); return;
    case HttpFailure::HttpStatus:
        if (r.status == 416) Retry(r.error, true); // our partial file does not fit the object
        else if (r.Retryable()) Retry(r.error, false);
        else Fail(r.error);
        return;
    default: Retry(r.error, false); return;
    }
}

// With startOver the partial file is dropped and the next attempt begins from zero, as its bytes
// are wrong or do not fit. Without it the file stays and the download can resume.
void ObjectFetch::Retry(const std::string& why, bool startOver) {
    if (startOver && !tempPath.empty()) {
        cache.Discard(tempPath);
        tempPath.clear();
        bytesDone = 0;
    }
    // The first try counts too: a limit of 3 means one try and two retries.
    if (attempts >= settings.maxAttempts) {
        Fail(why + " (gave up after " + std::to_string(attempts) + " attempts)");
        return;
    }
    // The wait doubles with each failure: with a base delay of 1 s it is 1 s after the first
    // attempt, 2 s after the second and 4 s after the third.
    double delay = settings.retryDelaySeconds * std::pow(2.0, attempts - 1);
    state = State::WaitingToRetry;
    retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2g", delay);
    LogWarning("content: " + Name() + ": attempt " + std::to_string(attempts) + " of " +
               std::to_string(settings.maxAttempts) + " failed: " + why + "; trying again in " + seconds + " s");
}

// Final: Tick acts only on WaitingToRetry, so nothing is tried again unless Start is called.
void ObjectFetch::Fail(const std::string& why) {
    state = State::Failed;
    error = Name() + ": " + why;
    if (!tempPath.empty()) {
        cache.Discard(tempPath);
        tempPath.clear();
    }
}

} // namespace engine
