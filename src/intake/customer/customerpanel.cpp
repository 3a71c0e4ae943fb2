// The intake page's customer: the phone edit, the lookup, the record fields, past orders, goods history
// and the customer save. The requests and the reading of their replies are in customerlookup.cpp.
#include "intake/customer/customerpanel.h"
#include "intake/customer/customerlookup.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// Keeps the page's customer fields in step with the phone number. A lookup turns the reply into
// record fields and table rows, and the double-clicks and the save work from what those controls
// hold. bindCustomerArea creates the table models and connects the handlers, so it has to run
// after the controls are built and before the first lookup. m_lookedUpPhone ties the shown record
// to its number: a lookup sets it, and typing or looking up another number clears it together with
// the record. The two reread methods repeat the request but refresh only part of the page.
QStandardItemModel *ensureModel(QTableView *view, const QStringList &headers)
{
    auto *m = qobject_cast<QStandardItemModel *>(view->model());
    if (!m) {
        m = new QStandardItemModel(0, int(headers.size()), view);
        view->setModel(m);
    }
    m->setHorizontalHeaderLabels(headers);
    return m;
}

// A row whose cells show shown(column, value); each cell keeps its value, which rowValues reads back.
void appendRow(QStandardItemModel *m, const QStringList &values, QString (*shown)(int, const QString &) = nullptr)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < values.size(); ++c) {
        const QString &v = values.at(c);
        auto *it = new QStandardItem(shown ? shown(c, v) : v);
        it->setData(v, Qt::UserRole);
        it->setEditable(false);
        items << it;
    }
    // The model takes ownership of the items, so nothing here deletes them.
    m->appendRow(items);
}

// Gives one string for each model column, so a position in the result is a column number. A cell
// without an item gives an empty string, and an item without a stored value gives its displayed
// text.
QStringList rowValues(const QStandardItemModel *m, int row)
{
    QStringList v;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QStandardItem *it = m->item(row, c);
        const QVariant value = it ? it->data(Qt::UserRole) : QVariant();
        v << (value.isValid() ? value.toString() : it ? it->text() : QString());
    }
    return v;
}

// The order of these 17 captions is the column order of both past-order tables, so it has to agree
// with the PO_ constants that address the columns. The list is built on the first call and shared
// afterwards.
const QStringList &pastOrderHeaders()
{
    static const QStringList h{QStringLiteral("오더번호"),  QStringLiteral("접수\r\n시간"),
                               QStringLiteral("상태"),      QStringLiteral("발주경로"),
                               QStringLiteral("도착지"),    QStringLiteral("결제금액"),
                               QStringLiteral("배송원명"),  QStringLiteral("배송원연락처"),
                               QStringLiteral("접수시간2"), QStringLiteral("도착주소3"),
                               QStringLiteral("입력주소"),  QStringLiteral("좌표Y"),
                               QStringLiteral("좌표X"),     QStringLiteral("구주소"),
                               QStringLiteral("신주소"),    QString(),
                               QStringLiteral("서비스")};
    return h;
}

// Hidden columns stay in the model, so rowValues still returns them when an address or an order is
// rebuilt from a row.
void hidePastOrderColumns(QTableView *v)
{
    for (int c :
         {int(PO_ORD_NO_HIDDEN), int(PO_RIDER_TEL), int(PO_TIME2), int(PO_ADDR3), int(PO_INPUT_ADDR), int(PO_MAP_Y),
          int(PO_MAP_X), int(PO_OLD_ADDR), int(PO_NEW_ADDR), int(PO_ORD_NO), int(PO_ORD_TYPE_CD)})
        v->setColumnHidden(c, true);
}

} // namespace

CustomerPanel::CustomerPanel(QObject *parent, CustomerLinks links) : QObject(parent), m_links(std::move(links))
{
}

