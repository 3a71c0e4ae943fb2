// The test server's random fault profile played on a reply (see faultprofile.h).

#include "core.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>

namespace kvts {

Reply cutMidReply(const Reply &normal)
{
    Reply r;
    if (normal.frameCount() >= 2) {
        for (const auto &s : normal.steps()) {
            r.append(s);
            if (s.kind == Reply::Step::Frame)
                break;
        }
        r.drop();
        return r;
    }
    for (const auto &s : normal.steps()) {
        if (s.kind == Reply::Step::Frame) {
            Reply::Step half = s;
            half.kind = Reply::Step::HalfFrame;
            r.append(half);
            return r;
        }
        r.append(s);
    }
    return r.drop();
}

namespace {

// The reply with its last frame cut in half (the connection closes there).
Reply cutLastFrame(const Reply &normal)
{
    const QList<Reply::Step> steps = normal.steps();
    qsizetype last = -1;
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (steps.at(i).kind == Reply::Step::Frame)
            last = i;
    if (last < 0)
        return Reply().drop();
    Reply r;
    for (qsizetype i = 0; i < last; ++i)
        r.append(steps.at(i));
    Reply::Step half = steps.at(last);
    half.kind = Reply::Step::HalfFrame;
    r.append(half);
    return r;
}

// A paged request asks for a list by pages; a single request carries the page count "100" and reads only
// the first frame of a reply, so its reply is never cut into pages.
bool asksForPages(const Request &request)
{
    const QJsonValue count = request.fields.value(QStringLiteral("PAGECOUNT"));
    return !count.isUndefined() && count.toVariant().toString() != QLatin1String("100");
}

// A list answered in one frame, cut into pages of a few rows: every page carries the frame's other members
// (the code, the message, the stamp) and its share of the one row list; at least two pages (the last one
// empty when the rows fill no more). Empty when the reply is no such list: more than one frame or step,
// no JSON object, or rows in more than one list (whose readers may take a list from one page only).
Reply cutIntoSmallPages(const Reply &normal)
{
    if (normal.steps().size() != 1 || normal.steps().first().kind != Reply::Step::Frame)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(normal.steps().first().payload.toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonObject whole = doc.object();
    static const QRegularExpression rowName(QStringLiteral("^OUT_ROW\\d+$"));
    QString listName;
    for (auto it = whole.begin(); it != whole.end(); ++it) {
        if (!rowName.match(it.key()).hasMatch())
            continue;
        if (!it.value().isArray())
            return {};
        if (it.value().toArray().isEmpty())
            continue;
        if (!listName.isEmpty())
            return {};
        listName = it.key();
    }
    if (listName.isEmpty())
        listName = QStringLiteral("OUT_ROW1");
    const QJsonArray rows = whole.value(listName).toArray();
    const qsizetype n = rows.size();
    // A few rows a page, and no more than ten pages.
    constexpr qsizetype kRows = 5;
    constexpr qsizetype kMostPages = 10;
    const qsizetype perPage = qMax(qMax<qsizetype>(1, qMin(kRows, (n + 1) / 2)), (n + kMostPages - 1) / kMostPages);
    QList<QJsonObject> pages;
    for (qsizetype from = 0; from < n || pages.isEmpty(); from += perPage) {
        QJsonObject page = whole;
        QJsonArray part;
        for (qsizetype i = from; i < qMin(n, from + perPage); ++i)
            part.append(rows.at(i));
        page.insert(listName, part);
        pages.append(page);
    }
    if (pages.size() < 2) {
        QJsonObject last = whole;
        last.insert(listName, QJsonArray());
        pages.append(last);
    }
    return Reply::pages(pages);
}

// The reply's pages with `ms` of pauses shared out between them.
Reply withSlowPages(const Reply &paged, int ms)
{
    const int gaps = paged.frameCount() - 1;
    const int each = qMax(1, ms / qMax(1, gaps));
    Reply r;
    int framesSent = 0;
    for (const auto &s : paged.steps()) {
        if (s.kind == Reply::Step::Frame && framesSent > 0)
            r.delay(each);
        r.append(s);
        if (s.kind == Reply::Step::Frame)
            ++framesSent;
    }
    return r;
}

} // namespace

std::optional<Reply> TestServer::Core::profileReply(const Request &request, Conn &conn,
                                                    const std::function<Reply()> &normal)
{
    std::optional<FaultProfile::Draw> draw;
    bool early = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        const FaultProfile &faults = m_shared->faults;
        if (faults.isOn()) {
            // A kind the early schedule placed here (or before, where it could not play) goes first; slow pages
            // wait for a list asked for by pages.
            const int reply = ++m_shared->profileReplies;
            for (const FaultProfile::Kind k : faults.earlyRepliesDue(reply))
                if (!m_shared->earlyPlayed.contains(k) && (k != FaultProfile::SlowPage || asksForPages(request))) {
                    m_shared->earlyPlayed.insert(k);
                    draw = faults.earlyDraw(k, reply);
                    early = true;
                    break;
                }
            if (!draw)
                draw = faults.drawReply(request.procedureIndex, request.procedure);
        }
    }
    if (!draw)
        return std::nullopt;

    Reply played;
    QString detail;
    if (draw->kind == FaultProfile::Refusal) {
        // A refusal: the server did nothing of what was asked.
        static const std::array<const char *, 3> codes = {"0", "-1", "9"};
        const QString code = QString::fromLatin1(codes[size_t(request.procedureIndex) % codes.size()]);
        played = Reply::result(code, QStringLiteral("처리 중 오류가 발생했습니다. (%1)").arg(request.sequence));
        detail = QStringLiteral(" OUT_CODE=") + code;
    } else {
        // The request was carried out; what goes wrong is on the way back.
        const Reply reply = normal();
        switch (draw->kind) {
        case FaultProfile::Delay:
            played.delay(draw->ms);
            for (const auto &s : reply.steps())
                played.append(s);
            detail = QStringLiteral(" %1 ms").arg(draw->ms);
            break;
        case FaultProfile::Silence:
            played = Reply::silence();
            break;
        case FaultProfile::DropBefore:
            played.drop();
            break;
        case FaultProfile::DropDuring:
            played = cutMidReply(reply);
            break;
        case FaultProfile::DropAfter:
            played = reply;
            played.drop();
            break;
        case FaultProfile::HalfFrame:
            played = cutLastFrame(reply);
            break;
        case FaultProfile::StrayCopy:
            played = reply;
            conn.strayCopy = true;
            break;
        case FaultProfile::BadLength:
            played.badLengthFrame(draw->length);
            detail = QStringLiteral(" length %1").arg(draw->length);
            break;
        case FaultProfile::SlowPage: {
            // Only a list asked for by pages has pages to be slow with.
            const Reply paged =
                reply.frameCount() >= 2 ? reply : (asksForPages(request) ? cutIntoSmallPages(reply) : Reply());
            if (paged.frameCount() < 2) {
                if (early) {
                    // Not played: the schedule places it again on the next list.
                    QMutexLocker lock(&m_shared->mutex);
                    m_shared->earlyPlayed.remove(int(FaultProfile::SlowPage));
                }
                return reply;
            }
            played = withSlowPages(paged, draw->ms);
            detail = QStringLiteral(" %1 pages, %2 ms").arg(paged.frameCount()).arg(draw->ms);
            break;
        }
        default:
            return reply;
        }
    }
    conn.profileFault = FaultProfile::name(draw->kind);
    m_shared->countFault(
        conn.profileFault,
        QStringLiteral("request #%1: profile fault %2%3").arg(request.sequence).arg(conn.profileFault, detail));
    return played;
}

} // namespace kvts
