// The test server's random fault profile played on a reply (see faultprofile.h).

#include "core.h"

#include <array>

namespace kvts {

// With two or more frames, the reply is kept up to and including its first frame and then dropped,
// so frame, delay, frame becomes frame, drop. A lone frame has no later page to lose, so it
// becomes a half frame instead, and whatever followed it is left out. A reply without a frame
// keeps its other steps and ends in a drop.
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
    // The whole list is scanned because only the last frame may be cut. For frame, delay, frame
    // the index ends at 2: steps 0 and 1 are copied, step 2 is halved and later steps are left
    // out. An index still at -1 means there is no frame to cut, and the result is a bare drop.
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

// A paged reply that stops for `ms` after its first page.
Reply withSlowPage(const Reply &normal, int ms)
{
    Reply r;
    bool paused = false;
    for (const auto &s : normal.steps()) {
        r.append(s);
        // The flag limits the pause to the first frame; later frames follow without one.
        if (!paused && s.kind == Reply::Step::Frame) {
            r.delay(ms);
            paused = true;
        }
    }
    return r;
}

} // namespace

// Returns nullopt when no fault is drawn, and then normal() has not been called. Otherwise
// normal() runs once, except for a refusal, which never calls it and so leaves the request undone.
std::optional<Reply> TestServer::Core::profileReply(const Request &request, Conn &conn,
                                                    const std::function<Reply()> &normal)
{
    std::optional<FaultProfile::Draw> draw;
    {
        // The lock covers only the switch and the draw; it is released before normal() runs and
        // before the fault is counted.
        QMutexLocker lock(&m_shared->mutex);
        if (m_shared->faults.isOn())
            draw = m_shared->faults.drawReply(request.sequence, request.procedure);
    }
    if (!draw)
        return std::nullopt;

    Reply played;
    QString detail;
    if (draw->kind == FaultProfile::Refusal) {
        // A refusal: the server did nothing of what was asked.
        static const std::array<const char *, 3> codes = {"0", "-1", "9"};
        // The code follows from the sequence number, so a given request number gets the same
        // refusal each time: 7 % 3 is 1, which picks "-1".
        const QString code = QString::fromLatin1(codes[size_t(request.sequence) % codes.size()]);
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
        // Although nothing is sent, normal() has already run, so the request's changes stand.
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
        case FaultProfile::SlowPage:
            // Only a paged reply has a page to be slow with.
            if (reply.frameCount() < 2)
                return reply;
            played = withSlowPage(reply, draw->ms);
            detail = QStringLiteral(" %1 ms").arg(draw->ms);
            break;
        default:
            return reply;
        }
    }
    // Only a fault that was really played gets here: the early returns, such as a slow page drawn
    // for a reply of one frame, neither name nor count one.
    conn.profileFault = FaultProfile::name(draw->kind);
    m_shared->countFault(conn.profileFault, QStringLiteral("request #%1: profile fault %2%3")
                                                .arg(request.sequence)
                                                .arg(conn.profileFault, detail));
    return played;
}

} // namespace kvts
