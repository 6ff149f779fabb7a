/*
 * Quotes text as a JSON string. Text that needs no escape gets only its quotes added; all other
 * text goes through nlohmann's writer.
 */
#include "rtl/JsonText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace migwizard {

bool IsPlainJsonText(std::string_view text) {
  // Bytes from 0x80 up fail this test whether char is signed (they are then negative) or unsigned.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

std::string JsonQuoted(std::string_view text) {
  if (IsPlainJsonText(text)) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
  }
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace migwizard
