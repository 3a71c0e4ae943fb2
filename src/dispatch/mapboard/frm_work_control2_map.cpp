// The map board's page: loading, drawing, the page's answers, and the board's part of the contract that
// touches the map.

#include "dispatch/mapboard/frm_work_control2.h"

#include "dispatch/browserpage.h"
#include "dispatch/mapboard/boarddrawinghost.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "orders/sameday/samedaymodel.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QWebEngineView>

// Fills the bar above the map and connects the chain behind the page: the browser wrapper reports
// loading and alert texts, MapPage drives the page through that wrapper, and MapDrawing draws
// through MapPage while it reaches the board through the host. Needs the panels and the rider
// order model to exist.
void TFRM_WORK_CONTROL2::buildMap()
{
    auto *bar = qobject_cast<QHBoxLayout *>(pnlMapTools->layout());
    lblMapInfo = new QLabel(QStringLiteral("지도표시"), pnlMapTools);
    chkMapInfoWK = new QCheckBox(QStringLiteral("배송원"), pnlMapTools);
    chkMapInfoWK->setObjectName(QStringLiteral("chkMapInfoWK"));
    chkMapInfoWK->setChecked(true);
    // Checked and disabled, so the user cannot turn the rider switch off, and it needs no toggled
    // handler.
    chkMapInfoWK->setEnabled(false);
    chkMapInfoST = new QCheckBox(QStringLiteral("출발지"), pnlMapTools);
    chkMapInfoST->setObjectName(QStringLiteral("chkMapInfoST"));
    chkMapInfoCU = new QCheckBox(QStringLiteral("도착지"), pnlMapTools);
    chkMapInfoCU->setObjectName(QStringLiteral("chkMapInfoCU"));
    bar->addWidget(lblMapInfo);
    bar->addWidget(chkMapInfoWK);
    bar->addWidget(chkMapInfoST);
    bar->addWidget(chkMapInfoCU);

    m_browser = std::make_unique<kv::dispatch::BrowserPage>(Chromium1, this);
    m_page = std::make_unique<kv::dispatch::MapPage>(m_browser.get());
    m_host = std::make_unique<kv::dispatch::BoardDrawingHost>(this);
    m_drawing = std::make_unique<kv::dispatch::MapDrawing>(*m_page, *m_host, *riderOrderRows);
    // The drawing's flags are set from the boxes before the first page document is made; from then
    // on the handlers below keep the two departure and destination flags in step.
    m_drawing->FS_WININFO_WK = chkMapInfoWK->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    m_drawing->FS_WININFO_ST = chkMapInfoST->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    m_drawing->FS_WININFO_CU = chkMapInfoCU->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");

    // The flag is stored before the page is told, so later drawing and the page agree. The kind is
    // "S" for the departure box and "C" for the destination box.
    connect(chkMapInfoST, &QCheckBox::toggled, this, [this](bool on) {
        m_drawing->FS_WININFO_ST = on ? QStringLiteral("Y") : QStringLiteral("N");
        proc_MapWinInfoBoxViewYN(m_drawing->FS_WININFO_ST, QStringLiteral("S"));
    });
    connect(chkMapInfoCU, &QCheckBox::toggled, this, [this](bool on) {
        m_drawing->FS_WININFO_CU = on ? QStringLiteral("Y") : QStringLiteral("N");
        proc_MapWinInfoBoxViewYN(m_drawing->FS_WININFO_CU, QStringLiteral("C"));
    });
    connect(m_browser.get(), &kv::dispatch::BrowserPage::loadStarted, this, [this] { m_page->loadStarted(); });
    connect(m_browser.get(), &kv::dispatch::BrowserPage::loadFinished, this, &TFRM_WORK_CONTROL2::onLoadFinished);
    connect(m_browser.get(), &kv::dispatch::BrowserPage::alertText, this, &TFRM_WORK_CONTROL2::proc_MapReply);

    // Waits 300 ms after the page has loaded before it moves the map. The centre is cleared after
    // use, so a later load moves the map only if a new centre was set in the meantime.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_page->moveMap(m_drawing->FSWkAllCenterX, m_drawing->FSWkAllCenterY, QStringLiteral("6"));
        m_drawing->FSWkAllCenterX.clear();
        m_drawing->FSWkAllCenterY.clear();
    });
}

void TFRM_WORK_CONTROL2::onLoadFinished(bool ok)
{
    // The page object learns of the end of loading first; the delayed move is started only when a
    // centre is waiting.
    m_page->loadFinished(ok);
    if (!m_drawing->FSWkAllCenterX.isEmpty())
        Timer1->start();
}

void TFRM_WORK_CONTROL2::proc_GetWorkControl(const QByteArray &json, bool load)
{
    if (!load)
        return;
    // An empty document leaves gbFirst as it is, so a failed first attempt can be repeated by
    // calling proc_MapFirstLoad again.
    if (json.isEmpty()) {
        func_ShowMsg(QStringLiteral("위치 정보가 없습니다."), QStringLiteral("I"));
        return;
    }
    gbFirst = false;
    m_page->proc_GetWorkControl(json, load, kv::dispatch::mapBoardPageUrl());
}

void TFRM_WORK_CONTROL2::proc_MapFirstLoad()
{
    if (Tag == 0)
        return;
    // The document is built on each call, but gbFirst decides whether it is posted: once one has
    // been posted, further calls change nothing on the page.
    proc_GetWorkControl(m_drawing->func_MakeTotalJson(true), gbFirst);
}

