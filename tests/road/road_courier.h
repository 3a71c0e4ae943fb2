#pragma once
// The courier order's second half on the road: the order saved earlier, requested with "배달요청" if it is
// still received, opened again from the live board, dispatched with "배차" and a rider's "즉시배차"; the
// card slip of a card-paid order from the board's menu, saved as a picture into the test's desktop; and
// the card slip of a card-paid past order from the past orders' menu.

#include "courier/frm_accept_quick.h"
#include "courier/frm_card_appr_list.h"
#include "foundation/records/ridergrid.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/ordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/past/frm_ord_old.h"
#include "platform/folders.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <functional>

namespace road {

using CourierCheck = std::function<void(const QString &name, bool ok, const QString &seen)>;

QString courierCell(const QString &ordNo, const char *column);

// Double-clicks the order on the live grid and waits for the modify window to hold it.
bool openCourierOrder(TFRM_ACCEPT_QUICK *w, const QString &ordNo);

int courierDispatchRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const QString &ordNo, int pollMs,
                        const CourierCheck &add);

// The desktop the card slip's picture goes to, inside the test's folder.
class RoadDesktop : public kv::platform::SpecialFolders
{
public:
    QString path(int folderId) override { return folderId == kv::platform::DesktopFolder ? desktop : QString(); }
    bool makeDesktopLink(const QString &, const QString &) override { return false; }
    QString desktop;
};

void cardSlipRoad(kvts::TestServer &server, const QString &folder, int pollMs, const CourierCheck &add);

// The past orders in front with rows: a right-click on each row until one offers "카드전표"; choosing it
// shows the order's slip from the server's approvals of the past order. The slip window closes again.
void pastCardSlipRoad(kvts::TestServer &server, const CourierCheck &add);

} // namespace road
