/*
 * Carries one request through a libcurl easy handle, from its options to a finished HttpResponse.
 * Prepare opens the file first, because the bytes already in it decide the Range header, then
 * registers static callbacks that find the object again through its this pointer. Header lines
 * record where a returned range starts, the first body chunk decides between appending and
 * starting over, and accepted chunks go to the file or to memory under one running count,
 * sinkBytes. A callback that gives up stores its reason with Fail before it stops libcurl, and
 * Finish puts that reason ahead of libcurl's own code.
 */
#include "platform/net/http_transfer.h"

#include "platform/net/sha256.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Rounds to the nearest millisecond, so 0.0126 s gives 13. Zero, negative and vanishingly small
// values give 0, which makes Prepare skip the option and keep libcurl's default.
long Millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0; }

// Header data from libcurl is not null-terminated, so the length is checked before anything is
// compared.
bool StartsWithNoCase(const char* data, size_t size, const char* prefix) {
    size_t n = std::strlen(prefix);
    return size >= n && strncasecmp(data, prefix, n) == 0;
}

} // namespace

HttpTransfer::HttpTransfer(HttpRequestId id, std::string method, std::string url, std::string body,
                           std::string contentType, HttpRequestOptions options,
                           std::shared_ptr<HttpProgress> progress)
    : id(id), method(std::move(method)), url(std::move(url)), body(std::move(body)),
      contentType(std::move(contentType)), options(std::move(options)), progress(std::move(progress)) {
    // Needs this->url: the plain name is the constructor parameter, which has already been moved
    // from.
    isFileUrl = StartsWithNoCase(this->url.data(), this->url.size(), "file:");
}

// The easy handle goes first because it still refers to the header list. Finish sets fd to -1
// after closing it, so the descriptor is not closed twice.
HttpTransfer::~HttpTransfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (fd >= 0) ::close(fd);
}

// Stopping libcurl from a callback makes it report a generic code of its own; the cause stored
// here is what lets Finish name the real one.
void HttpTransfer::Fail(HttpFailure failure, std::string message) {
    if (ownFailure != HttpFailure::None) return; // keep the first cause
    ownFailure = failure;
    ownError = std::move(message);
}

bool HttpTransfer::OpenFile() {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (options.resume ? 0 : O_TRUNC);
    fd = ::open(options.toFile.c_str(), flags, 0644);
    if (fd < 0) {
        Fail(HttpFailure::WriteFailed, "cannot open " + options.toFile + ": " + std::strerror(errno));
        return false;
    }
    // Seeking to the end both measures the partial file and places the next write after it. A file
    // already over the cap, say 1200 bytes with maxBytes 1000, is emptied and fetched whole.
    off_t existing = options.resume ? ::lseek(fd, 0, SEEK_END) : 0;
    if (existing < 0) existing = 0;
    if (options.maxBytes >= 0 && existing > options.maxBytes) return StartFileOver();
    resumeFrom = existing;
    sinkBytes = existing;
    return true;
}

bool HttpTransfer::StartFileOver() {
    // Truncating does not move the file offset. Without the seek, the next write would land at the
    // old position and leave a gap of zero bytes before it.
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        Fail(HttpFailure::WriteFailed, "cannot truncate " + options.toFile + ": " + std::strerror(errno));
        return false;
    }
    sinkBytes = 0;
    resumeFrom = 0;
    resumed = false;
    return true;
}

bool HttpTransfer::Prepare(const std::string& userAgent) {
    easy = curl_easy_init();
    if (!easy) {
        Fail(HttpFailure::Other, "cannot create a transfer");
        return false;
    }
    if (!options.toFile.empty() && !OpenFile()) return false;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a redirect must not be able to turn a web request into a read
    // of a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a worker
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Makes libcurl end a response of status 400 or more with an error instead of passing its body
    // to OnWrite, so an error page does not end up in the file.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    if (!userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    if (long ms = Millis(options.connectTimeoutSeconds)) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    if (long ms = Millis(options.totalTimeoutSeconds)) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    // This judges the length the server announces, which for a resumed file is only the remainder.
    // With 400 bytes on disk, a cap of 1000 and 700 still to come, it lets the transfer begin;
    // Write adds the 400 and stops it.
    if (options.maxBytes >= 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    // A plain Range header rather than libcurl's resume, which refuses a
    // server that answers 200; such a server's whole body simply starts over.
    std::string range = std::to_string(resumeFrom) + "-";
    // With 400 bytes on disk the header asks for "400-", from offset 400 to the end. libcurl
    // copies the string, so the local may go out of scope.
    if (resumeFrom > 0) curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Progress callbacks are off by default in libcurl; without this line OnProgress would not run
    // and stalls would go unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    for (auto& [name, value] : options.headers)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data given
        // to CURLOPT_POSTFIELDS, so the body member has to stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        if (!contentType.empty()) headerList = curl_slist_append(headerList, ("Content-Type: " + contentType).c_str());
    }
    // Set only once the list is complete, Content-Type included. The handle keeps the pointer
    // rather than a copy.
    if (headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    progress->received = sinkBytes;
    lastActivity = std::chrono::steady_clock::now();
    return true;
}

// Called once per header line. Returning anything but the full length would abort the transfer, so
// unrecognised lines are accepted too.
size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    if (StartsWithNoCase(data, n, "HTTP/")) {
        t->contentRangeStart = -1; // a new response (after a redirect or 100 Continue)
    } else if (StartsWithNoCase(data, n, "content-range:")) {
        std::string line(data + 14, n - 14);
        size_t at = line.find("bytes");
        if (at != std::string::npos) {
            long long start = -1;
            if (std::sscanf(line.c_str() + at + 5, " %lld-", &start) == 1) t->contentRangeStart = start;
        }
    }
    return n;
}

