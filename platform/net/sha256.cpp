/*
 * Computes SHA-256 through an OpenSSL digest context and returns it as hex text. The constructor
 * allocates the context and starts a hash, Update feeds it, and HexDigest ends it and begins the
 * next, so one object can hash several streams in turn. Of and OfFile each take a local object
 * through that sequence.
 */
#include "platform/net/sha256.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <openssl/evp.h>

namespace engine {

struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
};

Sha256::Sha256() : state(new State) {
    state->ctx = EVP_MD_CTX_new();
    Reset();
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(state->ctx);
    delete state;
}

void Sha256::Reset() { EVP_DigestInit_ex(state->ctx, EVP_sha256(), nullptr); }

void Sha256::Update(const void* data, size_t size) {
    if (size) EVP_DigestUpdate(state->ctx, data, size);
}

std::string Sha256::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(state->ctx, digest, &length);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xaf becomes "a" and then "f".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    // A finalised context takes no more data until it is initialised again.
    Reset();
    return hex;
}

std::string Sha256::Of(std::string_view bytes) {
    Sha256 h;
    h.Update(bytes);
    return h.HexDigest();
}

bool Sha256::OfFile(const std::string& path, std::string& hex, long long& size, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    Sha256 h;
    size = 0;
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        h.Update(buffer, n);
        size += static_cast<long long>(n);
    }
    // The read loop ends alike on end of file and on error; the stream has to be asked before it
    // is closed.
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    hex = h.HexDigest();
    return true;
}

bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace engine
