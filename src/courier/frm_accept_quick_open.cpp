// Opening (new order, incoming call, modify), the store list and store choice, the order time and closing
// of the courier window.
#include "courier/courierwindowrules.h"
#include "courier/frm_accept_quick.h"
#include "courier/quicklook.h"
#include "intake/money/transferpanel.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakeservices.h"
#include "platform/platform.h"
#include "session/lists/favplaces.h"
#include "session/lists/storelists.h"
#include "session/money/moneyaccount.h"
#include "widgets/snapshot.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QThread>

namespace {

// Repaints the widget at once, lets queued events run, then blocks the GUI thread for 10 ms. Slots
// can therefore run in the middle of the caller, so its state flags must already be set when this
// is called.
void settle(QWidget *w)
{
    w->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(10);
}

} // namespace

// findText gives -1 for an hour or minute that is not in the list, and the box is then left
// without a selection.
void TFRM_ACCEPT_QUICK::setDefaultOrderTime(const QDateTime &now)
{
    const kv::courier::OrderTime t = kv::courier::defaultOrderTime(now);
    CDE_FROM0->setDate(t.date);
    cbWkFromHH->setCurrentIndex(cbWkFromHH->findText(t.hour));
    cbWkFromMM->setCurrentIndex(cbWkFromMM->findText(t.minute));
}

// Refills m_storeRows and stListModel together, one model row per entry in the same order.
// Filtering and picking use one row number for both, so neither may be sorted or changed alone.
void TFRM_ACCEPT_QUICK::proc_InitStGrid()
{
    // Stays -1 when no store is proposed, and the check further down then leaves the store fields
    // as they are.
    int preselect = -1;
    m_storeRows = kv::courier::buildCourierStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str(), &preselect);
    stListModel->removeRows(0, stListModel->rowCount());
    static const QStringList shopCaptions = {QString(),
                                             QStringLiteral("음식점"),
                                             QStringLiteral("편의점"),
                                             QStringLiteral("마트"),
                                             QStringLiteral("퀵"),
                                             QStringLiteral("콜밴"),
                                             QStringLiteral("화물")};
    for (const kv::intake::StoreRow &r : m_storeRows) {
        const int shop = r.shopType.toInt();
        // Types 1 to 6 get a caption and everything else shows its raw code: "4" becomes 퀵, while
        // "9" stays "9". Text that is no number converts to 0 and is shown as it came.
        const QString shopText = shop > 0 && shop < shopCaptions.size() ? shopCaptions[shop] : r.shopType;
        QList<QStandardItem *> cells;
        // The column order is fixed: resetCommon reads the code from column 0, the name from
        // column 1 and the order path from column 9.
        for (const QString &text :
             {r.code, r.name, r.kindText, shopText, r.tel, kv::session::formatAmount(qint64(r.money)), r.lngX, r.latY,
              r.statusText, r.orderPath, r.shopType}) {
            auto *item = new QStandardItem(text);
            item->setForeground(QBrush(r.normal ? Qt::black : Qt::red));
            item->setBackground(QBrush(Qt::white));
            cells.append(item);
        }
        stListModel->appendRow(cells);
    }
    // Only an empty store number is filled, so a store that is already set survives a rebuild of
    // the list.
    if (CTE_ST_NO->text().isEmpty() && preselect >= 0) {
        CTE_ST_NAME->setText(m_storeRows[preselect].name);
        CTE_ST_NO->setText(m_storeRows[preselect].code);
    }
    proc_St_Filter();
}

// Rows are hidden in the view instead of being removed from the model, which keeps row numbers
// equal to the indexes of m_storeRows. The footer is worked out from the same search text as the
// rows.
void TFRM_ACCEPT_QUICK::proc_St_Filter()
{
    for (int i = 0; i < m_storeRows.size(); ++i)
        CTV_STNOLIST->setRowHidden(i, !kv::intake::storeNameMatches(m_storeRows[i].name, CTE_ST_NAME_SEARCH->text()));
    lblStMoneySum->setText(kv::courier::storeMoneyFooter(m_storeRows, CTE_ST_NAME_SEARCH->text()));
}

