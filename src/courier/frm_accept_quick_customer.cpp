// The courier window's caller and address sides: the customer lookup and save, the customer's past orders
// and recent addresses, the order's change history, the two side setters, swapping the sides, clearing the
// destination and the route map. The rules are the window-free ones of quickcustomer.h.
#include "courier/frm_accept_quick.h"
#include "courier/quickcustomer.h"
#include "courier/quicklook.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "intake/customer/customerlookup.h"
#include "intake/customer/orderhistory.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/page/phrases.h"
#include "platform/platform.h"
#include "session/lists/favplaces.h"

#include <QGuiApplication>
#include <QHeaderView>

#include <QKeyEvent>

using namespace kv::courier;

namespace {

// Gives the installed server calls, or null when none are installed. The log line is written here,
// so a caller just tests the pointer and leaves its fields and lists as they are.
kv::intake::IntakeCalls *calls()
{
    kv::intake::IntakeCalls *c = kv::intake::intakeCalls();
    if (!c)
        proc_WriteLog(QStringLiteral("TFRM_ACCEPT_QUICK: the server calls are not installed"));
    return c;
}

// Adds one row with an item per value. The model takes ownership of the items, so nothing is
// deleted here, and a list longer than the column count widens the model.
void fillRow(QStandardItemModel *model, const QStringList &values)
{
    QList<QStandardItem *> items;
    for (const QString &v : values)
        items << new QStandardItem(v);
    model->appendRow(items);
}

// Shows each cell of a grid row by its caption; the cell keeps the code as its value.
void showCaptions(QStandardItemModel *model, int row, QString (*shown)(int, const QString &))
{
    for (int c = 0; c < model->columnCount(); ++c) {
        QStandardItem *item = model->item(row, c);
        // A row filled from a short list has no item in its last columns; those cells are passed
        // over.
        if (!item)
            continue;
        const QString value = item->text();
        // setText overwrites the only copy of the code, so it is kept under Qt::UserRole;
        // openPastOrderAt reads the status back from there. Run this once per row: a second pass
        // would store the caption as if it were the code.
        item->setData(value, Qt::UserRole);
        item->setText(shown(c, value));
    }
}

// Hands the events of the side fields and labels to the window.
class SideEvents final : public QObject
{
public:
    // The window is also the QObject parent, so the filter is deleted along with it and needs no
    // other owner.
    explicit SideEvents(TFRM_ACCEPT_QUICK *w) : QObject(w), m_w(w) {}
    bool eventFilter(QObject *watched, QEvent *event) override { return m_w->sideEvent(watched, event); }

private:
    TFRM_ACCEPT_QUICK *m_w;
};

// Whether the intake host currently shows this window's page.
bool hostShows(int page)
{
    // Without an intake host the answer is no, so a caller that wants to move the focus leaves it
    // alone.
    return FRM_ACP && FRM_ACP->cxPageControl1->currentIndex() == page;
}

} // namespace

// Takes a snapshot of the start fields, so that the side rules work on a plain value instead of on
// widgets. It pairs with setStartSide, and both must cover the same fields as the destination
// pair: a field missing from one of the four would be lost or left behind when a place is applied
// or the sides are swapped.
QuickSide TFRM_ACCEPT_QUICK::startSide() const
{
    QuickSide s;
    s.name = edtStAddrName->text();
    s.addr1 = edtStAddr1->text();
    // The tooltip of the address field is part of the side's data. Leaving it out would let the
    // old hint stay on a new address.
    s.addr1Hint = edtStAddr1->toolTip();
    s.x = CTE_ST_MAX_X->text();
    s.y = CTE_ST_MAX_Y->text();
    s.addrNew = edtStAddrNameNew->text();
    s.addrOld = edtStAddrNameOld->text();
    s.area1 = edtStArea1->text();
    s.area2 = edtStArea2->text();
    s.addr8 = edtStAddr8->text();
    s.addr9 = edtStAddr9->text();
    s.addr10 = edtStAddr10->text();
    s.addr11 = edtStAddr11->text();
    s.addr12 = edtStAddr12->text();
    // This value sits in edtStAddr7, although the record calls it area7 and the destination keeps
    // it in CTE_AREA7.
    s.area7 = edtStAddr7->text();
    s.detail = edtStAddrDetail->text();
    s.tel = edtStCuTel->text();
    s.memo = edtStMemo->text();
    return s;
}

