/*
 * Runs an httplib server on a background thread and answers GET requests from an in-memory map of
 * paths to bytes. Tests change the map, the faults and the pacing under one mutex; the GET handler
 * copies what it needs under the same mutex, then shapes and streams the response without holding
 * it. GET and POST requests are recorded before they are answered, so the counts include those
 * that end in 404 or a fault. Stopping raises an atomic flag that the streaming callback polls,
 * then stops the server and joins the thread.
 */
#include "tests/platform/net/test_http_server.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace testing_http {

TestHttpServer::TestHttpServer(const std::string& certFile, const std::string& keyFile) {
    if (!certFile.empty()) {
        server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
        tls = true;
    } else {
        server = std::make_unique<httplib::Server>();
    }
    server->set_tcp_nodelay(true); // no 40 ms pauses between header and body
    // Handlers go in before the port is bound and the listener starts, so no request can arrive
    // without them.
    Install();
    // Binding happens here and not in the thread, so the port is known before anyone calls Url().
    // It also lets a failed bind throw while no thread runs yet; destroying a joinable std::thread
    // would end the process.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("test server could not bind 127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::Stop() {
    // The flag goes up first, so a callback that is stalling or pausing between chunks gives up
    // soon and the join below need not wait out a whole stall. The joinable check lets the
    // destructor run this again after an explicit Stop().
    stopping = true;
    if (server) server->stop();
    if (thread.joinable()) thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

void TestHttpServer::Put(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex);
    // Replaces only the bytes, so a fault set earlier for this path stays in force. A path not
    // seen before gets an entry without a fault.
    files[path].bytes = std::move(bytes);
}

void TestHttpServer::Remove(const std::string& path) {
    std::lock_guard lock(mutex);
    files.erase(path);
}

void TestHttpServer::SetFault(const std::string& path, Fault fault, int times) {
    std::lock_guard lock(mutex);
    // A path that was never Put gets an entry with empty bytes here, so from then on it no longer
    // counts as missing.
    files[path].fault = fault;
    files[path].faultTimes = times;
}

void TestHttpServer::SetFaultForAll(Fault fault) {
    std::lock_guard lock(mutex);
    allFault = fault;
}

void TestHttpServer::SetPacing(size_t bytes, int millis) {
    std::lock_guard lock(mutex);
    chunkBytes = bytes;
    pauseMillis = millis;
}

int TestHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = ranges.find(path);
    // Each recorded request adds one entry, "" when it had no Range header, so the length of the
    // list is the request count.
    return it == ranges.end() ? 0 : int(it->second.size());
}

int TestHttpServer::TotalRequests() const {
    std::lock_guard lock(mutex);
    return total;
}

std::vector<std::string> TestHttpServer::Ranges(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = ranges.find(path);
    return it == ranges.end() ? std::vector<std::string>{} : it->second;
}

void TestHttpServer::Install() {
    // POST echoes the body and its type, so a test sees what was sent.
    server->Post("/.*", [this](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            ++total;
            ranges[req.path].push_back("");
        }
        res.set_content(req.body, req.get_header_value("Content-Type").c_str());
    });
    server->Get("/.*", [this](const httplib::Request& req, httplib::Response& res) {
        Fault fault = Fault::None;
        std::shared_ptr<std::string> body;
        size_t chunk;
        int pause;
        {
            std::lock_guard lock(mutex);
            ++total;
            ranges[req.path].push_back(req.get_header_value("Range"));
            auto it = files.find(req.path);
            // A missing path leaves here before the faults are considered, so a fault set for all
            // has no effect on it.
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            Served& s = it->second;
            // The path's own fault wins while it has uses left, then allFault applies. With
            // faultTimes = 2, two requests get the fault and the third does not; -1 is never
            // counted down and so never runs out.
            if (s.fault != Fault::None && s.faultTimes != 0) {
                fault = s.fault;
                if (s.faultTimes > 0) --s.faultTimes;
            } else {
                fault = allFault;
            }
            // A private copy lets the faults below change the body without touching the stored
            // bytes, and a later Put cannot alter a transfer under way. The callback shares
            // ownership, which keeps the bytes alive after this handler returns.
            body = std::make_shared<std::string>(s.bytes);
            chunk = chunkBytes ? chunkBytes : 64 * 1024;
            pause = pauseMillis;
        }
        const std::string type = "application/octet-stream";
        switch (fault) {
        case Fault::NotFound: res.status = 404; return;
        case Fault::ServerError: res.status = 503; return;
        case Fault::Redirect: res.set_redirect(redirectTarget); return;
        case Fault::Corrupt:
            // XOR with a nonzero mask is sure to change the byte, whatever it was. An empty body
            // has no byte to change and is left alone.
            if (!body->empty()) (*body)[body->size() / 2] ^= 0x5a;
            break;
        // The body shrinks before its size is announced below, so the response looks complete and
        // only its content is short.
        case Fault::Truncate: body->resize(body->size() / 2); break;
        case Fault::Oversize: body->append(4096, 'x'); break;
        case Fault::NoRanges:
            // The library answers ranges by itself; forgetting them is how a
            // server without range support behaves.
            const_cast<httplib::Request&>(req).ranges.clear();
            break;
        default: break;
        }
        // A cut transfer still announces the full size but ends at half. For a body of 10 bytes,
        // bytes 0 to 4 go out and the call at offset 5 returns false, so the client sees an
        // unfinished transfer.
        const size_t half = body->size() / 2;
        const bool cut = fault == Fault::DropHalfway || fault == Fault::Stall;
        res.set_content_provider(
            body->size(), type,
            [this, body, chunk, pause, half, cut, fault](size_t offset, size_t length, httplib::DataSink& sink) {
                size_t end = offset + std::min(length, chunk);
                // The offset counts from the start of the whole body, so a range request that
                // begins in the second half is cut before it sends a byte.
                if (cut && offset >= half) {
                    if (fault == Fault::Stall) {
                        // Long enough for any stall timeout of a test, bounded so a
                        // stalled request never holds a server thread for good.
                        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                        while (!stopping && std::chrono::steady_clock::now() < until)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    return false;
                }
                // Clipping to half keeps the amount sent the same whatever the chunk size is.
                if (cut) end = std::min(end, half);
                sink.write(body->data() + offset, end - offset);
                if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                return !stopping.load();
            });
    });
}

// Returns false and sets error when a step tested through ok fails; error is left alone on
// success. Both OpenSSL objects are freed on either path, and the free functions accept null, so a
// failed allocation needs no exit of its own.
bool MakeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile, std::string& error) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from one minute ago, so a small clock difference does not make it "not yet valid",
        // until 24 hours from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Using the subject as issuer and signing with the certificate's own key below is what
        // makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients that connect to an IP address look for it among the alternative names, so the
        // common name alone may not be enough. CA:TRUE lets a client take this same certificate as
        // its trust root.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so ext still belongs to this loop and is freed whether
            // or not it was added.
            ok = ok && ext && X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the fields and extensions set above.
        ok = ok && X509_sign(cert, key, EVP_sha256());
    }
    if (ok) {
        FILE* c = std::fopen(certFile.c_str(), "wb");
        FILE* k = std::fopen(keyFile.c_str(), "wb");
        ok = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (c) std::fclose(c);
        if (k) std::fclose(k);
    }
    if (!ok) error = "could not make a test certificate";
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

} // namespace testing_http
