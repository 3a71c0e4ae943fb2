#pragma once
// The classic board's message menus, as the user opens them: "배송원메세지" of the rider-order menu (each
// preset about the right-clicked order to its rider, and "직접입력" through the compose window), and the rider
// menu of the rider grid (each preset to the right-clicked rider). Every item sends one message of twenty
// values to the rider ("W" and his code), tells success in a box, and the server holds it.

#include "road_boardassign.h"

#include "dispatch/boardpresets.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "session/messages/messages_send.h"

namespace kv::road {

// The classic board's rider-order grid: the row of an order; -1 when it is not listed.
inline int riderOrderRow(const kv::dispatch::ClassicBoard &c, const QString &ordNo)
{
    for (int r = 0; r < c.riderOrderRows.rowCount(); ++r)
        if (c.riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO")) == ordNo)
            return r;
    return -1;
}

// A right-click on the rider order's row; true when the menu shows.
inline bool riderOrderMenu(TFRM_WORK_CONTROL *w, const QString &ordNo)
{
    const int r = riderOrderRow(w->board(), ordNo);
    if (r < 0)
        return false;
    // On the first shown column but the check box's, which a click would toggle.
    const int chk = w->board().riderOrderRows.columnOf(QStringLiteral("CTV_WK_ORD_CHK"));
    int col = 0;
    while (w->CTV_WK_ORD->isColumnHidden(col) || col == chk)
        ++col;
    rightClickRow(w->CTV_WK_ORD, r, col);
    return w->PPM_LIST->isVisible();
}

// What one message item must send: the title (any when null), the start of the body, the order it is about,
// the call-back number (any when null, some number when "*").
struct ExpectedMessage
{
    QString title, body, order, tel;
};

// The server's sent messages to the rider about the order with the body's start.
inline int messagesHeld(kv::test::ServerFixture &fx, const QString &rider, const ExpectedMessage &e)
{
    int n = 0;
    for (const kvts::Dataset::Row &r : fx->data().rows(QStringLiteral("MSG_SENT")))
        n += r.value(15) == QLatin1String("W") && r.value(16) == rider && r.value(6) == e.order &&
             r.value(4).startsWith(e.body);
    return n;
}

// Empty when one message went out since the mark as expected and the server holds one more; else what differs.
inline QString messageProblem(kv::test::ServerFixture &fx, qsizetype mark, int heldBefore, const QString &rider,
                              const ExpectedMessage &e)
{
    const roadjournal::Sent s = roadjournal::sentSince(fx, mark, kv::kMsgSendProc);
    const QStringList &v = s.values;
    const bool telOk = e.tel.isNull() || (e.tel == QLatin1String("*") ? !v.value(7).isEmpty() : v.value(7) == e.tel);
    const bool sent = s.count == 1 && v.size() == 20 && v.value(2) == QLatin1String("4001") &&
                      (e.title.isNull() || v.value(3) == e.title) && v.value(4).startsWith(e.body) &&
                      v.value(6) == e.order && telOk && v.value(15) == QLatin1String("W") && v.value(16) == rider;
    const int held = messagesHeld(fx, rider, e);
    if (sent && held == heldBefore + 1)
        return {};
    return QStringLiteral("\"%1\": sent %2 [%3], the server holds %4 (before %5)")
        .arg(e.body)
        .arg(s.count)
        .arg(v.join(QLatin1Char('|')))
        .arg(held)
        .arg(heldBefore);
}

// Opens a sub-menu of the open menu as the keyboard does; true when it shows.
inline bool openSubMenu(QMenu *menu, QMenu *sub)
{
    if (!menu->isVisible() || !sub->menuAction()->isVisible())
        return false;
    menu->setActiveAction(sub->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    return QTest::qWaitFor([&] { return sub->isVisible(); }, 1000);
}

inline QAction *menuItem(QMenu *menu, const QString &name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Every item of "배송원메세지" on the rider's order, from the menu opened on its row.
inline void classicOrderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                                 TFRM_WORK_CONTROL *w, const QString &rider, const QString &order)
{
    QStringList problems;
    const int boxesBefore = boxes.shownCount();
    int items = 0;
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderPresets) {
        const QString caption = QString::fromUtf16(p.caption);
        ExpectedMessage e{caption, caption, order, {}};
        if (p.tag == 4) {
            e.title = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
            e.tel = USER_INFO.AUTH_TEL.str();
        } else if (p.tag == 5) {
            e.title = QStringLiteral("[가맹점으로 전화주세요.]");
            e.tel = QStringLiteral("*");
        }
        const qsizetype mark = fx.journal().size();
        const int held = messagesHeld(fx, rider, e);
        QAction *a = menuItem(w->NEtcDvryMsg, QString::fromLatin1(p.name));
        if (riderOrderMenu(w, order) && openSubMenu(w->PPM_LIST, w->NEtcDvryMsg) && a) {
            boxes.ok(); // "성공했습니다."
            (void)clickMenuItem(w->NEtcDvryMsg, a);
            ++items;
        }
        w->PPM_LIST->hide();
        const QString problem = messageProblem(fx, mark, held, rider, e);
        if (!problem.isEmpty())
            problems << problem;
    }
    // "직접입력": the compose window on the rider and the order; its text goes out with "메세지전송".
    const ExpectedMessage typed{QString(), QStringLiteral("도로 배차 메세지입니다."), order, QString()};
    const qsizetype mark = fx.journal().size();
    const int held = messagesHeld(fx, rider, typed);
    QAction *direct = menuItem(w->NEtcDvryMsg, QStringLiteral("N10"));
    bool composed = false;
    if (riderOrderMenu(w, order) && openSubMenu(w->PPM_LIST, w->NEtcDvryMsg) && direct &&
        clickMenuItem(w->NEtcDvryMsg, direct)) {
        w->PPM_LIST->hide();
        TFRM_SEND_MSG *compose = FRM_SEND_MSG;
        composed = compose && compose->isVisible();
        if (composed) {
            roadui::typeInto(compose->CMM_BODY, typed.body);
            boxes.ok(); // "성공했습니다."
            QTest::mouseClick(compose->cxButton1, Qt::LeftButton);
            composed = !compose->isVisible();
        }
    }
    w->PPM_LIST->hide();
    const QString problem = messageProblem(fx, mark, held, rider, typed);
    if (!problem.isEmpty())
        problems << problem;
    const QStringList texts = boxes.texts().mid(boxesBefore);
    add(QStringLiteral("\"배송원관제\", a rider's order menu: each \"배송원메세지\" preset and \"직접입력\" send one "
                       "message about the order to its rider, as the server holds it"),
        problems.isEmpty() && composed && items == int(std::size(kv::dispatch::kOrderPresets)) &&
            texts == QStringList(items + 1, LAN_SUCCESS),
        QStringLiteral("rider %1, order %2, presets clicked %3, compose sent %4; %5; boxes [%6]")
            .arg(rider, order)
            .arg(items)
            .arg(yesNo(composed), problems.join(QStringLiteral("; ")), texts.join(QStringLiteral("] [")).simplified()));
}

// Every preset of the rider grid's menu, opened by a right-click on the rider's row.
inline void classicRiderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                                 TFRM_WORK_CONTROL *w, const WaitingBoard &b, const QString &rider)
{
    QStringList problems;
    const int boxesBefore = boxes.shownCount();
    int items = 0;
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kRiderPresets) {
        const QString caption = QString::fromUtf16(p.caption);
        ExpectedMessage e{caption, caption, QString(), {}};
        if (p.tag == 4) {
            e.title = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
            e.tel = USER_INFO.AUTH_TEL.str();
        }
        const qsizetype mark = fx.journal().size();
        const int held = messagesHeld(fx, rider, e);
        QAbstractItemModel *m = b.riderView->model();
        int row = -1;
        for (int r = 0; r < m->rowCount() && row < 0; ++r)
            if (b.riders->text(b.riderProxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE")) == rider)
                row = r;
        int col = 0;
        while (b.riderView->isColumnHidden(col))
            ++col;
        QAction *a = menuItem(w->PopupMenu1, QString::fromLatin1(p.name));
        if (row >= 0 && a)
            rightClickRow(b.riderView, row, col);
        if (a && w->PopupMenu1->isVisible()) {
            boxes.ok(); // "성공했습니다."
            items += clickMenuItem(w->PopupMenu1, a);
        }
        w->PopupMenu1->hide();
        const QString problem = messageProblem(fx, mark, held, rider, e);
        if (!problem.isEmpty())
            problems << problem;
    }
    const QStringList texts = boxes.texts().mid(boxesBefore);
    add(QStringLiteral("\"배송원관제\", the rider menu: each preset sends one message to the right-clicked rider, "
                       "as the server holds it"),
        problems.isEmpty() && items == int(std::size(kv::dispatch::kRiderPresets)) &&
            texts == QStringList(items, LAN_SUCCESS),
        QStringLiteral("rider %1, presets clicked %2; %3; boxes [%4]")
            .arg(rider)
            .arg(items)
            .arg(problems.join(QStringLiteral("; ")), texts.join(QStringLiteral("] [")).simplified()));
}

} // namespace kv::road
