// Sha256Hex with OpenSSL's libcrypto, loaded when the first digest is asked
// for. Loading and relocating libcrypto at start-up cost a short command
// (--version, rules, a restore that finds nothing to check) more than the
// rest of its work, and most commands never take a digest.
#include "rtl/Sha256.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <string>

#include "rtl/Exceptions.h"

// The library's file name as the build linked against it (its SONAME),
// given by the build; the unversioned name is only a development link.
#ifndef MIGWIZARD_LIBCRYPTO_NAME
#define MIGWIZARD_LIBCRYPTO_NAME "libcrypto.so"
#endif

namespace migwizard {

namespace {

// The two calls a digest needs, found once in the loaded library, and the
// SHA-256 method fetched once: an implicit fetch on every digest takes a
// lock the run's threads share.
class TCryptoLibrary {
 public:
  TCryptoLibrary() {
    FHandle = dlopen(MIGWIZARD_LIBCRYPTO_NAME, RTLD_NOW | RTLD_LOCAL);
    if (FHandle == nullptr) {
      FError = dlerror();
      return;
    }
    const auto fetch = Find<decltype(&EVP_MD_fetch)>("EVP_MD_fetch");
    FDigest = Find<decltype(&EVP_Digest)>("EVP_Digest");
    if (fetch != nullptr)
      FSha256 = fetch(nullptr, "SHA256", nullptr);
    if (FError.empty() && FSha256 == nullptr)
      FError = "it offers no SHA-256";
  }
  // The library stays loaded for the process's life: digests may be taken
  // until its last moment.
  TCryptoLibrary(const TCryptoLibrary&) = delete;
  TCryptoLibrary& operator=(const TCryptoLibrary&) = delete;

  // Throws an Exception saying which library could not be used and why.
  void CheckLoaded() const {
    if (!FError.empty())
      throw Exception(std::string("SHA-256 digests need OpenSSL's library ") +
                      MIGWIZARD_LIBCRYPTO_NAME + ", which could not be used: " + FError);
  }

  bool Digest(std::string_view bytes, unsigned char* digest, unsigned int* length) const {
    return FDigest(bytes.data(), bytes.size(), digest, length, FSha256, nullptr) == 1;
  }

 private:
  template <typename TFunction>
  TFunction Find(const char* name) {
    void* address = dlsym(FHandle, name);
    if (address == nullptr && FError.empty())
      FError = std::string("it lacks ") + name;
    return reinterpret_cast<TFunction>(address);
  }

  void* FHandle = nullptr;
  decltype(&EVP_Digest) FDigest = nullptr;
  EVP_MD* FSha256 = nullptr;
  std::string FError;
};

const TCryptoLibrary& CryptoLibrary() {
  static const TCryptoLibrary library;
  library.CheckLoaded();
  return library;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  Assert(CryptoLibrary().Digest(bytes, digest, &length), "SHA-256 digest failed");
  return DigestHex(digest, length);
}

}  // namespace migwizard
