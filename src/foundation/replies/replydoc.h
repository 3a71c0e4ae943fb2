#pragma once
// A reply page read whole, for every page the one-pass row readers (foundation/pagerows.h) do not take on
// and for the replies read by key. Any JSON object is taken: a scalar reads as its text (a number in its
// usual form, a Boolean as "true"/"false"), null and nested values as "". Where a key repeats, the last
// one counts. The texts are kept as UTF-8 in one buffer and made into QStrings only when asked for.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>
#include <vector>

namespace kv {

// The reader reads a little past a page's end: a buffer that keeps this many bytes of room after the page
// is read where it lies, any other is copied first.
inline constexpr qsizetype kJsonReadRoom = 64;

// Reads a page into a document: one for each JSON kernel (foundation/replykernel.h).
template <class Kernel> class ReplyDocumentReader;

class ReplyDocument
{
public:
    // Reads the page; false (and the document empty) when it is not a JSON object: malformed JSON,
    // invalid UTF-8, a lone surrogate, nesting deeper than 1024 or a page of 4 GiB or more.
    bool read(const QByteArray &utf8);
    bool isValid() const { return m_valid; }

    // A top-level member's text; "" when absent.
    QString value(QStringView key) const;

    // Row sets 0..2 (OUT_ROW1..OUT_ROW3); a missing set or one that is not an array has no rows.
    int rowCount(int set) const;
    bool rowIsObject(int set, int row) const;
    // A row that is a JSON string (not a number, Boolean, null or nested value).
    bool rowIsText(int set, int row) const;
    // An object row's member count and whether it has a key; 0 and false for a row that is not an object.
    int rowSize(int set, int row) const;
    bool rowHas(int set, int row, QStringView key) const;
    // A row that is not an object: its text ("" for null or a nested value); "" for an object row.
    QString rowText(int set, int row) const;
    // An object row's member "C_<column>" / any member; "" when absent or when the row is not an object.
    QString rowValue(int set, int row, int column) const;
    QString rowValue(int set, int row, QStringView key) const;
    // An object row's C_0 .. C_highest in order, gaps "", where highest is the largest n below 100000 of
    // its keys "C_<n>"; empty for a row that is not an object.
    QStringList rowColumns(int set, int row) const;

private:
    struct Span
    {
        quint32 at = 0, size = 0;
    };
    struct Member
    {
        Span key, value;
    };
    struct Cell
    {
        qint32 column; // C_<column> written plainly; below 0: the key is m_keys[-1 - column]
        Span value;
    };
    enum class RowKind : quint8
    {
        Text,   // a string: its text is the one cell
        Scalar, // any other value that is not an object: its text is the one cell
        Object,
        PlainObject, // C_0, C_1, ... in order, each once: cell i is column i
    };
    struct Row
    {
        quint32 first = 0, count = 0;
        RowKind kind = RowKind::Scalar;
    };

    template <class Kernel> friend class ReplyDocumentReader;

    QString text(Span s) const;
    std::string_view bytes(Span s) const;
    const Row *rowAt(int set, int row) const;
    const Cell *cellOf(const Row &r, int column) const;
    const Cell *cellOf(const Row &r, QStringView key) const;

    QByteArray m_text;
    std::vector<Member> m_members;
    std::vector<Span> m_keys;
    std::vector<Cell> m_cells;
    std::vector<Row> m_rows[3];
    bool m_valid = false;
};

} // namespace kv