// First half of both ways to open the window. With fromCall the caller's number, the order time,
// the now/reserve choice and the pay type are kept. It leaves GB_LOAD and GB_CAL_CHARGE false, and
// proc_Init or proc_Acc_init raises them again once the fields are filled.
void TFRM_ACCEPT_QUICK::resetCommon(bool fromCall)
{
    // A reading still due after an earlier lost save belongs to that save's caller and order: the window
    // opened again (by "접수" or by the next call) saves its own order.
    m_orderWatch = {};
    proc_Set_Status_Buttons(true);
    pnlInput->setEnabled(true);
    GB_LOAD = false;
    GB_CAL_CHARGE = false;
    // Runs after both flags are down, because events handled in here may reach this window's
    // slots.
    settle(this);
    cbOrdType->setCurrentIndex(0);
    CTE_ST_NAME_SEARCH->clear();
    // A new order starts without a status; any other opening keeps the status already set, which
    // proc_Rider_Search and currentForm read.
    GS_ST_CD = GI_GUBUN == 0 ? QString() : GS_ST_CD;
    GS_WK_CODE.clear();
    // The search box had to be cleared first, since the rebuild ends by filtering with its text.
    proc_InitStGrid();
    if (!fromCall) {
        radOrdDateNow->setVisible(true);
        radOrdDateReserv->setVisible(true);
        radOrdDateNow->setChecked(true);
        chkOrdDate->setChecked(false);
        chkOrdDate->setVisible(GI_GUBUN == 1);
        for (QWidget *w : std::initializer_list<QWidget *>{CDE_FROM0, cbWkFromHH, cbWkFromMM})
            w->setEnabled(false);
    }
    // Destination, customer and search fields.
    for (QLineEdit *e : {CTE_ADDR_NAME,   CTE_ADDR1,          CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X,
                         CTE_CU_MAP_Y,    CM_ADDR_DETAIL,     CTE_AREA1,         CTE_AREA2,         CTE_AREA7,
                         CTE_CU_ADDR_8,   CTE_CU_ADDR_9,      CTE_CU_ADDR_10,    CTE_CU_ADDR_11,    CTE_CU_ADDR_12,
                         CM_ETC,          CTE_CU_NO,          CTE_CU_NAME,       CTE_CU_MEMO,       CTE_USE_CNT,
                         CTE_APP_AUTH_DT, CTE_FIRST_ORD_DT,   CTE_APP_CNT,       CTE_VELTO_PAY,     CTE_DIS,
                         CTE_DVRY_NAME,   CTE_DVRY_TYPE_NAME, CTE_ADDR_WORD_S2}) {
        e->clear();
        e->setToolTip(QString());
    }
    cxLabel8->setToolTip(QString());
    if (!fromCall)
        CTE_CU_TEL->clear();
    // A single store is taken outright, even over a store number already set, whereas the
    // preselection in proc_InitStGrid fills only an empty one.
    if (stListModel->rowCount() == 1) {
        CTE_ST_NAME->setText(stListModel->item(0, 1)->text());
        CTE_ST_NO->setText(stListModel->item(0, 0)->text());
    }
    proc_Clear_Start_Addr();
    CGB_DVRY_CHARGE->setVisible(false);
    if (!fromCall)
        pnl_Cu_Old_Addr->setVisible(false);
    // Empties and refills the order-path list, so a path can be selected only after this call.
    proc_Set_Ord_Path(QString());
    if (!fromCall && CCB_O3->count() > 0)
        CCB_O3->setCurrentIndex(0);
    // The single store's own path replaces the first entry chosen above; a path missing from the
    // list leaves that choice alone.
    if (stListModel->rowCount() == 1) {
        const int path = CCB_O3->findData(stListModel->item(0, 9)->text());
        if (path >= 0)
            CCB_O3->setCurrentIndex(path);
    }
    GS_ADDR_SEARCH.clear();
    GS_ADDR_CLICK.clear();
    GS_DELIVERY_CHARGE.clear();
    GS_GOODS.clear();
    CLB_DIS->setText(QStringLiteral("0.000km"));
    // Changing one of the typed amounts recalculates the amount to collect. From 5000, 1000 and
    // 500 it passes through -1500 and -500 before it ends at 0.
    for (QSpinBox *s : {CCR_SRV_AMT, edtDisAmt, edtMileageAmt, CCR_AMOUNT, CSE_DEL_FEE})
        s->setValue(0);
    resetAmountRanges(); // after the values: 0 lies in every range, so nothing follows from a cut value
    edtDvryExtChg->setText(QStringLiteral("0"));
    CMM_DVRY_CHARGE->clear();
    CCB_DEL_CNT->setCurrentIndex(0);
    if (!fromCall)
        btnPayType2->setChecked(true);
    // currentForm sends these when no payer or pay type button is checked, so values kept from an
    // earlier order must not survive into this one.
    m_keptPayer.reset();
    m_keptPayType.reset();
    for (QPushButton *b : {btnPayType1, btnPayType2, btnPayType4})
        b->setEnabled(true);
    // The lists of the address page.
    kv::intake::fillAddrKeypads(kv::intake::placeListsOf(*this), fromCall);
    cuOrdModel->removeRows(0, cuOrdModel->rowCount());
    cuAddrModel->removeRows(0, cuAddrModel->rowCount());
    cxPageControl2->setCurrentIndex(0);
    CGB_ACC->setVisible(false);
    CGB_MOD->setVisible(false);
    edtCuTel->setVisible(false);
    if (!fromCall) {
        edtCuTel->clear();
        setDefaultOrderTime(kv::platform::clock().now());
    }
}