// The first body bytes tell whether the server honoured the range.
bool HttpTransfer::BeginBody() {
    // Set before any decision so that the check runs for the first chunk only.
    bodyStarted = true;
    if (resumeFrom <= 0) return true;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // A file URL has no status to inspect; libcurl applies the range itself while reading, so the
    // bytes continue the partial file.
    if (isFileUrl) {
        resumed = true;
        return true;
    }
    if (status == 206) {
        // Appending from another offset would corrupt the file. A 206 without a readable
        // Content-Range fails here as well, since -1 never equals a positive resumeFrom.
        if (contentRangeStart != resumeFrom) {
            Fail(HttpFailure::BadResponse, Describe() + ": server sent a range starting at " +
                                               std::to_string(contentRangeStart) + ", asked for " +
                                               std::to_string(resumeFrom));
            return false;
        }
        resumed = true;
        return true;
    }
    // A plain 200: the server does not do ranges, so the whole body follows.
    return StartFileOver();
}

size_t HttpTransfer::OnWrite(char* data, size_t size, size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->Write(data, size * count);
}

size_t HttpTransfer::Write(const char* data, size_t size) {
    // Must come before the size check, because starting over resets sinkBytes. Returning 0 for a
    // chunk that holds data tells libcurl to stop.
    if (!bodyStarted && !BeginBody()) return 0;
    if (options.maxBytes >= 0 && sinkBytes + static_cast<long long>(size) > options.maxBytes) {
        Fail(HttpFailure::TooLarge, Describe() + ": body longer than the allowed " + std::to_string(options.maxBytes) +
                                        " bytes");
        return 0;
    }
    if (fd >= 0) {
        size_t done = 0;
        // A write may take fewer bytes than offered, so the loop goes on from done. EINTR means a
        // signal arrived before anything was written, and the same piece is tried again.
        while (done < size) {
            ssize_t w = ::write(fd, data + done, size - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                Fail(HttpFailure::WriteFailed, "cannot write " + options.toFile + ": " + std::strerror(errno));
                return 0;
            }
            done += static_cast<size_t>(w);
        }
    } else {
        memory.append(data, size);
    }
    sinkBytes += static_cast<long long>(size);
    progress->received = sinkBytes;
    return size;
}

// libcurl calls this at least once a second, also while nothing arrives, so
// it is where a stalled connection is noticed. (Its own low-speed check
// averages over several seconds and reacts late after a fast start.)
int HttpTransfer::OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(self);
    // libcurl counts this response only, so a resumed transfer adds the earlier part: 400 on disk
    // and 600 to come give a total of 1000.
    if (dlTotal > 0) t->progress->total = (t->resumed ? t->resumeFrom : 0) + static_cast<long long>(dlTotal);
    auto now = std::chrono::steady_clock::now();
    long long moved = static_cast<long long>(dlNow + ulNow);
    // Sent bytes count as activity too, so a long upload is not taken for a stall. lastMoved
    // starts at -1, so the first call differs even at zero bytes and starts the clock.
    if (moved != t->lastMoved) {
        t->lastMoved = moved;
        t->lastActivity = now;
    } else if (t->options.stallTimeoutSeconds > 0 &&
               std::chrono::duration<double>(now - t->lastActivity).count() > t->options.stallTimeoutSeconds) {
        t->Fail(HttpFailure::Timeout, t->Describe() + ": timed out (no data for " +
                                          std::to_string(int(t->options.stallTimeoutSeconds + 0.5)) + " s)");
        // A nonzero result aborts the transfer with a code that Finish would otherwise report as
        // Other, hence the Fail just before.
        return 1;
    }
    return 0;
}

