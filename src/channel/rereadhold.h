#pragma once
// The records a window holds after a write whose outcome is unknown: the screen is being read again, and
// the same write (on the same record) waits for that read to come back before it may be sent once more.
// The window releases a record when the read it started has come back, whether it read or failed (after a
// failed read the user decides). A press on a held record sends nothing and is told rereadPendingText().

#include <QSet>
#include <QString>

namespace kv {

// Told, in an information box, to a press on a record whose re-read has not come back yet.
inline QString rereadPendingText()
{
    return QStringLiteral("화면을 다시 읽는 중입니다. 잠시 후 다시 하세요.");
}

class RereadHold
{
public:
    // The write on `record` came to an unknown outcome: held until release.
    void hold(const QString &record) { m_held.insert(record); }
    bool held(const QString &record) const { return m_held.contains(record); }
    bool empty() const { return m_held.isEmpty(); }
    // The re-read of `record` (or of every held record) has come back.
    void release(const QString &record) { m_held.remove(record); }
    void releaseAll() { m_held.clear(); }

private:
    QSet<QString> m_held;
};

} // namespace kv
