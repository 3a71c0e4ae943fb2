#include "road_messages.h"

namespace roadrun {

// "직접입력" of a rider's menu on the rider panel opens the compose window for that rider; the text sent with
// "메세지전송" is what the server records for that rider (20 values, receiver "W" and the rider's code).
void RoadChecks::composeToRider(kv::test::MsgBoxAnswerer &boxes)
{
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    const Grid grid = riderGrid();
    if (!strip || grid.rows() == 0) {
        add(QStringLiteral("\"직접입력\" composes a message to a rider"), false, QStringLiteral("no rider listed"));
        return;
    }
    const QString wk = grid.cell(0, RiderListModel::ColCode);
    const bool menuShown = roadui::clickFirstRiderMenuItem(strip, QStringLiteral("N26"));
    TFRM_SEND_MSG *compose = FRM_SEND_MSG;
    const bool opened = compose && compose->isVisible();
    QString held;
    if (opened) {
        roadui::typeInto(compose->CMM_BODY, QStringLiteral("도로 확인 메세지입니다."));
        boxes.ok();
        ++m_answeredBoxes;
        QTest::mouseClick(compose->cxButton1, Qt::LeftButton);
        for (const kvts::Dataset::Row &r : m_fx->data().rows(QStringLiteral("MSG_SENT")))
            if (r.value(16) == wk && r.value(4).startsWith(QStringLiteral("도로 확인 메세지입니다.")))
                held = QString::number(r.size()) + QLatin1Char(':') + r.value(15);
    }
    add(QStringLiteral("\"직접입력\" on a rider composes a message the server records for that rider"),
        menuShown && opened && boxes.last().text == LAN_SUCCESS && !compose->isVisible() &&
            held == QStringLiteral("20:W"),
        QStringLiteral("rider %1, menu %2, compose %3, server \"%4\"").arg(wk).arg(menuShown).arg(opened).arg(held));
}

// The inbox lists the server's message that asks for a reply; a click on its row shows it with the reply line, the
// reply typed there goes out with "답장" (16 values, the message's number first) and the message leaves the inbox.
void RoadChecks::inboxReply(kv::test::MsgBoxAnswerer &boxes)
{
    const QString no = QStringLiteral("00000000000000000003");
    const auto rowOf = [&no] {
        for (int r = 0; FRM_MSGLIST && r < FRM_MSGLIST->recordCount(); ++r)
            if (FRM_MSGLIST->record(r).MSG_NO.str() == no)
                return r;
        return -1;
    };
    // The side panel's message list holds the message; a double-click on it puts it into the inbox and shows that.
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    auto *panel = FRM_MAIN->findChild<TMessagePanel *>();
    const auto panelRow = [panel, &no] {
        for (int r = 0; panel && r < panel->CTV_MESSAGE->rowCount(); ++r)
            if (panel->messageNoAt(r) == no)
                return r;
        return -1;
    };
    const bool inPanel = QTest::qWaitFor([&] { return panelRow() >= 0; }, 20000);
    if (strip && inPanel && !(FRM_MSGLIST && FRM_MSGLIST->isVisible() && rowOf() >= 0)) {
        roadui::clickTab(strip, strip->AdvToolPanel2);
        const QModelIndex cell = panel->CTV_MESSAGE->model()->index(panelRow(), 6); // the title
        // The first click of the double-click presses the row, the second opens it.
        roadui::clickCell(panel->CTV_MESSAGE, cell);
        roadui::clickCell(panel->CTV_MESSAGE, cell, true);
    }
    const bool listed = QTest::qWaitFor([&] { return rowOf() >= 0 && FRM_MSGLIST->isVisible(); }, 5000);
    TFRM_MSGLIST *inbox = FRM_MSGLIST;
    if (!listed || !inbox) {
        add(QStringLiteral("a reply typed in the inbox reaches the server"), false,
            QStringLiteral("in the panel %1, in the inbox %2").arg(inPanel).arg(rowOf() >= 0));
        return;
    }
    const bool open = inbox->isVisible();
    roadui::clickCell(inbox->CTV_MESSAGE, inbox->CTV_MESSAGE->model()->index(rowOf(), 6)); // the title
    const QString title = inbox->CTE_TITLE->text();
    const bool replyLine = inbox->cgbMessageReplyBox->isVisible();
    QPushButton *replyButton = nullptr;
    for (QPushButton *b : {inbox->cxButton1, inbox->cxButton2, inbox->cxButton3})
        if (b->isVisible() && b->text() == QStringLiteral("답장"))
            replyButton = b;
    const QString text = QStringLiteral("오늘 저녁 세 명 배차 가능합니다.");
    QString held;
    if (replyLine && replyButton) {
        roadui::typeInto(inbox->CTE_SEND_MSG, text);
        boxes.ok();
        ++m_answeredBoxes;
        roadui::click(replyButton);
        for (const kvts::Dataset::Row &r : m_fx->data().rows(QStringLiteral("MSG_REPLIES")))
            if (r.value(0) == no && r.value(5).startsWith(text))
                held = QString::number(r.size()) + QLatin1Char(':') + r.value(4);
    }
    add(QStringLiteral("a reply typed in the inbox goes out with \"답장\"; the server records it and the message "
                       "leaves the inbox"),
        open && title == QStringLiteral("배차 확인 요청") && replyLine && replyButton &&
            boxes.last().text == LAN_SUCCESS && held == QStringLiteral("16:Re:배차 확인 요청") && rowOf() < 0,
        QStringLiteral("title \"%1\", reply line %2, button %3, box \"%4\", server \"%5\"")
            .arg(title)
            .arg(replyLine)
            .arg(replyButton != nullptr)
            .arg(boxes.last().text, held));
    // The user closes the inbox with what it still lists and goes back to the riders.
    if (inbox->isVisible())
        inbox->close();
    if (strip)
        roadui::clickTab(strip, strip->AdvToolPanel1);
}

// The server's message that one delivery group changed (type 7006, the group's code in its first added value):
// the program reads that group again (one value, the code) and takes the server's new status text (a field
// that moves no fee, so the intake roads after this one price as before).
void RoadChecks::dvryGroupReload()
{
    const QString code = DVRY_GRP_INFO.isEmpty() ? QString() : DVRY_GRP_INFO.first().DVRY_TYPE_CD.str();
    const QString text = QStringLiteral("배송그룹 %1 변경").arg(code);
    m_fx->data().updateRows(QStringLiteral("desk_dvry_grp"), 0, code, [&](kvts::Dataset::Row &r) { r[6] = text; });
    const int before = int(m_fx->requests(QStringLiteral("CS09_03_V01")).size());
    QStringList message(31);
    message[0] = QStringLiteral("00000000000000000091");
    message[1] = QStringLiteral("20280210090000");
    message[2] = QStringLiteral("1");
    message[3] = QStringLiteral("9");
    message[4] = QStringLiteral("7006");
    message[5] = QStringLiteral("배송그룹");
    message[6] = QStringLiteral("배송그룹 정보가 변경되었습니다.");
    message[13] = QStringLiteral("0");
    message[15] = code;
    message[18] = QStringLiteral("9");
    message[19] = QStringLiteral("SYS0001");
    message[20] = QStringLiteral("system");
    message[22] = QStringLiteral("C");
    message[24] = QStringLiteral("20280210090000");
    message[25] = QStringLiteral("N");
    m_fx->data().appendRow(QStringLiteral("MESSAGES"), message);
    const bool read =
        QTest::qWaitFor([&] { return m_fx->requests(QStringLiteral("CS09_03_V01")).size() > before; }, 20000);
    const QList<kvts::Request> asked = m_fx->requests(QStringLiteral("CS09_03_V01")).mid(before);
    const bool taken =
        QTest::qWaitFor([&] { return !DVRY_GRP_INFO.isEmpty() && DVRY_GRP_INFO.first().ST_TEXT == text; }, 5000);
    add(QStringLiteral("the server's message that a delivery group changed reads that group again"),
        !code.isEmpty() && read && asked.size() == 1 && asked.first().values == QStringList{code} && taken,
        QStringLiteral("group %1, %2 requests [%3], text \"%4\"")
            .arg(code)
            .arg(asked.size())
            .arg(asked.isEmpty() ? QString() : asked.first().values.join(QLatin1Char('|')),
                 DVRY_GRP_INFO.isEmpty() ? QString() : DVRY_GRP_INFO.first().ST_TEXT));
}

} // namespace roadrun
