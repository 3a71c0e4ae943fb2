// The customer section's controls: built into the page's customer area, its hidden row, the cooking time's
// row and the customer tab, and what the page reads and shows through them (the phone and its mask, the
// record's fields, the same-day name, the opening's reset and the unsaved-work values).

#include "intake/customer/customerpanel.h"
#include "widgets/inputs/typing.h"
#include "widgets/snapshot.h"
#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// Builds the customer section's controls in separate steps and then gives the page access to them.
// The widgets themselves hold the state: getters return the text shown at that moment and setters
// write straight into the controls. The pointers are null until their build step has run, so the
// page has to build before it reads or sets anything. The phone's mask has no flag of its own but
// is the read-only state of its edit. clearCustomer touches controls from all four build steps and
// therefore needs every one of them done.
QTableView *customerGrid(QWidget *parent, const char *name)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

// Both phone edits share one row, and the caller's own takes no space there while hidden. The
// controls are children of pnlCustArea and are deleted with it.
QFormLayout *CustomerPanel::buildCustomerArea(QWidget *page)
{
    pnlCustArea = new QWidget(page);
    pnlCustArea->setObjectName(QStringLiteral("pnlCustArea"));
    auto *cust = new QFormLayout(pnlCustArea);
    auto *telRow = new QHBoxLayout;
    CTE_CU_TEL = kv::namedEdit(pnlCustArea, "CTE_CU_TEL");
    kv::acceptPhoneTyping(CTE_CU_TEL); // digits, "-" and blanks only
    edtCuTel = kv::namedEdit(pnlCustArea, "edtCuTel", true);
    edtCuTel->hide();
    CBT_CU_TEL = new QPushButton(pnlCustArea);
    CBT_CU_TEL->setObjectName(QStringLiteral("CBT_CU_TEL"));
    CBT_CU_TEL->setText(QStringLiteral("조회"));
    telRow->addWidget(CTE_CU_TEL);
    telRow->addWidget(edtCuTel);
    telRow->addWidget(CBT_CU_TEL);
    cust->addRow(QStringLiteral("전화번호"), telRow);
    CTE_CU_NAME = kv::namedEdit(pnlCustArea, "CTE_CU_NAME");
    cust->addRow(QStringLiteral("고객명"), CTE_CU_NAME);
    return cust;
}

// Both edits serve as storage for the page. edtOrdCount is separate from CTE_USE_CNT: lookups fill
// the latter, while this one changes through setOrderCount and is emptied by clearCustomer.
void CustomerPanel::buildHiddenFields(QWidget *hidden, QBoxLayout *row)
{
    CTE_CU_NO = kv::namedEdit(hidden, "CTE_CU_NO");
    edtOrdCount = kv::namedEdit(hidden, "edtOrdCount");
    row->addWidget(CTE_CU_NO);
    row->addWidget(edtOrdCount);
}

// A lookup writes the record's name here even while the edit is hidden, so showing it later
// presents that name.
QLineEdit *CustomerPanel::buildSameDayName(QWidget *row)
{
    edCustName = kv::namedEdit(row, "edCustName");
    edCustName->setMinimumWidth(160);
    edCustName->hide();
    return edCustName;
}

void CustomerPanel::buildRecordTab(QWidget *tab, QLabel *memberCaption, QLabel *authCaption)
{
    auto *rec = new QFormLayout;
    CTE_CU_MEMO = kv::namedEdit(tab, "CTE_CU_MEMO");
    CTE_USE_CNT = kv::namedEdit(tab, "CTE_USE_CNT", true);
    CCB_GENDER = new QComboBox(tab);
    CCB_GENDER->setObjectName(QStringLiteral("CCB_GENDER"));
    CCB_AGE = new QComboBox(tab);
    CCB_AGE->setObjectName(QStringLiteral("CCB_AGE"));
    CRB_CUST = new QCheckBox(tab);
    CRB_CUST->setObjectName(QStringLiteral("CRB_CUST"));
    CTE_APP_AUTH_DT = kv::namedEdit(tab, "CTE_APP_AUTH_DT", true);
    CTE_FIRST_ORD_DT = kv::namedEdit(tab, "CTE_FIRST_ORD_DT", true);
    CTE_APP_CNT = kv::namedEdit(tab, "CTE_APP_CNT", true);
    CTE_VELTO_PAY = kv::namedEdit(tab, "CTE_VELTO_PAY", true);
    rec->addRow(QStringLiteral("고객메모"), CTE_CU_MEMO);
    rec->addRow(QStringLiteral("이용횟수"), CTE_USE_CNT);
    rec->addRow(QStringLiteral("성별"), CCB_GENDER);
    rec->addRow(QStringLiteral("연령"), CCB_AGE);
    rec->addRow(memberCaption, CRB_CUST);
    rec->addRow(authCaption, CTE_APP_AUTH_DT);
    rec->addRow(QStringLiteral("첫주문일자"), CTE_FIRST_ORD_DT);
    rec->addRow(QStringLiteral("어플\r\n주문횟수"), CTE_APP_CNT);
    rec->addRow(QStringLiteral("머니"), CTE_VELTO_PAY);
    // The cast is unchecked, so the caller has to give the tab a QVBoxLayout before this step.
    static_cast<QVBoxLayout *>(tab->layout())->addLayout(rec);
    // The grids have no model yet; bindCustomerArea sets one, and until then pastOrders() returns
    // null.
    CTV_CU_ORD = customerGrid(tab, "CTV_CU_ORD");
    CTV_CU_ORD_ACP = customerGrid(tab, "CTV_CU_ORD_ACP");
    CTV_CUST_GOODS = customerGrid(tab, "CTV_CUST_GOODS");
    tab->layout()->addWidget(CTV_CU_ORD);
    tab->layout()->addWidget(CTV_CU_ORD_ACP);
    tab->layout()->addWidget(CTV_CUST_GOODS);
}

