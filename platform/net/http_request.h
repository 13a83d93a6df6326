#pragma once
// What one HTTP(S) or file request asks for, and what it got back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

using HttpRequestId = std::uint64_t;

struct HttpRequestOptions {
    // Connection set-up, including TLS; 0 leaves libcurl's default.
    double connectTimeoutSeconds = 10;
    // A transfer that receives nothing for this long is abandoned (stalled
    // connection). 0 turns it off.
    double stallTimeoutSeconds = 15;
    // Whole request; 0 means no limit (large downloads rely on the stall timeout).
    double totalTimeoutSeconds = 0;
    // Bodies longer than this are abandoned (TooLarge); negative: no cap.
    long long maxBytes = -1;

    // Write the body into this file instead of memory. The file holds only
    // bytes of successful (2xx or file URL) responses.
    std::string toFile;
    // With toFile: continue an existing partial file with a Range request.
    // When the server ignores the range the file is started over.
    bool resume = false;
    // With toFile: flush and fsync the file before the completion is sent.
    bool syncFile = false;
    // Hash the whole body (for a file, what the file holds once written, a
    // resumed part included) into HttpResponse::sha256, off the main thread.
    bool computeSha256 = false;

    std::vector<std::pair<std::string, std::string>> headers;
    // Redirects could lead to a server nobody configured; off unless asked.
    bool followRedirects = false;
    // An extra certificate file to trust (a private CDN, tests). Peer and host
    // name are always verified.
    std::string caFile;

    // Called on the main thread from Poll with the bytes received so far and
    // the expected total (-1 when unknown), at most once per Poll.
    std::function<void(long long received, long long total)> onProgress;

    // The completion is dropped when this receiver is gone (engine rule 1).
    std::shared_ptr<bool> receiverGone;
    HttpRequestOptions& BoundTo(const Trackable& receiver) {
        receiverGone = receiver.GoneFlag();
        return *this;
    }
};

enum class HttpFailure {
    None,
    NotFound,    // HTTP 404 or 410, or a missing file behind a file URL
    HttpStatus,  // any other status of 300 or more
    Timeout,     // connect, stall or total timeout
    Connection,  // refused, reset, closed early, name not resolved
    Tls,         // certificate or handshake
    TooLarge,    // longer than maxBytes
    WriteFailed, // the file could not be opened or written
    BadResponse, // the server broke the protocol (e.g. a range it was not asked for)
    BadRequest,  // malformed URL or a scheme other than http, https or file
    Other,
};

const char* HttpFailureName(HttpFailure failure);

struct HttpResponse {
    HttpFailure failure = HttpFailure::Other;
    long status = 0;        // HTTP status; 0 for file URLs and transport failures
    std::string error;      // one line saying what failed, empty on success
    std::string body;       // when not written to a file
    long long bytes = 0;    // bytes in the body, or in the file including a resumed part
    bool resumed = false;   // the file was continued rather than started over
    std::string sha256;     // when asked and the transfer succeeded

    bool Ok() const { return failure == HttpFailure::None; }
    // Worth another attempt later: the network, not the request, was at fault.
    bool Retryable() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

} // namespace engine
