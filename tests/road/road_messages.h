#pragma once
// The messages' checks: a message composed to a rider from the rider panel's menu; the server records
// what was sent.

#include "road_checks.h"

#include "mainwindow/messages/frm_send_msg.h"

#include <QContextMenuEvent>
#include <QTableWidget>

namespace roadrun {

// "직접입력" of a rider's menu on the rider panel opens the compose window for that rider; the text sent with
// "메세지전송" is what the server records for that rider (20 values, receiver "W" and the rider's code).
inline void RoadChecks::composeToRider(kv::test::MsgBoxAnswerer &boxes)
{
    TSidePanels *strip = FRM_MAIN->ATP_MAIN;
    const Grid grid = riderGrid();
    if (!strip || grid.rows() == 0) {
        add(QStringLiteral("\"직접입력\" composes a message to a rider"), false, QStringLiteral("no rider listed"));
        return;
    }
    strip->setCurrentWidget(strip->AdvToolPanel1);
    const QString wk = grid.cell(0, RiderListModel::ColCode);
    QTableView *view = strip->grdDataWorker;
    const QModelIndex at = view->model()->index(0, RiderListModel::ColName);
    view->scrollTo(at);
    const QPoint pos = view->visualRect(at).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, pos);
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &menuAsked);
    QMenu *menu = strip->PPM_LIST;
    QAction *direct = menu ? menu->findChild<QAction *>(QStringLiteral("N26")) : nullptr;
    const bool menuShown = menu && menu->isVisible() && direct;
    if (menuShown)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(direct).center());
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

} // namespace roadrun