// Opens the window for a new order when GI_GUBUN is 0 and for an existing order otherwise. Both
// branches share the reset before them and the raising of the flags after them.
void TFRM_ACCEPT_QUICK::proc_Init()
{
    resetCommon(false);
    if (GI_GUBUN == 0) {
        CGB_ACC->setVisible(true);
        CTE_ORD_NO->clear();
        // A store number that is not 7 characters long is replaced by the first courier shop of
        // ST_LIST. Without such a shop it stays empty, and no places or goods are loaded.
        if (CTE_ST_NO->text().size() != 7) {
            CTE_ST_NO->clear();
            for (const TST_LIST &st : ST_LIST)
                if (kv::courier::isCourierShop(st.SHOP_TYPE.str())) {
                    CTE_ST_NO->setText(st.ST_CODE.str());
                    break;
                }
        }
        if (!CTE_ST_NO->text().isEmpty()) {
            loadStorePlaces(CTE_ST_NO->text());
            kv::proc_Goods2(CTE_ST_NO->text(), false);
        }
        proc_Set_Store_View();
        for (int t : {0})
            cxPageControl1->setTabVisible(t, true);
        for (int t : {4, 5, 6})
            cxPageControl1->setTabVisible(t, false);
        setPageTabWidth(130);
        CCB_O3->setEditable(false);
        // Raised just before the charge call; the call made from within proc_Set_Store_View still
        // ran with the flag down.
        GB_CAL_CHARGE = true;
        proc_Delivery_Charge();
        proc_Open_Addr_Pop();
        // The tag is 1 only while the code itself switches the page, which marks the change as not
        // made by the user.
        cxPageControl1Tag = 1;
        cxPageControl1->setCurrentIndex(0);
        cxPageControl1Tag = 0;
    } else {
        CGB_MOD->setVisible(true);
        cxPageControl1->setTabVisible(0, false);
        for (int t : {4, 5, 6})
            cxPageControl1->setTabVisible(t, true);
        setPageTabWidth(100);
        CTE_DVLY_SEARCH->setPlaceholderText(QStringLiteral("배송원명/\n단말기번호"));
        // Both are reset before the load, so an earlier order's result cannot be taken for this
        // one's. proc_Order_Update refuses to save while GB_ORDER_LOADED is false.
        GB_ORDER_LOADED = false;
        orderDetailFailed = false;
        proc_Load_Order_Detail(); // a failed load sets orderDetailFailed: the opener closes the window again
        // Whether riders are listed depends on the order status, so this follows the order load.
        proc_Rider_Search();
        proc_Load_Ord_Hist();
        cxPageControl1Tag = 1;
        cxPageControl1->setCurrentIndex(4);
        cxPageControl1Tag = 0;
        // An order of a store outside the user's own list is shown with its input panel disabled.
        const bool ownStore = gsl_StNo.indexOf(CTE_ST_NO->text()) >= 0;
        pnlInput->setEnabled(ownStore);
        if (!ownStore)
            showSharedOrder();
        // Past orders are read-only.
        CBT_10009->setEnabled(GI_ORD != 2);
        lockPastOrder();
    }
    // Events still queued from the opening are handled here while GB_LOAD is false.
    QCoreApplication::processEvents();
    CTE_ADDR_WORD_S2->clear();
    addrGrpAllModel->removeRows(0, addrGrpAllModel->rowCount());
    GB_CAL_CHARGE = true;
    GB_LOAD = true;
    // Comes last, when the opening has filled the fields, because hasUnsavedWork answers from
    // m_work.
    m_work.takeOpened();
}

