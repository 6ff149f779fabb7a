// The SHA-256 digest of a byte string, as 64 lower-case hex digits. Behind
// this one function so that a platform without OpenSSL can bring its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace migwizard {

std::string Sha256Hex(std::string_view bytes);

// A digest's bytes as lower-case hex digits (Sha256.cpp, shared by the
// platforms' digests).
std::string DigestHex(const unsigned char* bytes, std::size_t count);

}  // namespace migwizard
