/*
 * Encrypts and decrypts whole buffers in one call through OpenSSL. The hexadecimal build settings
 * become the key and vector bytes at compile time. The pointer overloads call the raw `runCipher`
 * directly, while the container overloads go through a template that makes room for the result and
 * hands it over on success. Every run has its own cipher context, so calls share nothing but the
 * constants.
 */
#include "brenlib/Misc/BVCrypto.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "BuildSettings.h"

namespace {

// The values are the ones EVP_CipherInit_ex expects for its direction argument.
enum Direction { kDecrypt = 0, kEncrypt = 1 };

// A malformed setting reaches one of these throws, which stops the build.
consteval int hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    throw std::invalid_argument("The user-data key and vector must be hexadecimal.");
}

template <std::size_t Size>
consteval std::array<unsigned char, Size> fromHex(std::string_view hex) {
    // Two digits make one byte, so the key takes 64 digits and the vector 32.
    if (hex.size() != 2 * Size)
        throw std::invalid_argument("The user-data key or vector has a wrong length.");
    std::array<unsigned char, Size> bytes{};
    for (std::size_t i = 0; i < Size; ++i) {
        // The first digit is the high half: "a5" gives 10 * 16 + 5 = 165.
        bytes[i] = static_cast<unsigned char>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
    }
    return bytes;
}

int runCipher(Direction direction, const unsigned char* input, int length, unsigned char* output) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int body = 0;
    int tail = 0;
    // The chain stops at the first step that fails, and the smart pointer frees the context on
    // either path.
    const bool done = context && length >= 0 &&
                      EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, BVCrypto::key.data(),
                                        BVCrypto::inputVector.data(), direction) == 1 &&
                      EVP_CipherUpdate(context.get(), output, &body, input, length) == 1 &&
                      EVP_CipherFinal_ex(context.get(), output + body, &tail) == 1;
    // The last block is written only by the final step, behind the body. Encrypting 20 bytes gives
    // a body of 16 and a tail of 16, so 32. When decrypting, that step also fails on bad padding.
    return done ? body + tail : -1;
}

/// `Buffer` is a text or a byte vector. `output` changes only on success.
template <class Buffer>
bool runCipher(Direction direction, const Buffer& input, Buffer& output) {
    // Keeps both the cast to int and the length of the padded result within range.
    if (input.size() > std::numeric_limits<int>::max() - BVCrypto::kBlockSize) return false;
    // Padding adds 1 to 16 bytes, so an input of 16 bytes becomes 32. The spare room is cut off
    // again below.
    Buffer result(input.size() + BVCrypto::kBlockSize, 0);
    const int length =
        runCipher(direction, reinterpret_cast<const unsigned char*>(input.data()),
                  static_cast<int>(input.size()), reinterpret_cast<unsigned char*>(result.data()));
    if (length < 0) return false;
    result.resize(length);
    // Since the work happens in `result`, `input` and `output` may be the same object.
    output = std::move(result);
    return true;
}

}  // namespace

// `fromHex` runs at compile time, so both arrays are filled before any static initialiser in
// another file could use them.
const std::array<unsigned char, 32> BVCrypto::key = fromHex<32>(ZEMBRAK_USER_DATA_KEY);
const std::array<unsigned char, BVCrypto::kBlockSize> BVCrypto::inputVector =
    fromHex<kBlockSize>(ZEMBRAK_USER_DATA_IV);

int BVCrypto::encrypt(const unsigned char* input, int length, unsigned char* output) {
    return runCipher(kEncrypt, input, length, output);
}

int BVCrypto::decrypt(const unsigned char* input, int length, unsigned char* output) {
    const int plainLength = runCipher(kDecrypt, input, length, output);
    // The zero is not counted in the returned length.
    if (plainLength >= 0) output[plainLength] = 0;
    return plainLength;
}

// Unlike the text version this takes an empty input, which encrypts to one block of padding.
bool BVCrypto::encrypt(const Bytes& input, Bytes& output) {
    return runCipher(kEncrypt, input, output);
}

bool BVCrypto::decrypt(const Bytes& input, Bytes& output) {
    return runCipher(kDecrypt, input, output);
}

bool BVCrypto::encrypt(const std::string& input, std::string& output) {
    return !input.empty() && runCipher(kEncrypt, input, output);
}

bool BVCrypto::decrypt(const std::string& input, std::string& output) {
    const bool decrypted = runCipher(kDecrypt, input, output);
    if (!decrypted) output.clear();
    return decrypted;
}