// Overwrites every field of the side, blanks included. Callers therefore begin with startSide(),
// change that copy and hand it back; a freshly made QuickSide would wipe whatever it does not
// name.
void TFRM_ACCEPT_QUICK::setStartSide(const QuickSide &s)
{
    edtStAddrName->setText(s.name);
    edtStAddr1->setText(s.addr1);
    edtStAddr1->setToolTip(s.addr1Hint);
    CTE_ST_MAX_X->setText(s.x);
    CTE_ST_MAX_Y->setText(s.y);
    edtStAddrNameNew->setText(s.addrNew);
    edtStAddrNameOld->setText(s.addrOld);
    edtStArea1->setText(s.area1);
    edtStArea2->setText(s.area2);
    edtStAddr8->setText(s.addr8);
    edtStAddr9->setText(s.addr9);
    edtStAddr10->setText(s.addr10);
    edtStAddr11->setText(s.addr11);
    edtStAddr12->setText(s.addr12);
    edtStAddr7->setText(s.area7);
    edtStAddrDetail->setText(s.detail);
    edtStCuTel->setText(s.tel);
    edtStMemo->setText(s.memo);
}

// The destination's counterpart of startSide(), with the same record fields read from the
// destination's widgets. The sides can be exchanged only because both readers fill the record
// alike.
QuickSide TFRM_ACCEPT_QUICK::destinationSide() const
{
    QuickSide s;
    s.name = CTE_ADDR_NAME->text();
    s.addr1 = CTE_ADDR1->text();
    s.addr1Hint = CTE_ADDR1->toolTip();
    s.x = CTE_CU_MAP_X->text();
    s.y = CTE_CU_MAP_Y->text();
    s.addrNew = CTE_ADDR_NAME_NEW->text();
    s.addrOld = CTE_ADDR_NAME_OLD->text();
    s.area1 = CTE_AREA1->text();
    s.area2 = CTE_AREA2->text();
    s.addr8 = CTE_CU_ADDR_8->text();
    s.addr9 = CTE_CU_ADDR_9->text();
    s.addr10 = CTE_CU_ADDR_10->text();
    s.addr11 = CTE_CU_ADDR_11->text();
    s.addr12 = CTE_CU_ADDR_12->text();
    s.area7 = CTE_AREA7->text();
    s.detail = CM_ADDR_DETAIL->text();
    s.tel = edtEdCuTel->text();
    s.memo = edtEdMemo->text();
    return s;
}

// Writes the whole destination back, so the value passed in should come from destinationSide(), as
// it does in each caller here.
void TFRM_ACCEPT_QUICK::setDestinationSide(const QuickSide &s)
{
    CTE_ADDR_NAME->setText(s.name);
    CTE_ADDR1->setText(s.addr1);
    CTE_ADDR1->setToolTip(s.addr1Hint);
    CTE_CU_MAP_X->setText(s.x);
    CTE_CU_MAP_Y->setText(s.y);
    CTE_ADDR_NAME_NEW->setText(s.addrNew);
    CTE_ADDR_NAME_OLD->setText(s.addrOld);
    CTE_AREA1->setText(s.area1);
    CTE_AREA2->setText(s.area2);
    CTE_CU_ADDR_8->setText(s.addr8);
    CTE_CU_ADDR_9->setText(s.addr9);
    CTE_CU_ADDR_10->setText(s.addr10);
    CTE_CU_ADDR_11->setText(s.addr11);
    CTE_CU_ADDR_12->setText(s.addr12);
    CTE_AREA7->setText(s.area7);
    CM_ADDR_DETAIL->setText(s.detail);
    edtEdCuTel->setText(s.tel);
    edtEdMemo->setText(s.memo);
}

