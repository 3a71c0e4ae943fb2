/*
 * Shared ground for loading lists from the server: it builds parameters, fetches pages, parses
 * them into rows and logs failures. requestPages takes the pages from an installed source or else
 * from the connection, readPage parses one and checks its code, and rowValues hands out a row of
 * guaranteed width. Page hides three row forms, namely the fast reader's rows, JSON objects and
 * separated texts, behind one list of values. The progress display and the page source are plain
 * pointers shared by all callers, so each must outlive its use or be reset to null.
 */
#include "session/reflists_common.h"

#include "channel/reply.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/globals.h"
#include "foundation/log.h"
#include "foundation/strutil.h"
#include "session/reflists.h"

#include <QJsonDocument>
#include <QLocale>

namespace kv {

namespace {
LoaderProgress *g_progress = nullptr;
} // namespace

void setLoaderProgress(LoaderProgress *progress)
{
    g_progress = progress;
}

void loaderProgressStep()
{
    if (g_progress)
        g_progress->step();
}

namespace reflists {

namespace {
PageSource *g_source = nullptr;
} // namespace

void setPageSource(PageSource *source)
{
    g_source = source;
}

// An installed source goes before the connection. Without either, the result is an empty list, not
// an exception.
QStringList requestPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                         int timeoutMs)
{
    if (g_source)
        return g_source->pages(proc, callType, params, pageCount, timeoutMs);
    if (!go_TcpClient)
        return {};
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QString joinParams(const QStringList &values)
{
    QString out;
    // The separator also follows the last value: two values give "a", separator, "b", separator.
    // No values give an empty text.
    for (const QString &v : values)
        out += v + gs_Sep;
    return out;
}

QString userParams(bool extraEmpty)
{
    // Empty values still send their separator, so the request has five fields, or six with
    // extraEmpty.
    QStringList v = {USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str(),
                     QString()};
    if (extraEmpty)
        v.append(QString());
    return joinParams(v);
}

bool readPage(const QString &proc, const QString &page, Page &reply)
{
    reply = Page::parse(page);
    // Any code but "1" counts as a failure, a missing one too. The parsed page stays in reply
    // either way.
    if (reply.code() != QLatin1String("1")) {
        proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
        return false;
    }
    return true;
}

void logNoResult(const QString &proc)
{
    proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
}

void logException(const QString &proc, const std::exception &e)
{
    proc_WriteLog(proc + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
}

RowTooShort::RowTooShort(int have, int need)
    : std::runtime_error("List index out of bounds (" + std::to_string(have) + " of " + std::to_string(need) + ")")
{
}

QStringList rowValues(const Page &reply, int row, int need)
{
    // The width is checked after values() has dropped a trailing empty entry, so a text row can
    // fall short by that one. The exception lets callers index up to need - 1 without further
    // checks.
    QStringList v = reply.values(row);
    if (v.size() < need)
        throw RowTooShort(int(v.size()), need);
    return v;
}

Page Page::parse(const QString &payload)
{
    Page p;
    const QByteArray utf8 = payload.toUtf8();
    // The fast reader takes one separator character, so a longer or empty gs_Sep goes straight to
    // the JSON document.
    if (gs_Sep.size() == 1 && readPageRows(utf8, gs_Sep.at(0), true, p.m_read)) {
        p.m_fast = true;
        return p;
    }
    // Drops whatever the fast reader stored before it gave up; from here on values() works from
    // m_rows.
    p.m_read.clear();
    const QJsonDocument doc = QJsonDocument::fromJson(utf8);
    p.m_object = doc.object();
    const QJsonValue rows = p.m_object.value(QStringLiteral("OUT_ROW1"));
    if (rows.isArray())
        p.m_rows = rows.toArray();
    return p;
}

QString Page::text(const QJsonValue &v)
{
    const QString s = kv::replyScalarText(v);
    return s.contains(QLatin1Char('&')) ? func_UnescapeJsonValue(s) : s;
}

QStringList Page::values(int row) const
{
    if (m_fast) {
        const PageRows::Set &set = m_read.sets[0];
        if (row < 0 || row >= set.rows.size())
            return {};
        QStringList v = set.rows.at(row);
        // A text row that ends with the separator splits into one empty entry too many, and that
        // one is removed. Rows that were objects keep an empty last value, since it is a real
        // column. The slow path below follows the same rule.
        if (!set.isObject[size_t(row)] && !v.isEmpty() && v.constLast().isEmpty())
            v.removeLast();
        return v;
    }
    // An index outside the array gives an undefined value, which is neither object nor string and
    // so ends as an empty list.
    const QJsonValue r = m_rows.at(row);
    QStringList v;
    if (r.isObject()) {
        const QJsonObject o = r.toObject();
        // The usual row: exactly the keys C_0 ... C_(size-1), looked up without building key texts.
        static const QList<QByteArray> keys = [] {
            QList<QByteArray> k;
            for (int i = 0; i < 128; ++i)
                k << "C_" + QByteArray::number(i);
            return k;
        }();
        const int size = int(o.size());
        if (size <= keys.size()) {
            v.reserve(size);
            for (int n = 0; n < size; ++n) {
                const auto it = o.constFind(QLatin1StringView(keys.at(n)));
                if (it == o.constEnd())
                    break;
                v.append(text(it.value()));
            }
            // All members were found in sequence. With C_0, C_1 and C_3 the lookup stops at C_2
            // with two of three values, and the slower pass takes over.
            if (v.size() == size)
                return v;
            v.clear();
        }
        // Otherwise one pass over the members: "C_n" goes to position n, gaps stay empty.
        v.resize(o.size());
        int highest = -1;
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const QString key = it.key();
            if (!key.startsWith(QLatin1String("C_")))
                continue;
            bool ok = false;
            const int n = QStringView(key).mid(2).toInt(&ok);
            // The upper limit keeps a single odd key from growing the list to a huge size.
            if (!ok || n < 0 || n >= 100000)
                continue;
            if (n >= v.size())
                v.resize(n + 1);
            v[n] = text(it.value());
            highest = qMax(highest, n);
        }
        // Cuts places reserved for members that were no columns: C_0 plus one other key leaves one
        // value. Without any column, highest is -1 and the list is empty.
        v.resize(highest + 1);
        return v;
    }
    if (!r.isString())
        return v;
    v = func_SplitUnescape(gs_Sep, r.toString());
    if (!v.isEmpty() && v.constLast().isEmpty())
        v.removeLast();
    return v;
}

// Surrounding blanks are allowed; an empty text, "12.5" or a number beyond int gives 0.
int toIntOr0(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace reflists
} // namespace kv
