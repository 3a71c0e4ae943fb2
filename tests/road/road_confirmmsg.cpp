#include "road_confirmmsg.h"

namespace roadrun {

bool setConfirmMessage(bool on)
{
    return setSettingsSwitch("chkOrdConfirmMsg", on) && USER_SET.bOrdConfirmMsg == on;
}

// With the switch on, "지정배차/추천배차" of a requested order and "지정배차" on a rider send one assignment
// asking for the confirmation message (the order and the rider the road clicked, user, "1", the machine:
// five values) and none of the plain kind, and the server holds that assignment; the dispatch on the board is
// checked by riderChoice itself.
void RoadChecks::riderChoiceWithConfirmation(kv::test::MsgBoxAnswerer &boxes)
{
    const bool on = setConfirmMessage(true);
    const int asked = int(m_fx->requests(QStringLiteral("CS01_66_V01")).size());
    const int plain = int(m_fx->requests(QStringLiteral("CS01_18_V03")).size());
    // The assignments the server held before: an earlier run of the step may have assigned the same order to
    // the same rider.
    const QList<kvts::Dataset::Row> heldBefore = m_fx->data().rows(kvts::resend::tAssignments);
    riderChoice(boxes);
    const QList<kvts::Request> sent = m_fx->requests(QStringLiteral("CS01_66_V01")).mid(asked);
    const QStringList values = sent.size() == 1 ? sent.constFirst().values : QStringList();
    const bool off = setConfirmMessage(false);
    const QStringList wanted = {m_clickedOrder, USER_INFO.ID, m_clickedRider, QStringLiteral("1"), USER_INFO.MC.str()};
    const kvts::Dataset::Row assignment = {QStringLiteral("CS01_66_V01"), m_clickedOrder, m_clickedRider,
                                           QStringLiteral("1")};
    const bool held =
        m_fx->data().rows(kvts::resend::tAssignments).count(assignment) == heldBefore.count(assignment) + 1;
    add(QStringLiteral("with \"지정배차 확인시 메세지 사용\" on, the rider choice sends the assignment asking for the "
                       "confirmation message for the clicked order and rider, and the server holds it"),
        on && off && !m_clickedOrder.isEmpty() && !m_clickedRider.isEmpty() && values == wanted && held &&
            m_fx->requests(QStringLiteral("CS01_18_V03")).size() == plain,
        QStringLiteral("switch on %1, off again %2; order \"%3\" to the clicked rider \"%4\"; sent %5 [%6]; plain "
                       "assignments %7; the server holds it %8")
            .arg(on ? QStringLiteral("yes") : QStringLiteral("no"), off ? QStringLiteral("yes") : QStringLiteral("no"),
                 m_clickedOrder, m_clickedRider)
            .arg(sent.size())
            .arg(values.join(QLatin1Char('|')))
            .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size() - plain)
            .arg(held ? QStringLiteral("yes") : QStringLiteral("no")));
}

} // namespace roadrun
