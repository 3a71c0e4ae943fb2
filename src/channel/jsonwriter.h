#pragma once
// A small JSON writer that keeps members in the order they are added (QJsonObject sorts them) and
// writes no blanks. Every value is a string; quotes, backslashes and control characters are escaped.

#include <QByteArray>
#include <QString>

namespace kv {

class JsonObjectWriter
{
public:
    JsonObjectWriter();
    void add(QLatin1StringView name, const QString &value);
    // The finished object as UTF-8 text.
    QByteArray finish();

private:
    QByteArray m_out;
    bool m_first = true;
};

// Appends value as a JSON string literal (with the quotes) to out.
void appendJsonString(QByteArray &out, const QString &value);

} // namespace kv