// To be called once: the tables and combo boxes are reused if already filled, but the button and
// the connections are made anew on each call.
void CustomerPanel::bindCustomerArea()
{
    // The comma operator creates the model first, because a view without a model has no columns to
    // hide.
    hidePastOrderColumns((ensureModel(CTV_CU_ORD, pastOrderHeaders()), CTV_CU_ORD));
    hidePastOrderColumns((ensureModel(CTV_CU_ORD_ACP, pastOrderHeaders()), CTV_CU_ORD_ACP));
    ensureModel(CTV_CUST_GOODS,
                {QStringLiteral("상품일련번호"), QStringLiteral("옵션1코드"), QStringLiteral("옵션2코드"),
                 QStringLiteral("상품명(옵션)"), QStringLiteral("누적갯수"), QStringLiteral("상품가격"),
                 QStringLiteral("옵션3코드"), QStringLiteral("옵션4코드")});
    // Hides the serial number and the four option codes; name, count and price in columns 3 to 5
    // stay visible.
    for (int c : {0, 1, 2, 6, 7})
        CTV_CUST_GOODS->setColumnHidden(c, true);
    for (QTableView *v : {CTV_CU_ORD, CTV_CU_ORD_ACP, CTV_CUST_GOODS})
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The item data ("0", "M", "F") is what a lookup searches for with findData, not the caption.
    // Entry 0 has to stay the unknown one, since lookups and resets fall back to index 0.
    if (CCB_GENDER->count() == 0) {
        CCB_GENDER->addItem(QStringLiteral("알수없음"), QStringLiteral("0"));
        CCB_GENDER->addItem(QStringLiteral("남성"), QStringLiteral("M"));
        CCB_GENDER->addItem(QStringLiteral("여성"), QStringLiteral("F"));
    }
    if (CCB_AGE->count() == 0) {
        CCB_AGE->addItem(QStringLiteral("알수없음"), QStringLiteral("0"));
        for (int a = 1; a <= 7; ++a)
            CCB_AGE->addItem(QStringLiteral("%10대").arg(a), QString::number(a));
        CCB_AGE->addItem(QStringLiteral("80대이상"), QStringLiteral("8"));
    }
    // These three only display what a lookup brought; proc_Save_Customer does not send them.
    CCB_GENDER->setEnabled(false);
    CCB_AGE->setEnabled(false);
    CRB_CUST->setEnabled(false);

    // The tab is not kept as a member, so it is reached through the memo edit that was built into
    // it.
    QWidget *customerTab = CTE_CU_MEMO->parentWidget();
    cxButton19 = new QPushButton(QStringLiteral("저장"), customerTab);
    cxButton19->setObjectName(QStringLiteral("cxButton19"));
    if (customerTab && customerTab->layout())
        customerTab->layout()->addWidget(cxButton19);
    bindMembership();

    connect(CTE_CU_TEL, &QLineEdit::returnPressed, this, [this] { lookUpCustomerAsked(); });
    // Another number is another customer: the previous one's record and address go at once, so that a
    // save before the next lookup cannot carry them under the new number.
    connect(CTE_CU_TEL, &QLineEdit::textEdited, this, [this] {
        // Both sides are in lookupPhone's form, so the comparison does not depend on how the
        // number is laid out in the box.
        if (!m_lookedUpPhone.isEmpty() && lookupPhone(CTE_CU_TEL->text()) != m_lookedUpPhone)
            forgetPreviousCustomer();
    });
    // setText does not emit textEdited, so this reformatting cannot set off the check above. A
    // masked number is left as it is.
    connect(CTE_CU_TEL, &QLineEdit::editingFinished, this, [this] {
        if (!CTE_CU_TEL->isReadOnly())
            CTE_CU_TEL->setText(func_FormatTelNo(CTE_CU_TEL->text(), 0));
    });
    connect(CBT_CU_TEL, &QPushButton::clicked, this, [this] { lookUpCustomerAsked(); });
    connect(cxButton19, &QPushButton::clicked, this, [this] { proc_Save_Customer(); });
    // A double-click with Ctrl held does not open the order.
    connect(CTV_CU_ORD, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
            openPastOrder(i.row());
    });
    connect(CTV_CU_ORD_ACP, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { takePastAddress(i.row()); });
}

// An empty text from customerLookupWithoutStoreText means the lookup may go ahead; any other text
// is the message for the user, and no request is sent.
void CustomerPanel::lookUpCustomerAsked()
{
    if (CTE_CU_TEL->isReadOnly())
        return;
    const QString told = customerLookupWithoutStoreText(m_links.storeNo(), CTE_CU_TEL->text(), m_links.storesListed());
    if (told.isEmpty()) {
        proc_Load_Customer();
        return;
    }
    if (IntakeCalls *calls = intakeCalls()) {
        calls->log(QStringLiteral("proc_Load_Customer: no store on the page; nothing is looked up"));
        calls->showMsg(told, QStringLiteral("I"));
    }
}

