// JSON strings spelled as nlohmann's writer spells them with
// `error_handler_t::replace` and no ASCII escaping (characters above U+007F
// as they are, bytes that are not UTF-8 replaced). Most texts a run writes
// (paths, names, reasons) are printable ASCII and need no escape: they are
// quoted as they are, without a json value made for each.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// True when `text` goes into a JSON string unchanged: printable ASCII
// without '"' and '\'.
bool IsPlainJsonText(std::string_view text);

// `text` as a JSON string, quotes included.
std::string JsonQuoted(std::string_view text);

}  // namespace migwizard
