/*
 * Checks the hash helper against the standard digests of the empty string and "abc", checks that a
 * message fed in pieces hashes the same as when given whole, and checks which strings pass as a
 * digest.
 */
#include "platform/net/sha256.h"

#include <gtest/gtest.h>

using engine::Sha256;

TEST(Sha256Test, KnownDigestsWholeAndInPieces) {
    EXPECT_EQ(Sha256::Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Sha256 h;
    h.Update("a");
    h.Update("bc");
    EXPECT_EQ(h.HexDigest(), Sha256::Of("abc"));
    h.Update("abc"); // starts over after a digest
    EXPECT_EQ(h.HexDigest(), Sha256::Of("abc"));
}

TEST(Sha256Test, OnlyLowercaseHexOfTheRightLengthNamesAnObject) {
    const std::string good = Sha256::Of("x");
    EXPECT_TRUE(Sha256::IsHexDigest(good));
    std::string upper = good;
    upper[0] = 'A';
    // The first three have lengths 0, 63 and 65. The rest keep 64 characters and break only the
    // alphabet, so a length check alone would let them through.
    for (const std::string& bad : {std::string(), good.substr(1), good + "0", upper, std::string("../") + good.substr(3),
                                   good.substr(0, 63) + "/", good.substr(0, 63) + "g"})
        EXPECT_FALSE(Sha256::IsHexDigest(bad)) << bad;
}
