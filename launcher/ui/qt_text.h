// Texts between the core (UTF-8 std::string) and Qt (QString).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "launcher/core/message_text.h"

namespace canvora::launcher::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// A string-table text, formatted (message_text.h).
inline QString TableText(int id, std::initializer_list<TextArg> args = {}) { return ToQString(StringText(id, args)); }

}  // namespace canvora::launcher::ui
