#pragma once
// A list of codes whose position is the row of a parallel array (stores, head offices, goods, phones).
// It keeps QStringList's behaviour, duplicates included, and answers indexOf and contains from an index of
// each code's first position (KeyIndex: a code's slot holds the code itself, no text is copied into it)
// instead of walking the list: the store and goods lists grow to thousands of codes and every row of a reply
// page looks one up. A short list (most stores' goods groups) is walked: the index is made once the list
// grows past kWalked codes, or when room for more is reserved.

#include "foundation/records/keyindex.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace kv {

class CodeList
{
public:
    using const_iterator = QStringList::const_iterator;
    using iterator = const_iterator; // entries change only through the list, so its hash stays right
    using value_type = QString;

    CodeList() = default;
    CodeList(std::initializer_list<QString> codes);
    // From and to a plain list, so code that fills or reads a QStringList keeps working.
    CodeList(const QStringList &codes); // NOLINT(google-explicit-constructor)

    void append(const QString &code);
    void append(const QStringList &codes);
    CodeList &operator<<(const QString &code)
    {
        append(code);
        return *this;
    }
    CodeList &operator<<(const QStringList &codes)
    {
        append(codes);
        return *this;
    }
    // Puts code at position i (0 <= i <= count()); the codes from i on move one place up.
    void insert(qsizetype i, const QString &code);
    void replace(qsizetype i, const QString &code);
    void removeAt(qsizetype i);
    void clear();
    void reserve(qsizetype n);

    // The first position of code; when absent, code is appended first (added tells which). One look-up for
    // indexOf and append both.
    qsizetype indexOrAppend(const QString &code, bool &added);

    // The first position of code at or after from, -1 when absent; as QStringList::indexOf.
    qsizetype indexOf(const QString &code, qsizetype from = 0) const;
    // Whether position i (a position of the list) is its code's first, the one indexOf finds: a caller that
    // expects a code at a known place compares it there and asks this instead of looking the code up. Told
    // without a look-up while no code is listed twice.
    bool isFirstPlace(qsizetype i) const { return (m_hashed && !m_repeats) || indexOf(m_codes.at(i)) == i; }
    bool contains(const QString &code) const { return m_hashed ? m_first.contains(code) : m_codes.contains(code); }

    qsizetype count() const { return m_codes.size(); }
    qsizetype size() const { return m_codes.size(); }
    qsizetype length() const { return m_codes.size(); }
    bool isEmpty() const { return m_codes.isEmpty(); }
    const QString &at(qsizetype i) const { return m_codes.at(i); }
    const QString &operator[](qsizetype i) const { return m_codes.at(i); }
    QString value(qsizetype i) const { return m_codes.value(i); }
    const QString &constFirst() const { return m_codes.constFirst(); }
    const QString &constLast() const { return m_codes.constLast(); }

    QString join(const QString &separator) const { return m_codes.join(separator); }
    QString join(QChar separator) const { return m_codes.join(separator); }
    const QStringList &toStringList() const { return m_codes; }
    operator const QStringList &() const { return m_codes; } // NOLINT(google-explicit-constructor)

    const_iterator begin() const { return m_codes.cbegin(); }
    const_iterator end() const { return m_codes.cend(); }
    const_iterator cbegin() const { return m_codes.cbegin(); }
    const_iterator cend() const { return m_codes.cend(); }

    bool operator==(const CodeList &o) const { return m_codes == o.m_codes; }
    bool operator==(const QStringList &o) const { return m_codes == o; }

    // The longest list answered by a walk.
    static constexpr qsizetype kWalked = 16;

private:
    void noteFirst(const QString &code, qsizetype i);
    void reindex();
    void startHash();

    QStringList m_codes;
    KeyIndex m_first;       // code -> its first position, while m_hashed
    bool m_hashed = false;  // once made, the index is kept until clear()
    bool m_repeats = false; // while m_hashed: some code is listed more than once (or was): no guess is trusted
};

} // namespace kv
