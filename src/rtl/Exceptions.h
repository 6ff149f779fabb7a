// The exception classes of the system and the one assertion helper.
//
// Conditions a user can cause (a malformed file, a folder that cannot be
// created) are exceptions derived from `Exception`; programming errors throw
// `EAssertionFailed` through `Assert`, so that tests can observe them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace migwizard {

// The root of every exception the system raises; carries only its message.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A broken precondition or invariant: a fault in the calling code.
class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

// A text that should hold a number does not ("'abc' is not a valid integer value").
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A folder that could not be created.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// A file that could not be opened, read or written; the message names the file.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// Throws EAssertionFailed with the message.
[[noreturn]] void AssertionFailed(std::string_view message);

// Throws EAssertionFailed with the message when the condition is false; the
// check itself is inline and builds no text.
inline void Assert(bool condition, std::string_view message) {
  if (!condition)
    AssertionFailed(message);
}

}  // namespace migwizard
