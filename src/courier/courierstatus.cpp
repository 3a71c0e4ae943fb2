/*
 * Passes the requests, boxes and log lines of the shared status actions on to the IntakeCalls
 * given at construction, and builds the order record those actions work from. The service object
 * keeps only a reference, so the calls object has to outlive it. Replies and outcomes go back as
 * they came; the one result translated here is that of the yes/no question.
 */
#include "courier/courierstatus.h"

#include "intake/page/intakecalls.h"

namespace kv::courier {

QString CourierStatusServices::call(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
{
    return m_calls.call(proc, callType, params, timeoutMs);
}

kv::Outcome CourierStatusServices::write(const QString &proc, const QString &callType, const QString &params,
                                         int timeoutMs)
{
    return m_calls.write(proc, callType, params, timeoutMs);
}

int CourierStatusServices::showMsg(const QString &text, const QString &kind)
{
    return m_calls.showMsg(text, kind);
}

CourierStatusServices::Answer CourierStatusServices::askYesNo(const QString &text)
{
    // Only the result 1 counts as Yes. Whatever else showMsg returns becomes No, so the action
    // asked about needs an explicit agreement.
    return m_calls.showMsg(text, QStringLiteral("Q")) == 1 ? Answer::Yes : Answer::No;
}

void CourierStatusServices::log(const QString &line)
{
    m_calls.log(line);
}

kv::intake::StatusOrder courierStatusOrder(const QString &ordNo, const User &user, const QString &status)
{
    kv::intake::StatusOrder o;
    o.ordNo = ordNo;
    o.userId = user.id;
    // left(1) of an empty type code is just empty, so a user without one needs no check here.
    o.userKind = user.typeCd.left(1);
    o.status = status;
    o.confirmMsg = false; // the courier window never uses the confirming assignment
    o.resendConfirmedDispatch = true;
    return o;
}

const QStringList &statusActionButtonNames()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The names follow no single pattern (cxButton86 and CBT_540021 stand among them), so a prefix
    // test cannot replace the list.
    static const QStringList names = {
        QStringLiteral("CBT_10009"),  QStringLiteral("cxButton86"), QStringLiteral("CBT_11002"),
        QStringLiteral("CBT_14002"),  QStringLiteral("CBT_20009"),  QStringLiteral("CBT_22001"),
        QStringLiteral("CBT_23003"),  QStringLiteral("CBT_21002"),  QStringLiteral("CBT_24002"),
        QStringLiteral("CBT_30009"),  QStringLiteral("CBT_33003"),  QStringLiteral("CBT_33002"),
        QStringLiteral("CBT_34002"),  QStringLiteral("CBT_40009"),  QStringLiteral("CBT_44001"),
        QStringLiteral("CBT_44002"),  QStringLiteral("CBT_50009"),  QStringLiteral("CBT_54002"),
        QStringLiteral("CBT_540021"), QStringLiteral("CBT_60009"),  QStringLiteral("CBT_61003"),
        QStringLiteral("CBT_64002"),  QStringLiteral("CBT_70009"),  QStringLiteral("CBT_71001"),
        QStringLiteral("CBT_72001"),  QStringLiteral("cxButton28"), QStringLiteral("cxButton32")};
    return names;
}

} // namespace kv::courier