void CustomerPanel::proc_Load_Customer()
{
    // Checked here as well because this method is public and can be called without
    // lookUpCustomerAsked.
    if (CTE_CU_TEL->isReadOnly())
        return;
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    const QString stCode = m_links.storeNo();
    // gsl_StNo and ST_LIST are read as parallel lists. An unknown code gives row -1, and a row
    // past the end of ST_LIST is refused too; in both cases store stays null and the lookup still
    // runs.
    const int row = int(gsl_StNo.indexOf(stCode));
    const TST_LIST *store = row >= 0 && row < ST_LIST.size() ? &ST_LIST.at(row) : nullptr;
    const QString phone = lookupPhone(CTE_CU_TEL->text());
    // Repeated here because a number set through setPhone does not emit textEdited. It comes
    // before the request, so that a lookup without a result cannot leave the former customer under
    // the new number.
    if (!m_lookedUpPhone.isEmpty() && !phone.isEmpty() && phone != m_lookedUpPhone)
        forgetPreviousCustomer();
    const std::optional<CustomerLookupResult> res = loadCustomer(*calls, stCode, CTE_CU_TEL->text(), store);
    if (!res)
        return;
    m_lookedUpPhone = phone;
    auto *orders = qobject_cast<QStandardItemModel *>(CTV_CU_ORD->model());
    auto *addresses = qobject_cast<QStandardItemModel *>(CTV_CU_ORD_ACP->model());
    auto *goods = qobject_cast<QStandardItemModel *>(CTV_CUST_GOODS->model());
    // Emptied before filling, so looking up the same number twice does not double the rows.
    // removeRows keeps the column headers.
    for (QStandardItemModel *m : {orders, addresses, goods})
        m->removeRows(0, m->rowCount());

    if (res->record) {
        const CustomerRecord &r = *res->record;
        CTE_CU_NO->setText(r.CU_NO);
        // findData gives -1 for a value not in the box, and max turns that into 0, the unknown
        // entry.
        CCB_GENDER->setCurrentIndex(std::max(0, CCB_GENDER->findData(r.GENDER)));
        CCB_AGE->setCurrentIndex(std::max(0, CCB_AGE->findData(r.AGE)));
        CTE_CU_NAME->setText(r.NAME);
        edCustName->setText(r.NAME);
        CTE_USE_CNT->setText(r.USE_CNT);
        CRB_CUST->setChecked(r.appMember);
        CRB_CUST->setText(r.appMember ? QStringLiteral("회원") : QStringLiteral("비회원"));
        showMembership(r.appMember, r.appSendEnabled, r.membership);
        CTE_APP_AUTH_DT->setText(r.APP_AUTH_DT);
        CTE_FIRST_ORD_DT->setText(r.FIRST_ORD_DT);
        CTE_VELTO_PAY->setText(r.VELTO_PAY);
        CTE_CU_MEMO->setText(r.CU_MEMO);
        CTE_APP_CNT->setText(r.APP_CNT);
    }
    // The cells show pastOrderCellText's version while the raw values stay in the items for
    // openPastOrder.
    for (const QStringList &o : res->orders)
        appendRow(orders, o, &pastOrderCellText);
    for (const GoodsHistoryRow &g : res->goods)
        appendRow(goods,
                  {g.goodsNo, g.op1, g.op2, g.name, QString::number(g.count), QString::number(g.price), g.op3, g.op4});
    if (res->destination && orders->rowCount() > 0)
        takePastAddressRow(*res->destination);

    m_links.showAddressLists();
    // While a saved order is being modified, no popup is opened and no tab is chosen here.
    if (!m_links.modifying()) {
        if (addresses->rowCount() == 0)
            m_links.openAddressPopup();
        else
            m_links.showPageTab(USER_SET.MenuPopup == QStringLiteral("Y") ? 4 : 2);
    }
}

// Sends the same request as proc_Load_Customer but changes no control; each caller decides what to
// show. Missing intake calls give an empty result and are not reported.
std::optional<CustomerLookupResult> CustomerPanel::readCustomerAgain()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls)
        return std::nullopt;
    const QString stCode = m_links.storeNo();
    const int row = int(gsl_StNo.indexOf(stCode));
    const TST_LIST *store = row >= 0 && row < ST_LIST.size() ? &ST_LIST.at(row) : nullptr;
    return loadCustomer(*calls, stCode, CTE_CU_TEL->text(), store);
}

