// Sha256Hex with the system's BCrypt (bcrypt.lib).
#include <windows.h>
// After windows.h: bcrypt.h needs its types.
#include <bcrypt.h>

#include <algorithm>
#include <string>

#include "rtl/Exceptions.h"
#include "rtl/Sha256.h"

namespace migwizard {

namespace {

constexpr unsigned long DigestSize = 32;

bool Succeeded(NTSTATUS status) {
  return status >= 0;
}

// Feeds the bytes in pieces a ULONG can count.
bool HashAll(BCRYPT_HASH_HANDLE hash, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    if (!Succeeded(BCryptHashData(hash, data, piece, 0)))
      return false;
    bytes.remove_prefix(piece);
  }
  return true;
}

// The provider is opened once for the process: opening it is slow, and one
// handle serves the hashes of every thread.
BCRYPT_ALG_HANDLE Sha256Provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!Succeeded(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
      return BCRYPT_ALG_HANDLE(nullptr);
    return algorithm;
  }();
  return provider;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  const BCRYPT_ALG_HANDLE algorithm = Sha256Provider();
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[DigestSize];
  const bool done = algorithm != nullptr &&
                    Succeeded(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0)) &&
                    HashAll(hash, bytes) &&
                    Succeeded(BCryptFinishHash(hash, digest, DigestSize, 0));
  if (hash != nullptr)
    BCryptDestroyHash(hash);
  Assert(done, "SHA-256 digest failed");
  return DigestHex(digest, DigestSize);
}

}  // namespace migwizard