// Opens the window for an incoming call: the reset keeps the caller's number, the customer is
// loaded once the store is set, and page 1 comes to the front instead of page 0.
void TFRM_ACCEPT_QUICK::proc_Acc_init()
{
    resetCommon(true);
    CTE_DVLY_SEARCH->clear();
    // A call's order shows its delivery group beside the fee instead of the delivery count.
    CCB_O8->setVisible(true);
    CCB_DEL_CNT->setVisible(false);
    CGB_ACC->setVisible(true);
    CTE_ORD_NO->clear();
    if (!CTE_ST_NO->text().isEmpty()) {
        loadStorePlaces(CTE_ST_NO->text());
        kv::proc_Goods2(CTE_ST_NO->text(), false);
    }
    proc_Set_Store_View();
    proc_Load_Customer();
    cxPageControl1->setTabVisible(0, true);
    for (int t : {4, 5, 6})
        cxPageControl1->setTabVisible(t, false);
    setPageTabWidth(130);
    cxPageControl1Tag = 1;
    cxPageControl1->setCurrentIndex(1);
    cxPageControl1Tag = 0;
    GB_CAL_CHARGE = true;
    proc_Delivery_Charge();
    lockPastOrder();
    GB_LOAD = true;
    m_work.takeOpened();
}

// Choices such as store, pay type and order time are not among these values, so changing only
// those leaves the snapshot the same.
QStringList TFRM_ACCEPT_QUICK::workSnapshot() const
{
    // The order's own fields: caller, both sides, remarks and the typed amounts.
    return kv::editorValues({CTE_CU_TEL, CM_ETC, edtStAddr1, edtStAddrName, edtStAddrDetail, edtStCuTel, edtStMemo,
                             CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL, edtEdCuTel, edtEdMemo, CCR_SRV_AMT, edtDisAmt,
                             edtMileageAmt});
}

bool TFRM_ACCEPT_QUICK::hasUnsavedWork() const
{
    return m_work.unsaved();
}

// The page closes only if m_work runs the callback. Paths that follow a finished save call
// proc_Close_Page directly.
void TFRM_ACCEPT_QUICK::closeAsked()
{
    m_work.closeAsked([this] { proc_Close_Page(); });
}

void TFRM_ACCEPT_QUICK::lockPastOrder()
{
    // A window opened from the past orders takes no status action; the next reset enables them again.
    if (GI_ORD == 2)
        proc_Set_Status_Buttons(false);
}

// The position of a store in gsl_StNo is used as its index in ST_LIST, so both lists must keep the
// same order. An empty or unknown store clears only the name.
void TFRM_ACCEPT_QUICK::proc_Set_Store_View()
{
    const int row = gsl_StNo.indexOf(CTE_ST_NO->text());
    if (CTE_ST_NO->text().isEmpty() || row < 0 || row >= ST_LIST.size()) {
        CTE_ST_NAME->clear();
        return;
    }
    setStoreViewFromRow(row);
}