// Settles the verdict first, then syncs and closes the file, and hashes last. The later steps can
// turn a success into a failure but leave an earlier failure as it was. After a failed Prepare the
// code is irrelevant, because ownFailure is already set.
HttpResponse HttpTransfer::Finish(CURLcode code) {
    HttpResponse r;
    if (easy) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (isFileUrl) r.status = 0;
    }
    auto detail = [&] { return errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code)); };

    if (ownFailure != HttpFailure::None) {
        r.failure = ownFailure;
        r.error = ownError;
    } else if (code == CURLE_OK) {
        // libcurl regards an unfollowed redirect as a success, so a 302 arrives here with CURLE_OK
        // and has to be turned into a failure.
        if (r.status >= 300) {
            r.failure = HttpFailure::HttpStatus;
            r.error = Describe() + ": HTTP " + std::to_string(r.status) +
                      (r.status < 400 ? " (redirects are not followed)" : "");
        } else {
            r.failure = HttpFailure::None;
        }
    } else {
        switch (code) {
        case CURLE_HTTP_RETURNED_ERROR:
            r.failure = HttpFailure::HttpStatus;
            r.error = Describe() + ": HTTP " + std::to_string(r.status);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            r.failure = HttpFailure::Timeout;
            r.error = Describe() + ": timed out (" + detail() + ")";
            break;
        case CURLE_COULDNT_CONNECT: case CURLE_COULDNT_RESOLVE_HOST: case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_PARTIAL_FILE: case CURLE_RECV_ERROR: case CURLE_SEND_ERROR: case CURLE_GOT_NOTHING:
        case CURLE_HTTP2: case CURLE_HTTP2_STREAM:
            r.failure = HttpFailure::Connection;
            r.error = Describe() + ": connection failed (" + detail() + ")";
            break;
        case CURLE_PEER_FAILED_VERIFICATION: case CURLE_SSL_CONNECT_ERROR: case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER: case CURLE_SSL_CACERT_BADFILE: case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH: case CURLE_SSL_INVALIDCERTSTATUS:
            r.failure = HttpFailure::Tls;
            r.error = Describe() + ": TLS failed (" + detail() + ")";
            break;
        case CURLE_FILESIZE_EXCEEDED:
            r.failure = HttpFailure::TooLarge;
            r.error = Describe() + ": body longer than the allowed " + std::to_string(options.maxBytes) + " bytes";
            break;
        // Refusals by Write and BeginBody were dealt with above through ownFailure; this covers a
        // write error that left no reason of its own.
        case CURLE_WRITE_ERROR:
            r.failure = HttpFailure::WriteFailed;
            r.error = Describe() + ": cannot write the body";
            break;
        case CURLE_FILE_COULDNT_READ_FILE:
            r.failure = HttpFailure::NotFound;
            r.error = Describe() + ": no such file";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL: case CURLE_URL_MALFORMAT:
            r.failure = HttpFailure::BadRequest;
            r.error = Describe() + ": " + detail();
            break;
        case CURLE_BAD_DOWNLOAD_RESUME: case CURLE_RANGE_ERROR: case CURLE_WEIRD_SERVER_REPLY:
            r.failure = HttpFailure::BadResponse;
            r.error = Describe() + ": " + detail();
            break;
        default:
            r.failure = HttpFailure::Other;
            r.error = Describe() + ": " + detail();
            break;
        }
    }
    if (r.failure == HttpFailure::HttpStatus && (r.status == 404 || r.status == 410)) r.failure = HttpFailure::NotFound;

    if (fd >= 0) {
        if (r.Ok() && options.syncFile && ::fsync(fd) != 0) {
            r.failure = HttpFailure::WriteFailed;
            r.error = "cannot sync " + options.toFile + ": " + std::strerror(errno);
        }
        // Closing can report a delayed write error, so its result counts, though only when nothing
        // failed before.
        if (::close(fd) != 0 && r.Ok()) {
            r.failure = HttpFailure::WriteFailed;
            r.error = "cannot close " + options.toFile + ": " + std::strerror(errno);
        }
        fd = -1;
    } else {
        r.body = std::move(memory);
    }
    r.bytes = sinkBytes;
    r.resumed = resumed;
    if (r.Ok() && options.computeSha256) {
        if (options.toFile.empty()) {
            r.sha256 = Sha256::Of(r.body);
        } else {
            // Hashing what the file holds (a resumed part included) checks
            // the bytes as they are on disk, not as they were meant to be.
            long long size = 0;
            std::string error;
            // The file is reopened by path and its length compared with the bytes accounted for:
            // 400 resumed plus 600 received must read back as 1000. On a length mismatch the hash
            // has already been filled in, so it is cleared below.
            if (!Sha256::OfFile(options.toFile, r.sha256, size, error) || size != sinkBytes) {
                r.failure = HttpFailure::WriteFailed;
                r.error = error.empty() ? options.toFile + " changed while it was written" : error;
                r.sha256.clear();
            }
        }
    }
    return r;
}

} // namespace engine