void TFRM_WORK_CONTROL2::GetReloadAllWokerMap()
{
    if (Tag == 0)
        return;
    // Forces the load whatever gbFirst says. The flag is true only during this call and must be
    // reset, as it marks a full reload in progress.
    FWkAll = true;
    proc_GetWorkControl(m_drawing->func_MakeTotalJson(true), FWkAll);
    FWkAll = false;
}

// This method and the ones below that only forward to the drawing need m_drawing, which buildMap
// creates; none of them checks Tag or the pointer.
void TFRM_WORK_CONTROL2::redrawMovedRiders()
{
    m_drawing->redrawMovedRiders();
}

void TFRM_WORK_CONTROL2::proc_WorkOrderJsonParse(const PA1Order &A1Ord)
{
    m_drawing->proc_WorkOrderJsonParse(A1Ord);
}

void TFRM_WORK_CONTROL2::SetDrawMapOrdReadyAdd(const PA1Order &A1Ord, int AAddType)
{
    m_drawing->drawWaitingOrder(A1Ord, AAddType);
}

void TFRM_WORK_CONTROL2::SetDrawMapDeleteOrd(const PA1Order &A1Ord)
{
    m_drawing->eraseOrder(A1Ord);
}

bool TFRM_WORK_CONTROL2::func_ViewStCode(const QString &AStCode, bool ADefault)
{
    return m_drawing->func_ViewStCode(AStCode, ADefault);
}

bool TFRM_WORK_CONTROL2::func_ViewBrCode(const QString &ABrCode)
{
    return m_drawing->func_ViewBrCode(ABrCode);
}

void TFRM_WORK_CONTROL2::proc_MapWinInfoBoxViewYN(const QString &AYN, const QString &AKind)
{
    m_drawing->proc_MapWinInfoBoxViewYN(AYN, AKind);
}

// Handles an alert text from the page in two steps: readPageReply turns it into an action, using
// the page's request tag, the selected rider and a lookup in the rider rows, and the switch then
// carries the action out on the board.
void TFRM_WORK_CONTROL2::proc_MapReply(const QString &alertText)
{
    const int cCode = riderRows->columnOf(QStringLiteral("CTV_DVRY_WK_CODE"));
    const int cAttend = riderRows->columnOf(QStringLiteral("CTV_DVRY_ATTEND"));
    int riderRow = -1;
    // Besides answering, the lookup leaves the row it found in riderRow, which the rider click
    // below relies on. An unknown code gives nullopt, which differs from a rider whose attendance
    // cell is empty.
    auto attendOf = [&](const QString &code) -> std::optional<QString> {
        for (int r = 0; r < riderRows->rowCount(); ++r) {
            if (riderRows->cell(r, cCode).toString() == code) {
                riderRow = r;
                return riderRows->cell(r, cAttend).toString();
            }
        }
        return std::nullopt;
    };
    const kv::dispatch::ReplyAction act =
        kv::dispatch::readPageReply(alertText, m_page->requestTag, FLastWkCode, attendOf);
    using A = kv::dispatch::ReplyAction;
    // Taken over before the switch, because a zoom may come with any kind of action; an empty one
    // keeps the last value.
    if (!act.zoom.isEmpty())
        iZoomLevel = act.zoom;
    switch (act.kind) {
    case A::None:
        break;
    case A::MoveMap:
        m_page->moveMap(act.a, act.b, act.c);
        break;
    case A::Centre:
        // Both are references into the waiting panel's logic, so the new centre is in place there
        // before the distances are worked out again.
        sMapCenterX = act.a;
        sMapCenterY = act.b;
        proc_Ord_Distance();
        break;
    case A::Reset:
        cxButton1Click();
        cxButton2Click();
        break;
    case A::RiderClick: {
        // The rider grid may show its rows through a filter: focus the row the grid shows for it. The click
        // goes to the rider clicked on the map, whether or not the grid shows him (a rider short of cash
        // is on the map while the grid lists working riders only), never to the grid's current row.
        QModelIndex at = riderRows->index(riderRow, 0);
        // The walk goes from the view's model towards the source and prepends, so the list ends up
        // starting next to the source. mapFromSource has to be applied in that order: with a view
        // on P2 over P1 over the rows, the chain is P1, P2.
        QList<QAbstractProxyModel *> chain;
        for (auto *p = qobject_cast<QAbstractProxyModel *>(CTV_DVRY->model()); p;
             p = qobject_cast<QAbstractProxyModel *>(p->sourceModel()))
            chain.prepend(p);
        for (QAbstractProxyModel *p : chain)
            at = p->mapFromSource(at);
        // A row that a filter leaves out maps to an invalid index; the grid then keeps its focus.
        if (at.isValid())
            CTV_DVRY->setCurrentIndex(at);
        // riderRow is a row of the unfiltered model, not of the grid.
        if (m_panels)
            m_panels->riderClick(riderRow, false, 2);
        break;
    }
    case A::NotAtWork:
        func_ShowMsg(QStringLiteral("출근된 기사가 아닙니다."), QStringLiteral("I"));
        break;
    }
}

void TFRM_WORK_CONTROL2::proc_WorkChangeInfo()
{
    proc_WorkChangeCount();
    proc_GetWorkOrder();
    proc_ChangeAddTime();
}

void TFRM_WORK_CONTROL2::proc_WorkAddMenuList()
{
    // The map board has no rider menu to rebuild.
}

// The flag has no effect here, so the parameter is left unnamed.
void TFRM_WORK_CONTROL2::proc_OrderChangeMultiInfo(bool)
{
    // Only the order-driven board follows the batch's order list.
}