void TFRM_ACCEPT_QUICK::focusSideDetail(QLineEdit *detail)
{
    if (!isVisible())
        return;
    // The focus moves only while the host shows the page this window belongs to: page Tag when
    // GI_GUBUN is 0, page 11 otherwise. Without the test, an address arriving late would pull the
    // cursor away from another page.
    if (!hostShows(GI_GUBUN == 0 ? Tag : 11))
        return;
    // The cursor goes behind the existing text, so typing adds to the detail: a text of 12
    // characters gives position 12.
    detail->setCursorPosition(int(detail->text().size()));
    detail->setFocus();
}

// Puts a picked place into the start side by read, change and write back, so fields that
// applyPlace leaves alone keep their text. The charge routine is given no side as an argument,
// hence the fields are written before it is called. With the address popup in use the focus is not
// moved here.
void TFRM_ACCEPT_QUICK::proc_SetStAddrDate(const TMSG_ADDR &addr)
{
    QuickSide s = startSide();
    applyPlace(s, addr);
    setStartSide(s);
    proc_Delivery_Charge();
    if (!popupInUse())
        focusSideDetail(edtStAddrDetail);
}

// Does for the destination what proc_SetStAddrDate does for the start. The address popup also
// delivers its choice through this method and puts the focus into the detail itself when it
// closes, which is why the focus is left alone while the popup is in use.
void TFRM_ACCEPT_QUICK::proc_Set_Addr_Data(const TMSG_ADDR &addr)
{
    QuickSide s = destinationSide();
    applyPlace(s, addr);
    setDestinationSide(s);
    proc_Delivery_Charge();
    if (!popupInUse())
        focusSideDetail(CM_ADDR_DETAIL);
}

void TFRM_ACCEPT_QUICK::clearCustomerCard()
{
    for (QLineEdit *e : {CTE_CU_NO, CTE_CU_NAME, CTE_CU_MEMO, CTE_USE_CNT, CTE_APP_AUTH_DT, CTE_FIRST_ORD_DT,
                         CTE_APP_CNT, CTE_VELTO_PAY})
        e->clear();
    // The code "0" is the entry for an unknown value that connectCustomerHandlers puts into both
    // boxes, so the boxes must have been filled before a card is cleared.
    CCB_GENDER->setCurrentIndex(CCB_GENDER->findData(QStringLiteral("0")));
    CCB_AGE->setCurrentIndex(CCB_AGE->findData(QStringLiteral("0")));
    CRB_CUST->setChecked(false);
    CRB_CUST->setText(QStringLiteral("비회원"));
    cxLabel18->setVisible(false);
    cxImageComboBox1->setVisible(false);
    // The caller's past orders and recent places go with the card: listed under another number, a click would
    // open that caller's order or take that caller's place.
    cuOrdModel->removeRows(0, cuOrdModel->rowCount());
    cuAddrModel->removeRows(0, cuAddrModel->rowCount());
    // An empty m_cardPhone means that no caller's card is shown. The handler on CTE_CU_TEL tests
    // for this, so further typing does not clear the card again. The typed number itself is not
    // touched.
    m_cardPhone.clear();
}

