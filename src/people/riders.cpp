// The riders tab's rows, load, filter and grade change.

#include "people/riders.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "people/peoplecommon.h"

#include <QRegularExpression>

#include <cmath>

namespace kv::people {

namespace {

// Turns server records into the riders tab's rows, changes a rider's grade and picks the riders to
// hand on. Averages are carried as whole ten-thousandths, so the shown text and the grade letter
// come from one exact number. loadRiders builds its rows through riderFromFields, and changeGrade
// applies the same average and grade rules to the server's answer.
const QString kRegistered = QStringLiteral("등록");
const QString kUnregistered = QStringLiteral("미등록");

QString registeredByCount(const QString &text)
{
    // Unreadable text falls back to -1 and so counts as unregistered, as "0" does.
    return wholeOf(text).value_or(-1) >= 1 ? kRegistered : kUnregistered;
}

// Cuts eight digits by position: "09001800" becomes "09:00 ~ 18:00". Shorter text is not refused
// and leaves gaps, so an empty one gives ": ~ :".
QString workTimeText(const QString &t)
{
    return t.mid(0, 2) + QLatin1Char(':') + t.mid(2, 2) + QStringLiteral(" ~ ") + t.mid(4, 2) + QLatin1Char(':') +
           t.mid(6, 2);
}

QString hireDateText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
}

} // namespace

qint64 averageTenThousandths(const QString &text)
{
    const QString t = text.trimmed();
    // A plain decimal is rounded on its digits, so 4.49995 is 4.5 whatever its binary neighbour is.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(t);
    // The pattern also matches an empty text, a lone sign and a lone point; the second test keeps
    // those from being read as a number here.
    if (m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
        const QString frac = m.captured(3);
        // Twelve digits times 10000 stay well inside 64 bits; a longer whole part gives 0.
        if (whole.size() > 12)
            return 0;
        // The fraction is padded to four digits, so "4.5" becomes 40000 plus 5000.
        qint64 v = whole.toLongLong() * 10000 + frac.left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
        // The fifth digit alone decides the rounding: 4.49995 goes from 44999 to 45000, which is
        // grade A. The sign is applied afterwards, so negatives round away from zero too.
        if (frac.size() > 4 && frac.at(4) >= QLatin1Char('5'))
            ++v;
        return m.captured(1) == QLatin1String("-") ? -v : v;
    }
    // Forms the pattern does not cover, such as "1e3", arrive here. The limit keeps the product
    // within range of llround.
    const auto d = decimalOf(t);
    if (!d || std::fabs(*d) > 1e12)
        return 0;
    return std::llround(*d * 10000);
}

QString averageText(qint64 tenThousandths)
{
    const qint64 a = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    // Rounds half up to tenths: 44500 gives "4.5" and 44499 gives "4.4". The minus sign is dropped
    // when the result is 0.0.
    const qint64 tenths = (a + 500) / 1000;
    return (tenThousandths < 0 && tenths > 0 ? QStringLiteral("-") : QString()) + QString::number(tenths / 10) +
           QLatin1Char('.') + QString::number(tenths % 10);
}

// The lower bounds are inclusive and tested on the unrounded average, so 44600 is shown as "4.5"
// but graded B.
QString gradeLetter(qint64 t)
{
    if (t >= 45000)
        return QStringLiteral("A");
    if (t >= 40000)
        return QStringLiteral("B");
    if (t >= 35000)
        return QStringLiteral("C");
    if (t >= 30000)
        return QStringLiteral("D");
    return QStringLiteral("E");
}

QString func_GetAverageValToGrade(double average)
{
    // Infinity and NaN have no whole number to round to; they count as 0 and give E.
    return gradeLetter(std::isfinite(average) ? std::llround(average * 10000) : 0);
}

