#pragma once
// SHA-256 of a byte stream, written as the 64 lowercase hex digits that name
// content objects. Fed in pieces, so downloads hash while they write.
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything fed since the last Reset; starts over afterwards.
    std::string HexDigest();
    void Reset();

    static std::string Of(std::string_view bytes);
    // Hashes a whole file; false with error set when it cannot be read.
    static bool OfFile(const std::string& path, std::string& hex, long long& size, std::string& error);
    // True for exactly 64 lowercase hex digits (the only names objects may have).
    static bool IsHexDigest(std::string_view text);

private:
    struct State;
    State* state;
};

} // namespace engine
