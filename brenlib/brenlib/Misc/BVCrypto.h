#pragma once

#include <array>
#include <string>
#include <vector>

/// AES-256-CBC with PKCS#7 padding under the build's key and vector. Any thread.
class BVCrypto {
public:
    using Bytes = std::vector<unsigned char>;

    static constexpr int kBlockSize = 16;

    /// Settings of the build. Changing either makes every stored file unreadable.
    static const std::array<unsigned char, 32> key;
    static const std::array<unsigned char, kBlockSize> inputVector;

    /// Return the length written, or -1. `output` must hold `length` + kBlockSize bytes, and one more
    /// for the zero that `decrypt` puts after the plain bytes.
    static int encrypt(const unsigned char* input, int length, unsigned char* output);
    static int decrypt(const unsigned char* input, int length, unsigned char* output);

    /// On failure `output` is untouched.
    static bool encrypt(const Bytes& input, Bytes& output);
    static bool decrypt(const Bytes& input, Bytes& output);

    /// Refuses an empty text. On failure `output` is untouched.
    static bool encrypt(const std::string& input, std::string& output);
    /// On failure `output` is emptied.
    static bool decrypt(const std::string& input, std::string& output);
};
