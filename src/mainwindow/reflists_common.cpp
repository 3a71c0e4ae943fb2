/*
 * Shared plumbing for the list loaders: it fetches the pages of a request, parses them one at a
 * time and logs a load that failed. Parameters are built with joinParams() or userParams() and go
 * to requestPages(); readPage() then has to accept a page before rowValues() takes columns from
 * it. Two global pointers, neither of them owned here, redirect the work: one receives the
 * progress steps, the other replaces the connection as the origin of the pages.
 */
#include "mainwindow/reflists_common.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/globals.h"
#include "foundation/log.h"
#include "mainwindow/reflists.h"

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

QStringList requestPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                         int timeoutMs)
{
    if (g_source)
        return g_source->pages(proc, callType, params, pageCount, timeoutMs);
    // With neither a source nor a connection the answer is an empty list, not an exception.
    if (!go_TcpClient)
        return {};
    return func_ServerCallRows(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QString joinParams(const QStringList &values)
{
    QString out;
    // The last value gets its separator too, so an empty value still holds its place.
    for (const QString &v : values)
        out += v + gs_Sep;
    return out;
}

QString userParams(bool extraEmpty)
{
    QStringList v = {USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str(), USER_INFO.BR.str(), USER_INFO.ST.str(),
                     QString()};
    if (extraEmpty)
        v.append(QString());
    return joinParams(v);
}

bool readPage(const QString &proc, const QString &page, ServerReply &reply)
{
    reply = ServerReply::parse(page, true);
    if (!reply.isSuccess()) {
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

QStringList rowValues(const ServerReply &reply, int row, int need)
{
    QStringList v = reply.rowColumns(1, row);
    // Checked here so that callers may index columns 0 to need - 1 without a test of their own.
    if (v.size() < need)
        throw RowTooShort(int(v.size()), need);
    return v;
}

int toIntOr0(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace reflists
} // namespace kv