// Looks up the caller by store and phone, fills the card, then the past orders, then the recent
// places. An answer without a record still goes on to the lists, since only the card depends on
// the record.
void TFRM_ACCEPT_QUICK::proc_Load_Customer()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return;
    const QuickLookup r = lookupQuickCustomer(*c, CTE_ST_NO->text(), CTE_CU_TEL->text(), m_cardPhone);
    if (!r.sent)
        return;
    // This stands before the test for an answer: when the lookup asks for the old card to go, it
    // goes even if the server did not reply.
    if (r.clearCard)
        clearCustomerCard();
    if (!r.answered)
        return;
    if (r.record) {
        const kv::intake::CustomerRecord &k = *r.record;
        CTE_CU_NO->setText(k.CU_NO);
        // A code that the box does not list gives index -1, which leaves the box without a
        // selection.
        CCB_GENDER->setCurrentIndex(CCB_GENDER->findData(k.GENDER));
        CCB_AGE->setCurrentIndex(CCB_AGE->findData(k.AGE));
        CTE_CU_NAME->setText(k.NAME);
        CTE_USE_CNT->setText(k.USE_CNT);
        CRB_CUST->setChecked(k.appMember);
        CRB_CUST->setText(k.appMember ? QStringLiteral("회원") : QStringLiteral("비회원"));
        cxLabel18->setVisible(k.appMember);
        cxImageComboBox1->setVisible(k.appMember);
        CTE_APP_AUTH_DT->setText(k.APP_AUTH_DT);
        CTE_FIRST_ORD_DT->setText(k.FIRST_ORD_DT);
        CTE_VELTO_PAY->setText(k.VELTO_PAY);
        cxImageComboBox1->setCurrentIndex(cxImageComboBox1->findData(k.membership));
        CTE_CU_MEMO->setText(k.CU_MEMO);
        CTE_APP_CNT->setText(k.APP_CNT);
        // Ties the card to the number it was read for. From here on, typing a different number
        // clears it.
        m_cardPhone = quickLookupPhone(CTE_CU_TEL->text());
    }
    showPastOrders(r.orders);
    // Reads the customer number from CTE_CU_NO, so it has to come after the card is filled.
    proc_Load_Cu_Addr();
    cxPageControl2->setCurrentIndex(2);
    if (GI_GUBUN == 0) {
        // With no recent place to offer, the address popup is opened instead; otherwise the page
        // with the recent places comes to the front.
        if (cuAddrModel->rowCount() == 0) {
            proc_Open_Addr_Pop();
        } else {
            // The tag is 1 just while the code itself turns the page and returns to 0 right after.
            // Each page turn of cxPageControl1 in these methods is bracketed this way; keep the
            // pair together when adding another.
            cxPageControl1Tag = 1;
            cxPageControl1->setCurrentIndex(2);
            cxPageControl1Tag = 0;
        }
    }
}

// Replaces the list of past orders. The clock and the business day are read once, so all rows are
// judged against the same moment. The back colour is worked out from the raw values in the list,
// not from the cells, which already show captions by then.
void TFRM_ACCEPT_QUICK::showPastOrders(const QList<QStringList> &orders)
{
    cuOrdModel->removeRows(0, cuOrdModel->rowCount());
    const QDateTime now = kv::platform::clock().now();
    const QString bizToday = func_BizDateStr(QStringLiteral("yyyy-mm-dd"));
    for (const QStringList &o : orders) {
        fillRow(cuOrdModel, o);
        const int row = cuOrdModel->rowCount() - 1;
        showCaptions(cuOrdModel, row, &kv::intake::pastOrderCellText);
        // The orders of the business day stand out; a selected row keeps the grid's colours.
        const QBrush back(kv::courier::pastOrderBack(o, now, bizToday));
        for (int c = 0; c < cuOrdModel->columnCount(); ++c)
            cuOrdModel->setData(cuOrdModel->index(row, c), back, Qt::BackgroundRole);
    }
}

// Reads the past orders again without clearing or refilling the card; only the use count is
// updated. The result is true when the list was refreshed or there was nothing to ask, and false
// when the calls are not installed or a request was sent and not answered.
bool TFRM_ACCEPT_QUICK::rereadPastOrders()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return false;
    const QuickLookup r = lookupQuickCustomer(*c, CTE_ST_NO->text(), CTE_CU_TEL->text(), m_cardPhone);
    if (!r.answered)
        return !r.sent; // no phone: there is nothing to read
    showPastOrders(r.orders);
    if (r.record)
        CTE_USE_CNT->setText(r.record->USE_CNT);
    cxPageControl1Tag = 1;
    // The page is found through the grid's parent, not by number, so moving the tabs does not
    // break it. The grid must stay a direct child of its page.
    cxPageControl1->setCurrentWidget(CTV_CU_ORD->parentWidget());
    cxPageControl1Tag = 0;
    return true;
}

// The history page is shown even if the read fails; it then still holds the rows from before.
void TFRM_ACCEPT_QUICK::rereadOrderHistory()
{
    proc_Load_Ord_Hist();
    cxPageControl1Tag = 1;
    cxPageControl1->setCurrentWidget(CTV_ORD_HIST->parentWidget());
    cxPageControl1Tag = 0;
}

