#pragma once
// A fixed-capacity text field of a record: holds at most N bytes of code page 949. A longer value is
// cut on assignment at the last whole character, never leaving half a Hangul syllable behind.

#include "foundation/text/cp949.h"

#include <QString>

#include <utility>

namespace kv {

template <int N> class FixedText
{
public:
    static constexpr int capacity = N;

    FixedText() = default;
    FixedText(const QString &s) : m_text(fitsAtOnce(s) ? s : cp949::cutToBytes(s, N)) {} // NOLINT: as a string
    FixedText(QString &&s) // NOLINT: a text that fits is taken over, not copied
        : m_text(fits(s) ? std::move(s) : cp949::cutToBytes(s, N))
    {
    }
    FixedText(const char *s) : FixedText(QString::fromUtf8(s)) {} // NOLINT
    FixedText &operator=(const QString &s)
    {
        if (fitsAtOnce(s))
            m_text = s;
        else
            m_text = cp949::cutToBytes(s, N);
        return *this;
    }
    // Filled for every field of every row a list loads: the usual short value is taken over here, any other
    // is measured by a call.
    FixedText &operator=(QString &&s)
    {
        if (fitsAtOnce(s)) [[likely]]
            m_text = std::move(s);
        else
            takeMeasured(std::move(s));
        return *this;
    }
    FixedText &operator=(const char *s) { return *this = QString::fromUtf8(s); }

    const QString &str() const { return m_text; }
    operator const QString &() const { return m_text; } // NOLINT: read like a string
    bool isEmpty() const { return m_text.isEmpty(); }
    void clear() { m_text.clear(); }

    bool operator==(const FixedText &o) const { return m_text == o.m_text; }
    bool operator==(const QString &s) const { return m_text == s; }
    bool operator==(const char *s) const { return m_text == QString::fromUtf8(s); }

private:
    // Most values fit even at two bytes a character, or are ASCII of no more characters than bytes: told
    // here, without a call.
    static bool fitsAtOnce(const QString &s)
    {
        if (s.size() * 2 <= N)
            return true;
        if (s.size() > N)
            return false;
        const QChar *const units = s.constData();
        qsizetype k = 0;
        while (k < s.size() && units[k].unicode() < 0x80)
            ++k;
        return k == s.size();
    }
    static bool fits(const QString &s) { return fitsAtOnce(s) || cp949::fitsBytes(s, N); }
    // Any other text is measured in the code page, and cut when it does not fit.
    __attribute__((noinline)) void takeMeasured(QString &&s)
    {
        if (cp949::fitsBytes(s, N))
            m_text = std::move(s);
        else
            m_text = cp949::cutToBytes(s, N);
    }
    QString m_text;
};

// A "Y"/"N" flag is a one-byte text.
using YNFlag = FixedText<1>;

} // namespace kv
