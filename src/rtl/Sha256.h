// The SHA-256 digest of a byte string, as 64 lower-case hex digits. Behind
// this one function so that a platform without OpenSSL can bring its own.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

std::string Sha256Hex(std::string_view bytes);

}  // namespace migwizard
