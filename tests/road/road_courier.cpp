/*
 * Plays the courier steps by clicking the program's own widgets, then hands one result per step to
 * the caller's check. Orders are looked up by number in the live grid's model each time they are
 * needed, so no row index is carried across a reload of the board. The dispatch step opens an
 * order in the modify window, requests it if it is still received, assigns the first rider listed
 * and waits for the board to show him. The two slip steps find an order through its right-click
 * menu and read the shared slip window. All of them use the program's global windows, so they must
 * run one after another.
 */
#include "road_courier.h"
#include "courier/frm_accept_quick.h"
#include "courier/frm_card_appr_list.h"
#include "foundation/records/ridergrid.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/ordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/past/frm_ord_old.h"
#include "platform/folders.h"
#include "road_common.h"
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

// The live grid's row of an order, -1 when it shows none.
int courierRow(const QString &ordNo)
{
    QAbstractItemModel *m = FRM_ORD->CTV_MAIN->model();
    const int no = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
    // An empty number matches no row, so a blank cell in the grid is not taken for the order.
    for (int r = 0; r < m->rowCount(); ++r)
        if (!ordNo.isEmpty() && m->index(r, no).data(Qt::EditRole).toString() == ordNo)
            return r;
    return -1;
}

// Gives "" for a missing row as well as for an empty cell, so a caller that must tell them apart
// has to ask courierRow.
QString courierCell(const QString &ordNo, const char *column)
{
    const int r = courierRow(ordNo);
    return r < 0 ? QString()
                 : FRM_ORD->CTV_MAIN->model()
                       ->index(r, FRM_ORD->liveColumn(QLatin1String(column)))
                       .data(Qt::EditRole)
                       .toString();
}

