// Sha256Hex with OpenSSL's libcrypto.
#include "rtl/Sha256.h"

#include <openssl/evp.h>

#include <memory>

#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

struct TFreeDigestContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::unique_ptr<EVP_MD_CTX, TFreeDigestContext> context(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool done = context != nullptr &&
                    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                    EVP_DigestFinal_ex(context.get(), digest, &length) == 1;
  Assert(done, "SHA-256 digest failed");
  return DigestHex(digest, length);
}

}  // namespace migwizard
