#pragma once
// What the list loaders share: the paged request on the session's connection, the reading of each page
// (both row forms: "│"-joined texts and "C_n" objects) and the log lines of a failed load.

#include "channel/reply.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kv::reflists {

// Where the loaders get their pages from: the session's connection unless a source is installed (the
// benchmark feeds prepared pages this way).
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual QStringList pages(const QString &proc, const QString &callType, const QString &params,
                              const QString &pageCount, int timeoutMs) = 0;
};
void setPageSource(PageSource *source);

// The pages of a paged request on go_TcpClient (time-out in ms, page count as sent).
QStringList requestPages(const QString &proc, const QString &callType, const QString &params,
                         const QString &pageCount = QStringLiteral("3000"), int timeoutMs = 30000);

// USER_TYPE_CD, HD, BR, ST and an empty value (a second empty value with extraEmpty), each followed by
// the separator.
QString userParams(bool extraEmpty = false);
// The values, each followed by the separator.
QString joinParams(const QStringList &values);

// One page parsed; a page whose OUT_CODE is not "1" is logged as "<proc> is Fail <code>:<msg>" and
// answers false.
bool readPage(const QString &proc, const QString &page, ServerReply &reply);

// "<proc> ERR[NO RESULT]".
void logNoResult(const QString &proc);
// "<proc> Exception Err <text>".
void logException(const QString &proc, const std::exception &e);

// The values of row r of OUT_ROW1 in either form; at least `need` values or a RowTooShort is thrown.
QStringList rowValues(const ServerReply &reply, int row, int need);

class RowTooShort : public std::runtime_error
{
public:
    RowTooShort(int have, int need);
};

// Integer value of a text, 0 when it is not a number.
int toIntOr0(const QString &text);

} // namespace kv::reflists