// The row must be a valid index of ST_LIST; proc_Set_Store_View checks it, this method does not.
// The reference st is read again near the end, so nothing called in between may rebuild ST_LIST.
void TFRM_ACCEPT_QUICK::setStoreViewFromRow(int row)
{
    const TST_LIST &st = ST_LIST[row];
    CTE_ST_NAME->setText(st.ST_NAME);
    // findData gives -1 for an unknown code, and the current choice then stays, here and for the
    // service kind below.
    const int path = CCB_O3->findData(st.TEL_TYPE_CD.str());
    if (path >= 0)
        CCB_O3->setCurrentIndex(path);
    const int kind = cbOrdType->findData(kv::courier::serviceKindFor(st.SHOP_TYPE.str()));
    if (kind >= 0)
        cbOrdType->setCurrentIndex(kind);
    if (CCB_O3->currentIndex() < 0 && GI_GUBUN == 0 && CCB_O3->count() > 0)
        CCB_O3->setCurrentIndex(0);
    CTE_ST_MAX_X->setText(st.ST_LNG_X.str());
    CTE_ST_MAX_Y->setText(st.ST_LAT_Y.str());
    CTV_ADDR_GRPTag = row;
    addrGrpModel->removeRows(0, addrGrpModel->rowCount());
    addrWordModel->removeRows(0, addrWordModel->rowCount());
    CRB_DONG8->setChecked(st.CRB_DONG != 0);
    CRB_DONG->setChecked(st.CRB_DONG == 0);
    proc_Load_Dong_List();
    proc_Load_Addr_Word();
    // currentForm takes the store's app name from ST_LIST through this index, so it has to follow
    // each change of store.
    FI_DVRY_IDX = row;
    proc_Load_Dvry_Grp();
    showGroupBalances();
    sendCash->reset();
    btnPayType1->setText(st.WK_GOODS_PAY_TYPE.str() == QLatin1String("2") ? QStringLiteral("현금(P)")
                                                                          : QStringLiteral("현금"));
    proc_Delivery_Charge();
}

// The row counts in m_storeRows. Picking the store already shown does nothing, which spares the
// reloads and leaves the entered fields alone.
void TFRM_ACCEPT_QUICK::pickStoreRow(int row)
{
    if (row < 0 || row >= m_storeRows.size())
        return;
    const kv::intake::StoreRow &r = m_storeRows[row];
    if (r.code == CTE_ST_NO->text())
        return;
    // The destination entered so far is applied again for the new store.
    const TMSG_ADDR addr = kv::courier::placeOfSide(destinationSide());
    // The detail is held apart from the place and put back last, after the customer load and the
    // address call have run.
    const QString detail = CM_ADDR_DETAIL->text();
    CTE_ST_NO->setText(r.code);
    // Not final: proc_Set_Store_View may select the path again from the store's TEL_TYPE_CD.
    const int path = CCB_O3->findData(r.orderPath);
    if (path >= 0)
        CCB_O3->setCurrentIndex(path);
    loadStorePlaces(r.code);
    proc_Set_Store_View();
    proc_Load_Customer();
    proc_Set_Addr_Data(addr);
    CM_ADDR_DETAIL->setText(detail);
}

// Closes without asking about unsaved work; a close requested by the user goes through closeAsked.
void TFRM_ACCEPT_QUICK::proc_Close_Page()
{
    ApplicationEvents1Tag = 0;
    kv::intake::closeHostedPage(this, Tag, GI_ORD, QStringLiteral("TFRM_ACCEPT_QUICK"));
}

void TFRM_ACCEPT_QUICK::setPageTabWidth(int width)
{
    // The width is the whole tab: its one-pixel border is part of it.
    const int content = width - 2;
    // Equal minimum and maximum fix the width whatever the caption. For 130 the content is 128 and
    // the two border pixels make up the rest; 100 gives 98.
    cxPageControl1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: %1px; max-width: %1px; padding: 4px 0px; margin: 0px;"
                       " border: 1px solid #a0a0a0; background: #e8e8e8; }"
                       " QTabBar::tab:selected { background: #ffffff; }")
            .arg(content));
}
