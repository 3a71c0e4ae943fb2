/*
 * Judges a message item by what changed around its click: the journal's size marks where new
 * requests start, and the matching messages already held are counted. sendMessageItem and
 * composeMessage take both readings before opening a menu, then hand them to messageProblem, which
 * looks at the request sent and counts again. What differs collects in the caller's MessageTally,
 * which addMessageCheck turns into one reported check. A click that never happens needs no report
 * of its own, since it leaves zero new requests and so a problem.
 */
#include "road_msgcheck.h"

namespace kv::road {

ExpectedMessage presetMessage(const kv::dispatch::BoardPreset &p, const QString &order)
{
    const QString caption = QString::fromUtf16(p.caption);
    // The call-back number stays null for other tags than 4 and 5, and messageProblem takes null
    // as any number.
    ExpectedMessage e{caption, caption, order, {}};
    if (p.tag == 4) {
        e.title = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
        e.tel = USER_INFO.AUTH_TEL.str();
    } else if (p.tag == 5) {
        e.title = QStringLiteral("[가맹점으로 전화주세요.]");
        e.tel = QStringLiteral("*");
    }
    return e;
}

// The server's sent messages to the rider about the order with the body's start.
int messagesHeld(kv::test::ServerFixture &fx, const QString &rider, const ExpectedMessage &e)
{
    int n = 0;
    // The columns tested sit at the same positions as the request's values in messageProblem: 4
    // body, 6 order, 16 rider. Repeats of one message all count, so callers compare two counts.
    for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("MSG_SENT")))
        n += r.value(15) == QLatin1String("W") && r.value(16) == rider && r.value(6) == e.order &&
             r.value(4).startsWith(e.body);
    return n;
}

// Empty when one message went out since the mark as expected and the server holds one more; else what differs.
QString messageProblem(kv::test::ServerFixture &fx, qsizetype mark, int heldBefore, const QString &rider,
                       const ExpectedMessage &e)
{
    const roadjournal::Sent s = roadjournal::sentSince(fx, mark, kv::kMsgSendProc);
    const QStringList &v = s.values;
    // Null and empty differ here: a null number accepts anything, an empty one that is not null
    // must match exactly.
    const bool telOk = e.tel.isNull() || (e.tel == QLatin1String("*") ? !v.value(7).isEmpty() : v.value(7) == e.tel);
    const bool sent = s.count == 1 && v.size() == 20 && v.value(2) == QLatin1String("4001") &&
                      (e.title.isNull() || v.value(3) == e.title) && v.value(4).startsWith(e.body) &&
                      v.value(6) == e.order && telOk && v.value(15) == QLatin1String("W") && v.value(16) == rider;
    const int held = messagesHeld(fx, rider, e);
    // With 2 held before, only 3 passes; 2 (not stored) and 4 (stored twice) are reported.
    if (sent && held == heldBefore + 1)
        return {};
    return QStringLiteral("\"%1\": sent %2 [%3], the server holds %4 (before %5)")
        .arg(e.body)
        .arg(s.count)
        .arg(v.join(QLatin1Char('|')))
        .arg(held)
        .arg(heldBefore);
}

bool openSubMenu(QMenu *menu, QMenu *sub)
{
    if (!menu->isVisible() || !sub->menuAction()->isVisible())
        return false;
    // The Right key opens the sub-menu of the active item, so the item is made active first.
    menu->setActiveAction(sub->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    return QTest::qWaitFor([&] { return sub->isVisible(); }, 1000);
}

QAction *menuItem(QMenu *menu, const QString &name)
{
    // Only the menu's own items are searched, by object name and not by caption; for an item
    // inside a sub-menu, pass that sub-menu.
    for (QAction *a : menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void sendMessageItem(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const std::function<QMenu *()> &open,
                     const QString &name, const QString &rider, const ExpectedMessage &e, MessageTally &tally)
{
    const qsizetype mark = fx.journal().size();
    const int held = messagesHeld(fx, rider, e);
    if (QMenu *menu = open()) {
        QAction *a = menuItem(menu, name);
        if (a && menu->isVisible()) {
            boxes.ok(); // "성공했습니다."
            tally.items += clickMenuItem(menu, a);
        }
    }
    const QString problem = messageProblem(fx, mark, held, rider, e);
    if (!problem.isEmpty())
        tally.problems << problem;
}

void composeMessage(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const std::function<QMenu *()> &open,
                    const QString &name, const QString &rider, const ExpectedMessage &typed, MessageTally &tally)
{
    const qsizetype mark = fx.journal().size();
    const int held = messagesHeld(fx, rider, typed);
    QMenu *menu = open();
    QAction *direct = menu ? menuItem(menu, name) : nullptr;
    if (direct && clickMenuItem(menu, direct)) {
        // The menu the sub-menu hung from closes with the click, as it does for the user.
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        TFRM_SEND_MSG *compose = FRM_SEND_MSG;
        // At first this only says that the window opened; the click's outcome overwrites it, so it
        // ends true only if the window opened and then went away.
        tally.composed = compose && compose->isVisible();
        if (tally.composed) {
            roadui::typeInto(compose->CMM_BODY, typed.body);
            boxes.ok(); // "성공했습니다."
            QTest::mouseClick(compose->cxButton1, Qt::LeftButton);
            tally.composed = !compose->isVisible();
        }
    }
    const QString problem = messageProblem(fx, mark, held, rider, typed);
    if (!problem.isEmpty())
        tally.problems << problem;
}

void addMessageCheck(const RoadAdd &add, const QString &title, const MessageTally &t, int presets, bool withCompose,
                     const QStringList &texts, const QString &what)
{
    // With 5 presets and the compose window, texts must be exactly six success messages; a
    // missing, extra or different box fails the check even when every message arrived.
    add(title,
        t.problems.isEmpty() && t.items == presets && (!withCompose || t.composed) &&
            texts == QStringList(presets + (withCompose ? 1 : 0), LAN_SUCCESS),
        QStringLiteral("%1, presets clicked %2 of %3, compose sent %4; %5; boxes [%6]")
            .arg(what)
            .arg(t.items)
            .arg(presets)
            .arg(withCompose ? yesNo(t.composed) : QStringLiteral("-"),
                 t.problems.isEmpty() ? QStringLiteral("nothing differs") : t.problems.join(QStringLiteral("; ")),
                 texts.join(QStringLiteral("] [")).simplified()));
}

} // namespace kv::road