QString CustomerPanel::phone() const
{
    return CTE_CU_TEL->text();
}

// Setting the text in code does not emit textEdited, so the previous customer's record stays until
// proc_Load_Customer compares the numbers.
void CustomerPanel::setPhone(const QString &phone)
{
    CTE_CU_TEL->setText(phone);
}

void CustomerPanel::setPhoneHint(const QString &hint)
{
    CTE_CU_TEL->setToolTip(hint);
}

void CustomerPanel::setCallerPhone(const QString &phone)
{
    edtCuTel->setText(phone);
}

void CustomerPanel::showCallerPhone(bool shown)
{
    edtCuTel->setVisible(shown);
    if (shown)
        edtCuTel->raise();
}

// Independent of the mask: a disabled phone box is still unmasked unless it is read-only as well.
void CustomerPanel::setPhoneEnabled(bool enabled)
{
    CTE_CU_TEL->setEnabled(enabled);
    edtCuTel->setEnabled(enabled);
}

bool CustomerPanel::phoneMasked() const
{
    return CTE_CU_TEL->isReadOnly();
}

// The read-only state does more than block typing: lookups return at once and the number is no
// longer reformatted when editing ends. Making the box read-only for another reason would make
// phoneMasked() report a mask.
void CustomerPanel::setPhoneMasked(bool masked)
{
    CTE_CU_TEL->setReadOnly(masked);
}

// With the text selected, the next key typed replaces the whole number.
void CustomerPanel::focusPhone()
{
    CTE_CU_TEL->setFocus(Qt::OtherFocusReason);
    CTE_CU_TEL->selectAll();
}

QString CustomerPanel::customerNo() const
{
    return CTE_CU_NO->text();
}

void CustomerPanel::setCustomerNo(const QString &no)
{
    CTE_CU_NO->setText(no);
}

QString CustomerPanel::name() const
{
    return CTE_CU_NAME->text();
}

QString CustomerPanel::memo() const
{
    return CTE_CU_MEMO->text();
}

// This is the displayed text, not a number, and it is empty when no record has been filled in.
QString CustomerPanel::moneyBalance() const
{
    return CTE_VELTO_PAY->text();
}

QString CustomerPanel::adultVerifiedOn() const
{
    return CTE_APP_AUTH_DT->text();
}

QString CustomerPanel::orderCount() const
{
    return edtOrdCount->text();
}

void CustomerPanel::setOrderCount(const QString &count)
{
    edtOrdCount->setText(count);
}

QString CustomerPanel::sameDayName() const
{
    return edCustName->text();
}

void CustomerPanel::setSameDayName(const QString &name)
{
    edCustName->setText(name);
}

void CustomerPanel::showSameDayName(bool shown)
{
    edCustName->setVisible(shown);
}

// Returns the live model, not a copy. Lookups and rereads remove and add its rows in place, so a
// row number kept from before may mean another order afterwards.
QAbstractItemModel *CustomerPanel::pastOrders() const
{
    return CTV_CU_ORD->model();
}

void CustomerPanel::hidePastAddresses()
{
    pnl_Cu_Old_Addr->hide();
}

// Copies the name as it stands now, so it has to be called after the loaded order has filled the
// box. Blanks at both ends are dropped.
void CustomerPanel::keepLoadedName()
{
    m_keptCustName = CTE_CU_NAME->text().trimmed();
}

// Goes further than forgetPreviousCustomer in emptying the order count and, unless keepCaller is
// set, both phones. It calls none of the links, so the address and the fee are left to the page.
void CustomerPanel::clearCustomer(bool keepCaller)
{
    // If the old number stayed, typing the next one would count as a change of customer and empty
    // the address and fee as well.
    m_lookedUpPhone.clear();
    // The record's name goes with the record, also when a call keeps its number (the lookup fills it in as
    // edCustName too): kept, it would be saved as the next caller's name.
    for (QLineEdit *e : {CTE_CU_NO, CTE_CU_NAME, edCustName, CTE_CU_MEMO, CTE_USE_CNT, CTE_APP_AUTH_DT,
                         CTE_FIRST_ORD_DT, CTE_APP_CNT, CTE_VELTO_PAY, edtOrdCount}) {
        e->clear();
        e->setToolTip(QString());
    }
    // Index 0 is the unknown entry; -1 is for a box that bindCustomerArea has not filled yet.
    CCB_GENDER->setCurrentIndex(CCB_GENDER->count() > 0 ? 0 : -1);
    CCB_AGE->setCurrentIndex(CCB_AGE->count() > 0 ? 0 : -1);
    CRB_CUST->setChecked(false);
    if (!keepCaller)
        for (QLineEdit *e : {CTE_CU_TEL, edtCuTel})
            e->clear();
    // A grid has no model before bindCustomerArea, and the cast then gives null and skips it.
    for (QTableView *g : {CTV_CU_ORD, CTV_CU_ORD_ACP, CTV_CUST_GOODS})
        if (auto *m = qobject_cast<QStandardItemModel *>(g->model()))
            m->removeRows(0, m->rowCount());
}

// The order is fixed as phone, name, same-day name, so snapshots can be compared position by
// position. The memo is not among the values.
QStringList CustomerPanel::typedValues() const
{
    return kv::editorValues({CTE_CU_TEL, CTE_CU_NAME, edCustName});
}

} // namespace kv::intake