bool CustomerPanel::rereadPastOrders()
{
    const std::optional<CustomerLookupResult> res = readCustomerAgain();
    if (!res)
        return false;
    // The old rows go only once a result is there, so a reread without one leaves the list as it
    // was.
    auto *orders = qobject_cast<QStandardItemModel *>(CTV_CU_ORD->model());
    orders->removeRows(0, orders->rowCount());
    for (const QStringList &o : res->orders)
        appendRow(orders, o, &pastOrderCellText);
    if (res->record)
        CTE_USE_CNT->setText(res->record->USE_CNT);
    // The table's parent is the customer tab, so the page can find the tab without a fixed index.
    m_links.showPageTabOf(CTV_CU_ORD->parentWidget());
    return true;
}

// The phone box is left alone, since the new number is being typed there. Clearing m_lookedUpPhone
// means the next keystrokes no longer match the handler's condition, so an address entered in the
// meantime is not emptied again.
void CustomerPanel::forgetPreviousCustomer()
{
    m_lookedUpPhone.clear();
    for (QLineEdit *e : {CTE_CU_NO, CTE_CU_NAME, edCustName, CTE_CU_MEMO, CTE_USE_CNT, CTE_APP_AUTH_DT,
                         CTE_FIRST_ORD_DT, CTE_APP_CNT, CTE_VELTO_PAY}) {
        e->clear();
        e->setToolTip(QString());
    }
    m_links.clearAddress();
    CCB_GENDER->setCurrentIndex(CCB_GENDER->count() > 0 ? 0 : -1);
    CCB_AGE->setCurrentIndex(CCB_AGE->count() > 0 ? 0 : -1);
    CRB_CUST->setChecked(false);
    CRB_CUST->setText(QString());
    m_links.forgetFee();
    for (QTableView *g : {CTV_CU_ORD, CTV_CU_ORD_ACP, CTV_CUST_GOODS})
        if (auto *m = qobject_cast<QStandardItemModel *>(g->model()))
            m->removeRows(0, m->rowCount());
}

void CustomerPanel::takePastAddressRow(const PastAddress &a)
{
    m_links.takeAddress(a);
}

// A row outside the model is ignored. The address is built from the stored values, and the focus
// moves only when the page is visible.
void CustomerPanel::takePastAddress(int row)
{
    auto *m = qobject_cast<QStandardItemModel *>(CTV_CU_ORD_ACP->model());
    if (!m || row < 0 || row >= m->rowCount())
        return;
    takePastAddressRow(pastAddressOf(rowValues(m, row)));
    if (m_links.page->isVisible())
        m_links.focusAddressDetail();
}

void CustomerPanel::openPastOrder(int row)
{
    auto *m = qobject_cast<QStandardItemModel *>(CTV_CU_ORD->model());
    if (!m || row < 0 || row >= m->rowCount())
        return;
    // The qualified name is needed: a plain openPastOrder would find this method instead of the
    // free function.
    kv::intake::openPastOrder(
        pastOrderToOpen(rowValues(m, row), kv::wallNow(), func_BizDateStr(QStringLiteral("yyyy-mm-dd"))));
}

// Sends the name and memo as they stand in the boxes, with the store, phone and user ID but not
// the customer number. The gate is a member, so its state outlasts one save and is shared with
// users of customerGate().
void CustomerPanel::proc_Save_Customer()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    // The order-number field stays as it is: the modify page's saves and actions read it.
    saveCustomer(*calls,
                 {m_links.storeNo(), CTE_CU_TEL->text(), USER_INFO.ID, CTE_CU_NAME->text(), CTE_CU_MEMO->text()},
                 m_customerGate, [this] { return rereadCustomerRecord(); });
}

bool CustomerPanel::rereadCustomerRecord()
{
    const std::optional<CustomerLookupResult> res = readCustomerAgain();
    // A failed result counts as not read and leaves the fields alone, whereas a result without a
    // record still returns true.
    if (!res || res->failed)
        return false;
    // The record as the server holds it; without one the server has none, and what was typed stays.
    if (res->record) {
        CTE_CU_NO->setText(res->record->CU_NO);
        CTE_CU_NAME->setText(res->record->NAME);
        CTE_CU_MEMO->setText(res->record->CU_MEMO);
        CTE_USE_CNT->setText(res->record->USE_CNT);
    }
    return true;
}

} // namespace kv::intake