void TFRM_ACCEPT_QUICK::proc_Load_Cu_Addr()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return;
    const int store = CTV_ADDR_GRPTag;
    // The store chosen in the place groups wins if its index lies inside ST_LIST; otherwise the
    // window's store number is used. With 3 stores, indexes 0 to 2 are taken from the list, while
    // -1 or 3 falls back to CTE_ST_NO.
    const QString stCode = store >= 0 && store < ST_LIST.size() ? ST_LIST[store].ST_CODE.str() : CTE_ST_NO->text();
    const auto rows = loadAddressHistory(*c, stCode, CTE_CU_NO->text());
    // A failed read leaves before the old rows are removed, so the list stays as it was.
    if (!rows)
        return;
    cuAddrModel->removeRows(0, cuAddrModel->rowCount());
    for (const QStringList &r : *rows)
        fillRow(cuAddrModel, r);
    // The newest answer's first row fills the destination only while that side has no map
    // position, so a place already chosen is not overwritten. The model was emptied just above, so
    // a row in it proves that the answer has a first element.
    if (cuAddrModel->rowCount() > 0 && CTE_CU_MAP_X->text().isEmpty()) {
        QuickSide d = destinationSide();
        takeHistoryRow(d, rows->first());
        setDestinationSide(d);
        focusSideDetail(CM_ADDR_DETAIL);
    }
    if (cuAddrModel->rowCount() > 0 && GI_GUBUN == 0) {
        // The label's corner is converted to window coordinates because the panel is placed
        // relative to the window. raise() then keeps sibling widgets from covering it.
        pnl_Cu_Old_Addr->move(cxLabel10->mapTo(this, QPoint(0, 0)));
        pnl_Cu_Old_Addr->setVisible(!edtCuTel->isVisible());
        pnl_Cu_Old_Addr->raise();
    }
    proc_Delivery_Charge();
}

// Applies a recent place the user clicked. The click handler passes -1 for an invalid index, and
// the range test turns that away. Unlike the automatic fill in proc_Load_Cu_Addr, it replaces a
// destination that is already set.
void TFRM_ACCEPT_QUICK::takeHistoryRowAt(int row)
{
    if (row < 0 || row >= cuAddrModel->rowCount())
        return;
    QStringList values;
    // Only the first column is visible; the hidden ones carry the rest of the row that
    // takeHistoryRow expects, so all of them are read.
    for (int c = 0; c < kHistoryColumns; ++c)
        values << cuAddrModel->index(row, c).data().toString();
    QuickSide d = destinationSide();
    takeHistoryRow(d, values);
    setDestinationSide(d);
    proc_Delivery_Charge();
    pnl_Cu_Old_Addr->setVisible(false);
    if (isVisible()) {
        CM_ADDR_DETAIL->setCursorPosition(int(CM_ADDR_DETAIL->text().size()));
        CM_ADDR_DETAIL->setFocus();
    }
}

// Sends the typed name and memo under the current store and phone. The reread is handed over as a
// callback whose result tells whether the server's record could be read back.
void TFRM_ACCEPT_QUICK::proc_Save_Customer()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return;
    // The order number stays: the modify window's later save reads it.
    kv::intake::saveCustomer(
        *c, {CTE_ST_NO->text(), CTE_CU_TEL->text(), USER_INFO.ID, CTE_CU_NAME->text(), CTE_CU_MEMO->text()},
        m_customerGate, [this] { return rereadCustomerRecord(); });
}

void TFRM_ACCEPT_QUICK::loadStorePlaces(const QString &stCode)
{
    // A failed read is told; the store's row, and so the place lists, keep what they held.
    if (kv::readStorePlaces(stCode, false) != kv::PlacesRead::Failed)
        return;
    if (kv::intake::IntakeCalls *c = calls())
        kv::tellPlacesNotRead(*c);
}