// The row is looked up once, without waiting, so the order must already be on the live grid. Only
// the window's loading is given time, up to 5 seconds.
bool openCourierOrder(TFRM_ACCEPT_QUICK *w, const QString &ordNo)
{
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    const int r = courierRow(ordNo);
    if (r < 0 || !w)
        return false;
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const QModelIndex at = grid->model()->index(r, FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO")));
    // visualRect is in viewport coordinates, so a row scrolled out of sight would put the
    // double-click outside the viewport.
    grid->scrollTo(at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    // Visibility alone does not tell which order the window holds, as the same window object is
    // opened more than once. The number and the loaded flag must agree too before its buttons are
    // used.
    return QTest::qWaitFor([&] { return w->isVisible() && w->CTE_ORD_NO->text() == ordNo && w->GB_ORDER_LOADED; },
                           5000);
}

// Returns the number of boxes answered. The check is reported once on every path, so a road that
// stopped early shows up there with an empty rider or an open window.
int courierDispatchRoad(kvts::TestServer &server, kv::test::MsgBoxAnswerer &boxes, const QString &ordNo, int pollMs,
                        const CourierCheck &add)
{
    int answered = 0;
    TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
    bool opened = openCourierOrder(w, ordNo);
    QString group = opened ? w->shownStatusGroup() : QString();
    if (opened && group == QLatin1String("CGB_ST1001")) {
        // Still received: "배달요청" saves and requests it; the board shows it requested.
        const int before = boxes.shownCount();
        boxes.ok(); // the status change (the save before it shows no box)
        if (QPushButton *request = w->shownGroupButton(QStringLiteral("배달요청")))
            QTest::mouseClick(request, Qt::LeftButton);
        // The wait below ends on any status but "1001", which includes the "" of a row that has
        // left the grid. Its result is dropped because opening the order again decides whether the
        // road goes on.
        answered += boxes.shownCount() - before;
        (void)QTest::qWaitFor([&] { return courierCell(ordNo, "CTV_MAIN_STATUS_CD") != QLatin1String("1001"); },
                              2 * pollMs + 1000);
        // The request closed the window. The order is opened afresh so that the status group, and
        // the "배차" button looked for in it, belong to the new status.
        opened = openCourierOrder(w, ordNo);
        group = opened ? w->shownStatusGroup() : QString();
    }
    // Stays null when the order did not open or its group has no such button; the rider choice is
    // then skipped and the check fails.
    QPushButton *dispatch = opened ? w->shownGroupButton(QStringLiteral("배차")) : nullptr;
    QString rider, riderName, shown;
    bool closed = false;
    if (dispatch) {
        roadui::waitPageClickHold(); // "배달요청" closed the window under the same button
        QTest::mouseClick(dispatch, Qt::LeftButton);
        QTableView *riders = w->CTV_DVRY;
        if (w->cxPageControl1->currentIndex() == 6 && riders->model()->rowCount() > 0) {
            // The first rider is taken. The click goes to his WkColEmpty cell, while his code and
            // name are read from other columns of the same row.
            const QModelIndex cell = riders->model()->index(0, kv::WkColEmpty);
            rider = cell.sibling(0, kv::WkColCode).data().toString();
            riderName = riders->model()->index(0, 0).data().toString();
            const int before = boxes.shownCount();
            boxes.ok(); // "배차되었습니다."
            riders->scrollTo(cell);
            QTest::mouseClick(riders->viewport(), Qt::LeftButton, {}, riders->visualRect(cell).center());
            answered += boxes.shownCount() - before;
            closed = !w->isVisible();
        }
    }
    // The board is only waited for once the window has closed. With a pollMs of 3000 the limit is
    // 7000 ms, two polls and a second to spare.
    const bool onBoard = closed && QTest::qWaitFor(
                                       [&] {
                                           shown = courierCell(ordNo, "CTV_MAIN_WK_NAME");
                                           // The name may be part of a longer cell text. An empty
                                           // name is refused first, since every string contains
                                           // the empty one.
                                           return !riderName.isEmpty() && shown.contains(riderName);
                                       },
                                       2 * pollMs + 1000);
    add(QStringLiteral("a requested courier order opened from the live board: \"배차\" and a rider's \"즉시배차\" "
                       "dispatch it, the window closes and the board shows the rider"),
        opened && dispatch && closed && onBoard,
        QStringLiteral("order %1, group %2, rider %3 %4, window %5, board rider \"%6\"; dispatch requests %7; "
                       "boxes %8")
            .arg(ordNo, group, rider, riderName, closed ? QStringLiteral("closed") : QStringLiteral("open"), shown)
            .arg(server.requests(QStringLiteral("CS01_18_V03")).size())
            .arg(boxes.report()));
    // Runs on success and failure alike, so a window left open does not stand in front of the next
    // step.
    answered += roadui::closePageAsUser(w, boxes);
    return answered;
}

void cardSlipRoad(kvts::TestServer &server, const QString &folder, int pollMs, const CourierCheck &add)
{
    // A local object registered program-wide by address: it must stay alive until the registration
    // is cleared at the end, so an early return in between would leave a dangling pointer.
    RoadDesktop desk;
    desk.desktop = folder + QStringLiteral("/Desktop");
    kv::platform::setSpecialFolders(&desk);
    roadrun::clickBoardTab(FRM_ORD->tbOrdComp);
    QTableView *grid = FRM_ORD->CTV_MAIN_COMP;
    QString ordNo;
    QAction *slip = nullptr;
    // One attempt at finding a row that offers the slip. It is repeated for up to three polls,
    // because the completed list may still be loading; slip and ordNo hold the outcome of the last
    // attempt.
    const auto find = [&] {
        QModelIndex at;
        slip = roadui::rightClickUntilOffered(
            grid, FRM_ORD->orderMenu()->popupMenu(), FRM_ORD->compColumn(QStringLiteral("CTV_MAIN_COMP_ORD_NO")),
            [] { return FRM_ORD->orderMenu()->popupAction(kv::orders::MenuItem::NCardAppr); }, &at);
        ordNo = at.data(Qt::EditRole).toString();
        return slip != nullptr;
    };
    const bool found = QTest::qWaitFor(find, 3 * pollMs);
    if (found)
        roadui::clickMenuItem(FRM_ORD->orderMenu()->popupMenu(), slip);
    TfrmCardApprList *w = frmCardApprList;
    const bool shown = found && w && w->isVisible();
    const QString kind = shown ? w->edtTranType->text() : QString();
    const QString money = shown ? w->edtMoney->text() : QString();
    QString file;
    bool saved = false;
    if (shown) {
        // The path is read before the click, as saving also closes the window.
        file = w->picturePath();
        QTest::mouseClick(w->btnImgSave, Qt::LeftButton);
        // A missing or unreadable file loads as a null image of size 0 x 0, so comparing sizes
        // also proves that the picture was written.
        saved = !w->isVisible() && QImage(file).size() == w->pnlMain->size();
    }
    add(QStringLiteral("\"카드전표\" on a card-paid order of the board shows its slip; \"이미지저장\" puts the "
                       "picture on the desktop"),
        shown && kind == QStringLiteral("신용승인") && money.endsWith(QStringLiteral(" 원")) && saved &&
            file.startsWith(desk.desktop + QLatin1Char('/')),
        QStringLiteral("order %1, window %2, kind \"%3\", amount \"%4\", picture %5 %6; slip requests %7; "
                       "%8 completed rows")
            .arg(ordNo, shown ? QStringLiteral("shown") : QStringLiteral("not shown"), kind, money, file,
                 saved ? QStringLiteral("written") : QStringLiteral("missing"))
            .arg(server.requests(QStringLiteral("CS01_47_V01")).size())
            .arg(grid->model()->rowCount()));
    kv::platform::setSpecialFolders(nullptr);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
}

void pastCardSlipRoad(kvts::TestServer &server, const CourierCheck &add)
{
    QTableView *grid = FRM_ORD_OLD->CTV_MAIN;
    const int no = FRM_ORD_OLD->mainModel()->columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
    QModelIndex at;
    QAction *slip = roadui::rightClickUntilOffered(
        grid, FRM_ORD_OLD->PPM_LIST, no, [] { return FRM_ORD_OLD->NCardAppr; }, &at);
    // Without an offered row the number stays empty, and a slip window that is already visible is
    // then not counted as shown.
    const QString ordNo = slip ? at.data(Qt::EditRole).toString() : QString();
    const int before = server.requests(QStringLiteral("CS01_47_V01")).size();
    if (slip)
        roadui::clickMenuItem(FRM_ORD_OLD->PPM_LIST, slip);
    TfrmCardApprList *w = frmCardApprList;
    const bool shown = !ordNo.isEmpty() && w && w->isVisible();
    const QString kind = shown ? w->edtTranType->text() : QString();
    const QList<kvts::Request> asked = server.requests(QStringLiteral("CS01_47_V01"));
    // Exactly one new request must have gone out, with this order's number first and "2" second,
    // so an earlier slip request cannot satisfy the check.
    const bool fromPast = asked.size() == before + 1 && asked.constLast().values.value(0) == ordNo &&
                          asked.constLast().values.value(1) == QLatin1String("2");
    add(QStringLiteral("\"카드전표\" on a card-paid past order shows the approval the server keeps for it"),
        shown && fromPast && (kind == QStringLiteral("신용승인") || kind == QStringLiteral("승인취소")),
        QStringLiteral("order %1, window %2, kind \"%3\"; %4 slip requests; %5 rows")
            .arg(ordNo.isEmpty() ? QStringLiteral("none offered") : ordNo,
                 shown ? QStringLiteral("shown") : QStringLiteral("not shown"), kind)
            .arg(asked.size() - before)
            .arg(grid->model()->rowCount()));
    // The slip window is shared, so it is hidden again lest a later step find it visible and take
    // it for its own.
    if (w)
        w->hide();
}

} // namespace road
