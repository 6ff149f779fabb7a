// The conversions between the system's text (UTF-8 in std::string) and Qt's.
#pragma once

#include <QString>
#include <string>

namespace migwizard {

inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) {
  return text.toStdString();
}

}  // namespace migwizard