// Refreshes only the number, name, memo and use count after a save; the past orders, the places
// and the rest of the card stay. An answer without a record still counts as success, while no
// answer or a failed one does not.
bool TFRM_ACCEPT_QUICK::rereadCustomerRecord()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return false;
    const QuickLookup r = lookupQuickCustomer(*c, CTE_ST_NO->text(), CTE_CU_TEL->text(), m_cardPhone);
    if (!r.answered || r.failed)
        return false;
    // The record as the server holds it; without one the server has none, and what was typed stays.
    if (r.record) {
        CTE_CU_NO->setText(r.record->CU_NO);
        CTE_CU_NAME->setText(r.record->NAME);
        CTE_CU_MEMO->setText(r.record->CU_MEMO);
        CTE_USE_CNT->setText(r.record->USE_CNT);
        // The card now belongs to this number, also when it was typed in without a lookup before,
        // so changing the number later clears it.
        m_cardPhone = quickLookupPhone(CTE_CU_TEL->text());
    }
    return true;
}

void TFRM_ACCEPT_QUICK::proc_Load_Ord_Hist()
{
    kv::intake::IntakeCalls *c = calls();
    if (!c)
        return;
    // An order whose detail could not be read had its one box: a failed history read beside it is only logged.
    const auto rows = loadOrderHistory(*c, CTE_ORD_NO->text(), USER_INFO.ID, CTE_ORD_NO->toolTip(), !orderDetailFailed);
    // On a failed read the rows already listed stay.
    if (!rows)
        return;
    ordHistModel->removeRows(0, ordHistModel->rowCount());
    for (const QStringList &r : *rows) {
        fillRow(ordHistModel, r);
        showCaptions(ordHistModel, ordHistModel->rowCount() - 1, &kv::intake::historyCellText);
    }
    // Column 5 is the hidden time of change, sorted to put the latest on top. The model compares
    // the cell texts, so the order depends on what historyCellText leaves in that column.
    ordHistModel->sort(5, Qt::DescendingOrder);
}

void TFRM_ACCEPT_QUICK::swapStartAndDestination()
{
    // Both sides are read before either is written. Writing the start first and reading afterwards
    // would put the same address on both sides.
    QuickSide s = startSide(), d = destinationSide();
    swapSides(s, d);
    setStartSide(s);
    setDestinationSide(d);
}

// What goes and what stays is decided by clearDestination on the snapshot. The distance is not
// part of a side, so its value and its label are reset separately.
void TFRM_ACCEPT_QUICK::clearDestinationSide()
{
    QuickSide d = destinationSide();
    clearDestination(d);
    setDestinationSide(d);
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(QStringLiteral("0.000km"));
}

void TFRM_ACCEPT_QUICK::showRouteMap()
{
    QString message;
    const QUrl url = routeMapUrl(gs_UrlAddrMap, startSide(), destinationSide(), &message);
    // A message means the route cannot be shown; the user is told and the pages stay where they
    // are. An empty address without a message is a different case: the map page is turned to, but
    // nothing is loaded and only the log tells why.
    if (!message.isEmpty()) {
        func_ShowMsg(message, QStringLiteral("I"));
        return;
    }
    cxPageControl1Tag = 1;
    cxPageControl1->setCurrentIndex(3);
    cxPageControl1Tag = 0;
    cxPageControl2->setCurrentIndex(0);
    if (url.isEmpty()) {
        proc_WriteLog(QStringLiteral("CBT_MAPClick: the route-map page address is not a web address"));
        return;
    }
    // Kept in encoded form, so a space or Korean text in the address is stored as percent codes.
    lastRouteMapUrl = url.toString(QUrl::FullyEncoded);
    kv::callService(kv::intake::mapPageHook(), "intake.mapPage", CRM_MAP, url);
}