RiderRow riderFromFields(const QStringList &f)
{
    // value() returns an empty text for a missing position, so a short record gives blank fields
    // instead of an index failure.
    const auto at = [&f](int i) { return f.value(i); };
    RiderRow r;
    r.kind = at(0);
    r.stCode = at(1);
    r.stName = at(2);
    r.eno = at(3);
    r.wkCode = at(4);
    r.id = at(5);
    r.name = at(6);
    r.phone = func_FormatTelNo(at(7), 1);
    r.phoneRaw = at(7);
    r.status = at(9);
    r.money = decimalOf(at(10)).value_or(0);
    r.attend = at(11);
    r.workTime = workTimeText(at(12));
    r.hireDate = hireDateText(at(13));
    r.photo = at(14).isEmpty() ? kUnregistered : kRegistered;
    r.contract = registeredByCount(at(15));
    r.consent = registeredByCount(at(16));
    r.wkGrpName = at(17);
    const qint64 avg = averageTenThousandths(at(8));
    r.avgText = averageText(avg);
    r.grade = gradeLetter(avg) + QStringLiteral("등급");
    // Kept beside the editable grade so that changeGrade can tell whether a new one was chosen.
    r.gradeAtLoad = r.grade;
    return r;
}

std::optional<RidersLoad> loadRiders(PeopleServices &services, const QString &stCode)
{
    const auto read = loadPages(services, kRidersProc, kRidersCallType, {stCode, QStringLiteral("M")});
    if (!read)
        return std::nullopt;
    RidersLoad load;
    // Passed on because the list may hold only the riders of the pages read before a failure.
    load.cutShort = read->cutShort;
    for (const ServerReply &reply : read->replies)
        for (int i = 0; i < reply.rowCount(1); ++i) {
            const QStringList fields = func_SplitText(kParamSep, reply.rowText(1, i));
            // Store employees and other stores' riders are not this list's.
            if (fields.value(0) != QLatin1String("W") || fields.value(1) != stCode)
                continue;
            load.riders.append(riderFromFields(fields));
        }
    return load;
}

std::optional<GradeChange> changeGrade(PeopleServices &services, const QString &userId, const QString &wkCode,
                                       const QString &newGrade, const QString &gradeAtLoad, kv::Outcome *outcome)
{
    // Set before any check, so each early return leaves the caller with "not sent"; the real
    // outcome replaces it after the write. An empty return alone does not mean the grade is
    // unchanged, as the write may have succeeded without a readable average.
    if (outcome)
        *outcome = kv::Outcome::notSent(QStringLiteral("refused before sending"));
    if (newGrade == gradeAtLoad) {
        services.showMsg(kSameGrade, QStringLiteral("I"));
        return std::nullopt;
    }
    const QString letter = newGrade.trimmed().left(1);
    // The empty test is needed because contains() is true for an empty text. Lower-case letters
    // are refused.
    if (letter.isEmpty() || !QStringLiteral("ABCDE").contains(letter)) {
        services.showMsg(kBadGrade, QStringLiteral("I"));
        return std::nullopt;
    }
    const auto params = joinParams({userId, wkCode, letter, QStringLiteral("3")});
    if (!params) {
        services.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return std::nullopt;
    }
    const kv::Outcome o = services.write(kGradeProc, kRidersCallType, *params, kTimeoutMs);
    if (outcome)
        *outcome = o;
    if (!o.done()) {
        services.log(o.logLine(kGradeProc));
        // A refusal shows the server's own code and message; other failures use the outcome's
        // text.
        services.showMsg(o.refused() ? o.code + QLatin1Char('\n') + o.msg : o.userText(), o.boxKind());
        return std::nullopt;
    }
    const ServerReply &reply = o.reply;
    const QString average = reply.rowValue(1, 0, 0);
    services.showMsg(kGradeChanged, QStringLiteral("I"));
    // Changed, but without a readable average: the row is not given 0.0 and "E등급"; the caller reads the
    // riders again.
    if (!decimalOf(average)) {
        services.log(kGradeProc + QStringLiteral(" done without a readable average [") + average.left(40) +
                     QLatin1Char(']'));
        return std::nullopt;
    }
    // The new grade follows from the average the server returned, not from the letter requested.
    const qint64 avg = averageTenThousandths(average);
    return GradeChange{averageText(avg), gradeLetter(avg) + QStringLiteral("등급")};
}

QStringList ridersToHand(const QList<RiderRow> &riders, int focusedRow)
{
    QStringList codes;
    for (const RiderRow &r : riders)
        if (r.check == QLatin1String("Y"))
            codes << r.wkCode;
    // The focused row counts only when nothing is ticked. It is an index into this list, so a row
    // number from a sorted or filtered view must be mapped first; -1 adds nobody.
    if (codes.isEmpty() && focusedRow >= 0 && focusedRow < riders.size())
        codes << riders.at(focusedRow).wkCode;
    return codes;
}

} // namespace kv::people
