#pragma once
// Request parameter texts: every value followed by the separator "│". A value holding the separator
// itself would shift every later value the server reads, so such a text is refused before anything is
// sent.

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

inline const QString kParamSep = QStringLiteral("\u2502");
// The box shown when typed text holds the separator.
inline const QString kSeparatorRefused = QStringLiteral("입력값에 사용할 수 없는 문자(│)가 있습니다.");

// The values joined, each followed by the separator; nothing when a value holds the separator.
inline std::optional<QString> joinParams(const QStringList &values)
{
    QString text;
    for (const QString &v : values) {
        if (v.contains(kParamSep))
            return std::nullopt;
        text += v + kParamSep;
    }
    return text;
}

} // namespace kv