// Opens the double-clicked order, unless Ctrl is held or the index is out of range. The present
// time and business day are read at the click, not taken from when the list was filled.
void TFRM_ACCEPT_QUICK::openPastOrderAt(int row)
{
    if (row < 0 || row >= cuOrdModel->rowCount() || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        return;
    QStringList values;
    // The status cell displays a caption, so its code is taken from Qt::UserRole, where
    // showCaptions put it. The other cells are passed on as they are displayed, hidden columns
    // included.
    for (int c = 0; c < cuOrdModel->columnCount(); ++c)
        values
            << cuOrdModel->index(row, c).data(c == kv::intake::PO_STATUS ? Qt::UserRole : Qt::DisplayRole).toString();
    // Every courier window, the modify window too, opens it through the main window's modify routines.
    kv::intake::openPastOrder(
        quickPastOrderToOpen(values, kv::platform::clock().now(), func_BizDateStr(QStringLiteral("yyyy-mm-dd"))));
}

// Prepares the boxes and grids and connects the signals. Run it once per window: the boxes are
// cleared first, but a second run would connect each handler again and install another event
// filter.
void TFRM_ACCEPT_QUICK::connectCustomerHandlers()
{
    CCB_GENDER->clear();
    CCB_GENDER->addItem(QStringLiteral("알수없음"), QStringLiteral("0"));
    CCB_GENDER->addItem(QStringLiteral("남성"), QStringLiteral("M"));
    CCB_GENDER->addItem(QStringLiteral("여성"), QStringLiteral("F"));
    CCB_AGE->clear();
    CCB_AGE->addItem(QStringLiteral("알수없음"), QStringLiteral("0"));
    for (int i = 1; i <= 7; ++i)
        CCB_AGE->addItem(QStringLiteral("%10대").arg(i), QString::number(i));
    CCB_AGE->addItem(QStringLiteral("80대이상"), QStringLiteral("8"));
    cxImageComboBox1->clear();
    cxImageComboBox1->addItem(QStringLiteral("내고객"), QStringLiteral("1"));
    cxImageComboBox1->addItem(QStringLiteral("타고객"), QStringLiteral("2"));
    // These only display what the lookup found. Disabling them stops the user, not the code that
    // sets them.
    for (QWidget *w : std::initializer_list<QWidget *>{CCB_GENDER, CCB_AGE, CRB_CUST})
        w->setEnabled(false);
    cuOrdModel->setColumnCount(kv::intake::PO_COUNT);
    cuOrdModel->setHorizontalHeaderLabels({QString(), QStringLiteral("접수\r\n시간"), QStringLiteral("상태"),
                                           QStringLiteral("발주경로"), QStringLiteral("도착지"),
                                           QStringLiteral("결제금액"), QStringLiteral("배송원명"),
                                           QStringLiteral("배송원연락처")});
    // The columns from PO_TIME2 on are hidden but still filled, because opening an order needs
    // their values.
    for (int c = kv::intake::PO_TIME2; c < kv::intake::PO_COUNT; ++c)
        CTV_CU_ORD->setColumnHidden(c, true);
    CTV_CU_ORD->verticalHeader()->setDefaultSectionSize(40); // the taking time in two lines
    CTV_CU_ORD->setColumnHidden(kv::intake::PO_ORD_NO_HIDDEN, true);
    cuAddrModel->setColumnCount(kHistoryColumns);
    cuAddrModel->setHorizontalHeaderLabels({QStringLiteral("주소")});
    for (int c = 1; c < kHistoryColumns; ++c)
        CTV_CU_ADDR->setColumnHidden(c, true);
    ordHistModel->setColumnCount(7);
    ordHistModel->setHorizontalHeaderLabels({QStringLiteral("일시"), QStringLiteral("상태"), QStringLiteral("사용자ID"),
                                             QStringLiteral("사용자구분"), QStringLiteral("수정내역"),
                                             QStringLiteral("변경일시"), QStringLiteral("연락처")});
    CTV_ORD_HIST->setColumnHidden(5, true);

    connect(CBT_CU_TEL, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Load_Customer);
    for (QLineEdit *e : {CTE_CU_TEL, edtCuTel}) {
        connect(e, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Load_Customer);
        connect(e, &QLineEdit::editingFinished, this,
                [this] { CTE_CU_TEL->setText(func_FormatTelNo(CTE_CU_TEL->text(), 0)); });
    }
    // Another number is another caller: the card of the one looked up goes at once, so that a save before
    // the next lookup cannot write that caller's name and memo under the new number.
    connect(CTE_CU_TEL, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing but not for setText, so formatting the number does not reach
        // this point. Both numbers are compared in their lookup form, not as the raw text of the
        // field.
        if (!m_cardPhone.isEmpty() && quickLookupPhone(CTE_CU_TEL->text()) != m_cardPhone)
            clearCustomerCard();
    });
    // The pointer is captured by value because the loop variable is gone by the time the signal
    // arrives.
    for (QLineEdit *e : {edtStCuTel, edtEdCuTel})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(func_FormatTelNo(e->text(), 0)); });
    connect(cxButton19, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_Save_Customer);
    connect(CTV_CU_ADDR, &QTableView::clicked, this,
            [this](const QModelIndex &i) { takeHistoryRowAt(i.isValid() ? i.row() : -1); });
    connect(CTV_CU_ORD, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { openPastOrderAt(i.isValid() ? i.row() : -1); });
    connect(btnStartEndAddrChg, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::swapStartAndDestination);
    for (QPushButton *b : {CBT_MAP, btnStMap})
        connect(b, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::showRouteMap);
    connect(CM_ADDR_DETAIL, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_Delivery_Charge);
    connect(CM_ADDR_DETAIL, &QLineEdit::editingFinished, this, &TFRM_ACCEPT_QUICK::proc_Delivery_Charge);
    buildPhraseMenu();
    // One filter serves all seven widgets; sideEvent tells them apart by the watched pointer. A
    // widget added to sideEvent must be added to this list too.
    auto *events = new SideEvents(this);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel8, edtStAddrDetail, CM_ADDR_DETAIL, CTE_ADDR1,
                                                       CTE_ADDR_NAME, edtStAddr1, edtStAddrName})
        w->installEventFilter(events);
}

void TFRM_ACCEPT_QUICK::usePhrase(const QString &phrase)
{
    pnlUserMsg->setVisible(false);
    // The phrase goes in front of the notes already typed, and the cursor is put at the end so
    // that typing continues behind them.
    CM_ETC->setText(kv::intake::prependPhrase(CM_ETC->text(), phrase));
    CM_ETC->setCursorPosition(int(CM_ETC->text().size()));
    if (isVisible())
        CM_ETC->setFocus();
}

void TFRM_ACCEPT_QUICK::buildPhraseMenu()
{
    PPM_USER_MSG->clear();
    for (const QString &p : kv::intake::fixedPhrases())
        PPM_USER_MSG->addAction(p);
    PPM_USER_MSG->addSeparator();
    QAction *own = PPM_USER_MSG->addAction(QStringLiteral("사용자설정"));
    // The number 4 marks the one item that opens the panel. An action without data reads as 0 and
    // counts as a phrase, so no phrase added to this menu may carry 4.
    own->setData(4);
    // Every item but "사용자설정" (the user's own phrases too, added when the menu opens) goes in front of
    // the notes.
    connect(PPM_USER_MSG, &QMenu::triggered, this, [this](QAction *a) {
        if (a->data().toInt() != 4) {
            usePhrase(a->text());
            return;
        }
        showUserPhrasePanel();
        pnlUserMsg->move(CBT_FAV->mapTo(this, QPoint(0, 0)));
        if (isVisible())
            CTE_USER_MSG[0]->setFocus();
    });
}

// Handles the filtered events before the widgets do. Only the double click on cxLabel8, which
// clears the destination, is consumed; the rest return false, so the fields still get their focus
// and cursor.
bool TFRM_ACCEPT_QUICK::sideEvent(QObject *watched, QEvent *event)
{
    if (watched == cxLabel8 && event->type() == QEvent::MouseButtonDblClick) {
        clearDestinationSide();
        return true;
    }
    // Remembers which detail field had the focus last, 1 for the start and 2 for the destination.
    // Nothing resets it here when the focus leaves, so the value outlasts a click elsewhere.
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtStAddrDetail)
            FI_DETAIL_TYPE = 1;
        else if (watched == CM_ADDR_DETAIL)
            FI_DETAIL_TYPE = 2;
    }
    // A press in a name or address field of either side opens the address tools. The second press
    // of a double click arrives as another event type, so it does not open them again.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == CTE_ADDR1 || watched == CTE_ADDR_NAME || watched == edtStAddr1 || watched == edtStAddrName)) {
        proc_Open_Addr_Pop();
    }
    return false;
}
