// The courier window's components and layout.
#include "courier/frm_accept_quick.h"
#include "courier/quicklook.h"
#include "intake/money/transferpanel.h"
#include "widgets/inputs/typing.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>

// Both arrays start with null pointers, so a slot that holds no window reads as null.
std::array<TFRM_ACCEPT_QUICK *, 10> FRM_ACP_QUICK{};
std::array<TFRM_ACCEPT_QUICK *, 2> FRM_MOD_QUICK{};

namespace {

template <typename T> T *named(T *w, const char *name)
{
    // Returns the pointer it was given with its own type, so a widget can be created, named and
    // assigned in one expression. The name is read as Latin-1, so only captions may hold Korean
    // text.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit *hidden(QWidget *parent, const char *name)
{
    auto *e = edit(parent, name);
    // The explicit hide keeps the field out of sight when its parent is shown later. These fields
    // are put in no layout, so without it they would appear at the parent's top left corner.
    e->setVisible(false);
    return e;
}

QSpinBox *amountBox(QWidget *parent, const char *name, bool readOnly = false,
                    int minimum = -TFRM_ACCEPT_QUICK::kAmountMax)
{
    auto *s = named(new QSpinBox(parent), name);
    // A QSpinBox starts with the range 0 to 99 and clamps what setValue gives it, so without this
    // line an amount of 15000 would turn into 99. The default minimum is the negated maximum,
    // which allows negative amounts unless the caller passes its own lower bound.
    s->setRange(minimum, TFRM_ACCEPT_QUICK::kAmountMax);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    // Read-only stops typing only; setValue from code still changes the amount.
    s->setReadOnly(readOnly);
    return s;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, bool checkable = false)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setCheckable(checkable);
    return b;
}

QTableView *grid(QWidget *parent, const char *name, QStandardItemModel *&model, const QStringList &headers)
{
    auto *v = named(new QTableView(parent), name);
    // The view is the model's parent because setModel takes no ownership; the model then goes away
    // with its view. The pointer is written through the reference parameter into the caller's
    // field. An empty heading list makes a model without columns, which stays so until something
    // sets them.
    model = new QStandardItemModel(0, int(headers.size()), v);
    model->setHorizontalHeaderLabels(headers);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->setVisible(false);
    return v;
}

// The names of one address side's visible controls (start or destination) and its two captions.
struct SideNames
{
    // Filled by position from a braced list, so the order of these members is the order of the
    // texts in both sideControls calls. All are const char pointers: two swapped entries would
    // still compile and give a control the wrong name or caption. Only detailLabel may be null.
    const char *label, *caption, *addr, *addrButton, *name, *map, *detailLabel, *detail, *detailButton, *tel, *memo,
        *memoHint;
};

// Where the side's controls go.
struct SideControls
{
    // References to the window's own pointers, so sideControls stores each new control straight
    // into its field. The order differs from SideNames: labels first, then the edits, then the
    // buttons. Neighbours of one type can be swapped without a compile error, which would leave
    // two fields pointing at each other's controls.
    QLabel *&label, *&detailLabel;
    QLineEdit *&addr, *&name, *&detail, *&tel, *&memo;
    QPushButton *&addrButton, *&map, *&detailButton;
};

// One address side as a grid of four rows: address, address name, detail, phone and memo, each with its
// button or memo beside it. A side without a detail-label name gets an unnamed one.
void sideControls(QWidget *host, QGridLayout *grid, const SideNames &n, const SideControls &c)
{
    // Captions come as UTF-8 bytes because they hold Korean text, while the object names go
    // through the Latin-1 path of named.
    c.label = named(new QLabel(QString::fromUtf8(n.caption), host), n.label);
    // The address line is read-only: it is filled from code and not typed, whereas the address
    // name and the detail below take typing.
    c.addr = edit(host, n.addr, true);
    c.addrButton = button(host, n.addrButton, QStringLiteral("주소찾기"));
    c.name = edit(host, n.name);
    c.map = button(host, n.map, QStringLiteral("지도"));
    c.detail = edit(host, n.detail);
    c.detailButton = button(host, n.detailButton, QStringLiteral("상세문구"));
    c.tel = edit(host, n.tel);
    c.memo = edit(host, n.memo);
    c.memo->setPlaceholderText(QString::fromUtf8(n.memoHint));
    c.detailLabel = new QLabel(QStringLiteral("상세주소"), host);
    if (n.detailLabel)
        c.detailLabel->setObjectName(QLatin1String(n.detailLabel));
    grid->addWidget(c.label, 0, 0);
    grid->addWidget(c.addr, 0, 1);
    grid->addWidget(c.addrButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("주소명칭"), host), 1, 0);
    grid->addWidget(c.name, 1, 1);
    grid->addWidget(c.map, 1, 2);
    grid->addWidget(c.detailLabel, 2, 0);
    grid->addWidget(c.detail, 2, 1);
    grid->addWidget(c.detailButton, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("연 락 처"), host), 3, 0);
    grid->addWidget(c.tel, 3, 1);
    // The memo takes the column that holds a button in the three rows above, so the phone line
    // needs no fourth column.
    grid->addWidget(c.memo, 3, 2);
}

// One button of a row of exclusive choices: where it goes, its name and caption.
struct Choice
{
    // A reference to the window's pointer, so exclusiveChoice can create the button and store it
    // in one step.
    QPushButton *&button;
    const char *name, *caption;
};

// A caption followed by checkable buttons of which one at a time is down.
void exclusiveChoice(QObject *owner, QWidget *host, QBoxLayout *row, const QString &caption,
                     std::initializer_list<Choice> choices)
{
    row->addWidget(new QLabel(caption, host));
    // A QButtonGroup is exclusive by default: pressing one button releases the others, and a
    // second click on the pressed one does not release it. Each call makes a group of its own, so
    // choosing the payer leaves the payment method alone although the buttons share one parent.
    // The owner only fixes the group's lifetime.
    auto *group = new QButtonGroup(owner);
    for (const Choice &c : choices) {
        c.button = button(host, c.name, QString::fromUtf8(c.caption), true);
        group->addButton(c.button);
        row->addWidget(c.button);
    }
}

} // namespace

// The order of the calls matters. buildInputArea, buildPages and buildButtons create the controls
// whose pointers connectHandlers passes to connect, so all three have to come before it.
// cxPageControl1 exists only after buildPages and can be laid out only then. The remaining build
// steps run last, when the three areas and their handlers are in place.
TFRM_ACCEPT_QUICK::TFRM_ACCEPT_QUICK(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT_QUICK"));
    setWindowTitle(QStringLiteral("접수"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pnlInput = new QWidget(this);
    pnlInput->setObjectName(QStringLiteral("pnlInput"));
    buildInputArea(pnlInput);
    layout->addWidget(pnlInput);
    buildPages();
    // The stretch of 1 gives the pages the spare height when the window grows; the input area
    // above and the button bar below have none.
    layout->addWidget(cxPageControl1, 1);
    auto *bar = new QWidget(this);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // as high as its captioned groups need
    buildButtons(bar);
    layout->addWidget(bar);
    connectHandlers();
    buildDetailKeys();
    buildPanels();
    buildStatusPanel();
    connectMoneyHandlers();
}

void TFRM_ACCEPT_QUICK::connectHandlers()
{
    // The accept and the inquiry button run the same save and differ only in the status of the new
    // order, "1001" or "4003". ApplicationEvents1Tag is set back to 0 once the save returns,
    // whatever came of it.
    connect(CBT_ACCEPT, &QPushButton::clicked, this, [this] {
        proc_Order_Insert(QStringLiteral("1001"));
        ApplicationEvents1Tag = 0;
    });
    connect(CBT_REQ, &QPushButton::clicked, this, [this] {
        proc_Order_Insert(QStringLiteral("4003"));
        ApplicationEvents1Tag = 0;
    });
    connect(CBT_CLOSE, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::closeAsked);
    connect(CBT_MOD_CLOSE, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::closeAsked);
    connect(CBT_10009, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::CBT_10009Click);
    // A double click that hits no row is passed on as -1, so pickStoreRow has to cope with that
    // value.
    connect(CTV_STNOLIST, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { pickStoreRow(index.isValid() ? index.row() : -1); });
    connect(CTE_ST_NAME_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT_QUICK::proc_St_Filter);
    connect(btnStSearch, &QPushButton::clicked, this, &TFRM_ACCEPT_QUICK::proc_St_Filter);
    // Order time: "즉시" locks the date and time, "지정" opens them, "변경" opens them while ticked.
    const auto timeFields = [this](bool on) {
        // The list type is spelled out because a date edit and combo boxes have no common type the
        // compiler could deduce. The lambda is local, so each connection below captures its own
        // copy; a reference would dangle once connectHandlers returns.
        for (QWidget *w : std::initializer_list<QWidget *>{CDE_FROM0, cbWkFromHH, cbWkFromMM})
            w->setEnabled(on);
    };
    // The radio buttons use clicked, which only a user's action emits: code that calls setChecked
    // on them has to enable or lock the time fields itself. The check box below uses toggled,
    // which also follows a change made from code.
    connect(radOrdDateNow, &QRadioButton::clicked, this, [timeFields] { timeFields(false); });
    connect(radOrdDateReserv, &QRadioButton::clicked, this, [timeFields] { timeFields(true); });
    connect(chkOrdDate, &QCheckBox::toggled, this, [timeFields](bool on) { timeFields(on); });
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // While the tag is 1, a page change has no effect here, so code can switch pages without
        // starting a refresh or opening the address popup.
        if (cxPageControl1Tag == 1)
            return;
        // The numbers are tab positions given by the order of the addTab calls in buildPages: 1 is
        // the delivery groups, 3 the address names. A page inserted before them shifts both.
        if (index == 1)
            proc_Refresh_Dvry_Grp();
        else if (index == 3)
            proc_Open_Addr_Pop();
        // The tab widget is asked again instead of using index, so if one of the calls above moved
        // to another page, the page now showing decides. The panel is a child of the window and
        // not of a page, so it would otherwise stay on top of the address page.
        if (cxPageControl1->currentIndex() == 3)
            pnl_Cu_Old_Addr->setVisible(false);
    });
    connect(CTV_DVRY_TYPE, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        // Column 1 holds the group's code and is hidden in the view, but the model still gives it;
        // column 0 holds the name shown. Both positions come from the headings given in
        // buildPages.
        const QString code = dvryTypeModel->index(index.row(), 1).data().toString();
        const int item = CCB_O8->findData(code);
        if (item >= 0)
            CCB_O8->setCurrentIndex(item);
        CTE_DVRY_TYPE_NAME->setText(dvryTypeModel->index(index.row(), 0).data().toString());
        // Called last, so the fee is worked out with the clicked group already chosen in CCB_O8
        // and its name in place.
        proc_Delivery_Charge();
    });
    connectCustomerHandlers();
    connectAddressHandlers();
    connectFeeHandlers();
    connectRiderHandlers();
}

// Builds the upper part of the window from top to bottom and stores every control in its field.
// The controls of the rows are children of host, while the fee panel and the phrase menu belong to
// the window itself. Nothing is loaded here: some lists get their fixed entries, others stay
// empty, and connectHandlers does most of the wiring later.
void TFRM_ACCEPT_QUICK::buildInputArea(QWidget *host)
{
    auto *rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    // Hidden fields carrying state between the features.
    CTE_ST_NO = hidden(host, "CTE_ST_NO");
    CTE_ORD_NO = hidden(host, "CTE_ORD_NO");
    CTE_CU_NO = hidden(host, "CTE_CU_NO");
    CTE_ST_MAX_X = hidden(host, "CTE_ST_MAX_X");
    CTE_ST_MAX_Y = hidden(host, "CTE_ST_MAX_Y");
    CTE_CU_MAP_X = hidden(host, "CTE_CU_MAP_X");
    CTE_CU_MAP_Y = hidden(host, "CTE_CU_MAP_Y");
    CTE_DIS = hidden(host, "CTE_DIS");
    CTE_DVRY_TYPE_NAME = hidden(host, "CTE_DVRY_TYPE_NAME");

    // Row 1: store, service kind, order path, phone, order time.
    auto *row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("발주가맹점"), host));
    CTE_ST_NAME = edit(host, "CTE_ST_NAME", true);
    // A store's name reads from its start: the box is wide enough for the usual names, and a longer one
    // shows its beginning (a line edit would scroll to the text's end) with the whole name as its hint.
    CTE_ST_NAME->setMinimumWidth(CTE_ST_NAME->fontMetrics().horizontalAdvance(QStringLiteral("가나다라마바사아 99")) +
                                 16);
    // textChanged also fires for setText, which matters because this field is read-only and
    // changes from code only; textEdited would never come. The field is its own context object, so
    // the connection ends with it.
    connect(CTE_ST_NAME, &QLineEdit::textChanged, CTE_ST_NAME, [e = CTE_ST_NAME](const QString &text) {
        e->setCursorPosition(0);
        e->setToolTip(text);
    });
    row1->addWidget(CTE_ST_NAME);
    cbOrdType = named(new QComboBox(host), "cbOrdType");
    cbOrdType->addItem(QStringLiteral("퀵"), QStringLiteral("1005"));
    cbOrdType->addItem(QStringLiteral("콜밴"), QStringLiteral("1006"));
    cbOrdType->addItem(QStringLiteral("화물"), QStringLiteral("1007"));
    // The kind is shown but cannot be picked by the user. The item data are the same three codes
    // that serviceKindFor returns, so the entry for a store can be found by its code.
    cbOrdType->setEnabled(false);
    row1->addWidget(cbOrdType);
    row1->addWidget(new QLabel(QStringLiteral("발주경로"), host));
    CCB_O3 = named(new QComboBox(host), "CCB_O3");
    row1->addWidget(CCB_O3);
    row1->addWidget(new QLabel(QStringLiteral("고객전화"), host));
    CTE_CU_TEL = edit(host, "CTE_CU_TEL");
    edtCuTel = edit(host, "edtCuTel", true);
    // This read-only phone box sits beside CTE_CU_TEL in the row. A layout gives no room to a
    // hidden widget, so only one of them takes space as long as the other is hidden.
    edtCuTel->setVisible(false);
    row1->addWidget(CTE_CU_TEL);
    row1->addWidget(edtCuTel);
    CBT_CU_TEL = button(host, "CBT_CU_TEL", QStringLiteral("검색"));
    row1->addWidget(CBT_CU_TEL);
    row1->addWidget(new QLabel(QStringLiteral("주문일시"), host));
    // Two radio buttons under one parent exclude each other by Qt's default, so they need no
    // button group. Neither is checked here, and the time fields keep their enabled state until a
    // handler or other code sets it.
    radOrdDateNow = named(new QRadioButton(QStringLiteral("즉시"), host), "radOrdDateNow");
    radOrdDateReserv = named(new QRadioButton(QStringLiteral("지정"), host), "radOrdDateReserv");
    CDE_FROM0 = named(new QDateEdit(host), "CDE_FROM0");
    CDE_FROM0->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cbWkFromHH = named(new QComboBox(host), "cbWkFromHH");
    // The hours are padded to two digits, 7 becoming "07", which matches the "hh" text that
    // defaultOrderTime returns, so its hour can be found by text.
    for (int h = 0; h < 24; ++h)
        cbWkFromHH->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    cbWkFromMM = named(new QComboBox(host), "cbWkFromMM");
    // All sixty minutes are listed although defaultOrderTime lands only on the tens, so a time
    // such as 14:37 can be shown and chosen as well.
    for (int m = 0; m < 60; ++m)
        cbWkFromMM->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    chkOrdDate = named(new QCheckBox(QStringLiteral("변경"), host), "chkOrdDate");
    for (QWidget *w : std::initializer_list<QWidget *>{radOrdDateNow, radOrdDateReserv, CDE_FROM0, cbWkFromHH,
                                                       cbWkFromMM, chkOrdDate})
        row1->addWidget(w);
    rows->addLayout(row1);

    // Row 2: the remarks across the window, readable as they are typed; then fee, surcharge and amounts.
    auto *remarks = new QHBoxLayout;
    remarks->addWidget(new QLabel(QStringLiteral("특이사항"), host));
    CM_ETC = edit(host, "CM_ETC");
    remarks->addWidget(CM_ETC, 1);
    CBT_FAV = button(host, "CBT_FAV", QStringLiteral("상용구"));
    PPM_USER_MSG = named(new QMenu(this), "PPM_USER_MSG");
    // With a menu set, pressing the button opens it. The menu has no entries yet at this point.
    CBT_FAV->setMenu(PPM_USER_MSG);
    remarks->addWidget(CBT_FAV);
    rows->addLayout(remarks);
    auto *row2 = new QHBoxLayout;
    cxLabel4 = named(new QLabel(QStringLiteral("배달대행료/할증"), host), "cxLabel4");
    row2->addWidget(cxLabel4);
    CCB_O8 = named(new QComboBox(host), "CCB_O8");
    // Never seen by the user as built: the combo holds the chosen delivery group, and a click on a
    // row of the group page sets it by code.
    CCB_O8->setVisible(false);
    row2->addWidget(CCB_O8);
    CCB_DEL_CNT = named(new QComboBox(host), "CCB_DEL_CNT");
    // The first entry added to an empty combo becomes the current one, so the count starts at 1,
    // the same default as OrderForm::deliveryCount.
    for (int i = 1; i <= 9; ++i)
        CCB_DEL_CNT->addItem(QString::number(i));
    row2->addWidget(CCB_DEL_CNT);
    // Keeps the default range, so a fee below zero can be entered, unlike the money used further
    // down.
    CSE_DEL_FEE = amountBox(host, "CSE_DEL_FEE");
    row2->addWidget(CSE_DEL_FEE);
    edtDvryExtChg = edit(host, "edtDvryExtChg", true);
    row2->addWidget(edtDvryExtChg);
    row2->addWidget(new QLabel(QStringLiteral("봉사료"), host));
    CCR_SRV_AMT = amountBox(host, "CCR_SRV_AMT");
    row2->addWidget(CCR_SRV_AMT);
    row2->addWidget(new QLabel(QStringLiteral("할인금액"), host));
    edtDisAmt = amountBox(host, "edtDisAmt");
    row2->addWidget(edtDisAmt);
    row2->addWidget(new QLabel(QStringLiteral("머니"), host));
    // The money used comes off the customer's balance: a negative amount would raise what is collected
    // and pass the balance check, so it cannot be typed, as in the delivery intake.
    edtMileageAmt = amountBox(host, "edtMileageAmt", false, 0);
    row2->addWidget(edtMileageAmt);
    row2->addWidget(new QLabel(QStringLiteral("받을금액"), host));
    // Read-only because the amount to collect is a result; it is set from code and cannot be typed
    // over.
    CCR_AMOUNT = amountBox(host, "CCR_AMOUNT", true);
    row2->addWidget(CCR_AMOUNT);
    rows->addLayout(row2);

    // Fee breakdown, a floating panel.
    CGB_DVRY_CHARGE = named(new QGroupBox(QStringLiteral("배달료"), this), "CGB_DVRY_CHARGE");
    auto *feeBox = new QVBoxLayout(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE = named(new QPlainTextEdit(CGB_DVRY_CHARGE), "CMM_DVRY_CHARGE");
    CMM_DVRY_CHARGE->setReadOnly(true);
    feeBox->addWidget(CMM_DVRY_CHARGE);
    // The panel is a child of the window and in none of its layouts, so showing it covers other
    // controls and does not push the rows apart.
    CGB_DVRY_CHARGE->setVisible(false);

    // Row 3: the two address sides.
    auto *sides = new QHBoxLayout;
    auto *start = new QGridLayout;
    QLabel *detailStart = nullptr; // the start side's "상세주소", unnamed
    // The null entry leaves the start side's detail label without an object name. The window has
    // no field for that label either, so a local pointer gives SideControls something to refer to.
    // The label belongs to host, so nothing is lost when the local goes out of scope.
    sideControls(host, start,
                 {"lblStart", "출 발 지", "edtStAddr1", "btnStAddr", "edtStAddrName", "btnStMap", nullptr,
                  "edtStAddrDetail", "btnStDetail", "edtStCuTel", "edtStMemo", "출발메모"},
                 {lblStart, detailStart, edtStAddr1, edtStAddrName, edtStAddrDetail, edtStCuTel, edtStMemo, btnStAddr,
                  btnStMap, btnStDetail});
    // These ten hidden fields pair one to one with the ten of the destination below: the old and
    // new address, two areas and the parts 7 to 12. A part added to one side needs its partner on
    // the other.
    edtStAddrNameOld = hidden(host, "edtStAddrNameOld");
    edtStAddrNameNew = hidden(host, "edtStAddrNameNew");
    edtStArea1 = hidden(host, "edtStArea1");
    edtStArea2 = hidden(host, "edtStArea2");
    edtStAddr7 = hidden(host, "edtStAddr7");
    edtStAddr8 = hidden(host, "edtStAddr8");
    edtStAddr9 = hidden(host, "edtStAddr9");
    edtStAddr10 = hidden(host, "edtStAddr10");
    edtStAddr11 = hidden(host, "edtStAddr11");
    edtStAddr12 = hidden(host, "edtStAddr12");

    auto *middle = new QVBoxLayout;
    btnStartEndAddrChg = button(host, "btnStartEndAddrChg", QStringLiteral("출도착\r\n바꾸기"));
    CLB_DIS = named(new QLabel(QStringLiteral("0.000km"), host), "CLB_DIS");
    middle->addWidget(btnStartEndAddrChg);
    middle->addWidget(CLB_DIS);

    auto *dest = new QGridLayout;
    sideControls(host, dest,
                 {"cxLabel8", "도 착 지", "CTE_ADDR1", "CBT_ADDR", "CTE_ADDR_NAME", "CBT_MAP", "cxLabel10",
                  "CM_ADDR_DETAIL", "btnEdDetail", "edtEdCuTel", "edtEdMemo", "도착메모"},
                 {cxLabel8, cxLabel10, CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL, edtEdCuTel, edtEdMemo, CBT_ADDR,
                  CBT_MAP, btnEdDetail});
    CTE_ADDR_NAME_OLD = hidden(host, "CTE_ADDR_NAME_OLD");
    CTE_ADDR_NAME_NEW = hidden(host, "CTE_ADDR_NAME_NEW");
    CTE_AREA1 = hidden(host, "CTE_AREA1");
    CTE_AREA2 = hidden(host, "CTE_AREA2");
    CTE_AREA7 = hidden(host, "CTE_AREA7");
    CTE_CU_ADDR_8 = hidden(host, "CTE_CU_ADDR_8");
    CTE_CU_ADDR_9 = hidden(host, "CTE_CU_ADDR_9");
    CTE_CU_ADDR_10 = hidden(host, "CTE_CU_ADDR_10");
    CTE_CU_ADDR_11 = hidden(host, "CTE_CU_ADDR_11");
    CTE_CU_ADDR_12 = hidden(host, "CTE_CU_ADDR_12");
    // The phone boxes take what a phone number is written with.
    for (QLineEdit *phone : {CTE_CU_TEL, edtStCuTel, edtEdCuTel})
        kv::acceptPhoneTyping(phone);
    // Equal stretches share the spare width evenly between the two addresses; the middle column
    // with the swap button and the distance keeps the width it needs.
    sides->addLayout(start, 1);
    sides->addLayout(middle);
    sides->addLayout(dest, 1);
    rows->addLayout(sides);

    // Row 4: who pays and how.
    auto *row4 = new QHBoxLayout;
    exclusiveChoice(this, host, row4, QStringLiteral("결제구분"),
                    {{btnChargeType3, "btnChargeType3", "출발지"},
                     {btnChargeType1, "btnChargeType1", "도착지"},
                     {btnChargeType2, "btnChargeType2", "선결제"}});
    // A window left as built has the start side paying, which is payer code "3". That is not the
    // fallback of payerCode, which gives "1" for the destination when no button is down.
    btnChargeType3->setChecked(true);
    row4->addSpacing(20);
    exclusiveChoice(this, host, row4, QStringLiteral("결제방식"),
                    {{btnPayType1, "btnPayType1", "현금"},
                     {btnPayType2, "btnPayType2", "카드"},
                     {btnPayType4, "btnPayType4", "외상"}});
    // Card is the button that starts down, pay type "1002", while payTypeCode falls back to cash,
    // "1001", when none is down. Both defaults are set after the buttons joined their groups.
    btnPayType2->setChecked(true);
    row4->addStretch();
    rows->addLayout(row4);
}

// Creates the seven pages and two floating panels. The order of the addTab calls fixes the page
// numbers 0 to 6 that connectHandlers tests, so a new page belongs at the end unless those numbers
// change too. The page widgets are made without a parent, because addTab gives them one and the
// tab widget then owns them.
void TFRM_ACCEPT_QUICK::buildPages()
{
    cxPageControl1 = named(new QTabWidget(this), "cxPageControl1");
    // 0 stores.
    auto *p0 = new QWidget;
    auto *l0 = new QVBoxLayout(p0);
    auto *s0 = new QHBoxLayout;
    CTE_ST_NAME_SEARCH = edit(p0, "CTE_ST_NAME_SEARCH");
    btnStSearch = button(p0, "btnStSearch", QStringLiteral("검색"));
    s0->addWidget(CTE_ST_NAME_SEARCH);
    s0->addWidget(btnStSearch);
    l0->addLayout(s0);
    CTV_STNOLIST = grid(p0, "CTV_STNOLIST", stListModel,
                        {QStringLiteral("가맹점코드"), QStringLiteral("가맹점명"), QStringLiteral("메인여부"),
                         QStringLiteral("가맹점구분"), QStringLiteral("대표번호"), QStringLiteral("머니"),
                         QStringLiteral("좌표X"), QStringLiteral("좌표Y"), QStringLiteral("상태"),
                         QStringLiteral("발주경로"), QStringLiteral("SHOP_TYPE")});
    // The columns for the store code, the coordinates, the status, the order path and SHOP_TYPE
    // are carried for the code and not shown. Hiding affects the view alone: the model still
    // returns them under the same column numbers, so headings must not be reordered without
    // changing this list.
    for (int c : {0, 6, 7, 8, 9, 10})
        CTV_STNOLIST->setColumnHidden(c, true);
    CTV_STNOLIST->verticalHeader()->setDefaultSectionSize(40);
    CTV_STNOLIST->horizontalHeader()->setFixedHeight(40);
    l0->addWidget(CTV_STNOLIST);
    lblStMoneySum = named(new QLabel(QStringLiteral("0"), p0), "lblStMoneySum"); // footer: the money summed
    lblStMoneySum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l0->addWidget(lblStMoneySum);
    cxPageControl1->addTab(p0, QStringLiteral("발주가맹점"));
    // 1 delivery groups.
    auto *p1 = new QWidget;
    auto *l1 = new QVBoxLayout(p1);
    auto *s1 = new QHBoxLayout;
    CTE_DVRY_NAME = edit(p1, "CTE_DVRY_NAME");
    btnDvrySearch = button(p1, "btnDvrySearch", QStringLiteral("검색"));
    s1->addWidget(CTE_DVRY_NAME);
    s1->addWidget(btnDvrySearch);
    l1->addLayout(s1);
    CTV_DVRY_TYPE =
        grid(p1, "CTV_DVRY_TYPE", dvryTypeModel,
             {QStringLiteral("배송그룹명"), QStringLiteral("배송그룹"), QStringLiteral("서비스\r\n가능유무"),
              QStringLiteral("지연"), QStringLiteral("할증"), QStringLiteral("연락처")});
    // Hides the group code, which the click handler in connectHandlers reads to find the group in
    // CCB_O8.
    CTV_DVRY_TYPE->setColumnHidden(1, true);
    l1->addWidget(CTV_DVRY_TYPE);
    cxPageControl1->addTab(p1, QStringLiteral("발주배송그룹"));
    // 2 customer.
    auto *p2 = new QWidget;
    auto *l2 = new QFormLayout(p2);
    CTE_CU_NAME = edit(p2, "CTE_CU_NAME");
    CTE_CU_MEMO = edit(p2, "CTE_CU_MEMO");
    CTE_USE_CNT = edit(p2, "CTE_USE_CNT", true);
    CCB_GENDER = named(new QComboBox(p2), "CCB_GENDER");
    CCB_AGE = named(new QComboBox(p2), "CCB_AGE");
    CRB_CUST = named(new QCheckBox(p2), "CRB_CUST");
    cxLabel18 = named(new QLabel(QStringLiteral("회원소속"), p2), "cxLabel18");
    cxImageComboBox1 = named(new QComboBox(p2), "cxImageComboBox1");
    CTE_APP_AUTH_DT = edit(p2, "CTE_APP_AUTH_DT", true);
    CTE_FIRST_ORD_DT = edit(p2, "CTE_FIRST_ORD_DT", true);
    CTE_APP_CNT = edit(p2, "CTE_APP_CNT", true);
    CTE_VELTO_PAY = edit(p2, "CTE_VELTO_PAY", true);
    cxButton19 = button(p2, "cxButton19", QStringLiteral("저장"));
    l2->addRow(QStringLiteral("고객명"), CTE_CU_NAME);
    l2->addRow(QStringLiteral("고객메모"), CTE_CU_MEMO);
    l2->addRow(QStringLiteral("이용횟수"), CTE_USE_CNT);
    l2->addRow(QStringLiteral("성별"), CCB_GENDER);
    l2->addRow(QStringLiteral("연령"), CCB_AGE);
    l2->addRow(cxLabel18, cxImageComboBox1);
    l2->addRow(QStringLiteral("어플인증일"), CTE_APP_AUTH_DT);
    l2->addRow(QStringLiteral("첫주문일"), CTE_FIRST_ORD_DT);
    l2->addRow(QStringLiteral("어플\r\n주문횟수"), CTE_APP_CNT);
    l2->addRow(QStringLiteral("머니"), CTE_VELTO_PAY);
    // The form's label column takes any widget, so the check box stands where the other rows have
    // their caption, with the save button beside it.
    l2->addRow(CRB_CUST, cxButton19);
    // Made without headings, so the model has no columns at first; whatever fills it has to set
    // them. Several other grids on these pages start the same way.
    CTV_CU_ORD = grid(p2, "CTV_CU_ORD", cuOrdModel, {});
    l2->addRow(CTV_CU_ORD);
    cxPageControl1->addTab(p2, QStringLiteral("  고객정보  "));
    // Belongs to the window and not to the customer page, so changing pages does not hide it by
    // itself; the page handler in connectHandlers does that for page 3.
    pnl_Cu_Old_Addr = named(new QFrame(this), "pnl_Cu_Old_Addr");
    auto *la = new QVBoxLayout(pnl_Cu_Old_Addr);
    auto *addrCaption = new QHBoxLayout;
    lblCuOldAddr = named(new QLabel(QStringLiteral("고객이용 주소내역"), pnl_Cu_Old_Addr), "lblCuOldAddr");
    cxButton14 = button(pnl_Cu_Old_Addr, "cxButton14", QStringLiteral("닫기"));
    addrCaption->addWidget(lblCuOldAddr, 1);
    addrCaption->addWidget(cxButton14);
    la->addLayout(addrCaption);
    CTV_CU_ADDR = grid(pnl_Cu_Old_Addr, "CTV_CU_ADDR", cuAddrModel, {});
    la->addWidget(CTV_CU_ADDR);
    pnl_Cu_Old_Addr->setVisible(false);
    // 3 address names: map, detail keypad, frequent places and address search.
    auto *p3 = new QWidget;
    auto *l3 = new QVBoxLayout(p3);
    cxPageControl2 = named(new QTabWidget(p3), "cxPageControl2");
    CRM_MAP = named(new QWidget, "CRM_MAP");
    auto *mapLayout = new QVBoxLayout(CRM_MAP); // the route map's browser is laid in here
    mapLayout->setContentsMargins(0, 0, 0, 0);
    cxPageControl2->addTab(CRM_MAP, QStringLiteral("지도"));
    // Only an empty page here. The constructor calls buildDetailKeys later, when this widget
    // already exists.
    pageDetailKeys = named(new QWidget, "pageDetailKeys");
    cxPageControl2->addTab(pageDetailKeys, QStringLiteral("상세지명"));
    auto *places = new QWidget;
    auto *lp = new QVBoxLayout(places);
    auto *sp = new QHBoxLayout;
    CTE_ADDR_WORD_S2 = edit(places, "CTE_ADDR_WORD_S2");
    CCB_DISTANCE = named(new QComboBox(places), "CCB_DISTANCE");
    btnAddrWordSearch = button(places, "btnAddrWordSearch", QStringLiteral("검색"));
    cxButton106 = button(places, "cxButton106", QStringLiteral("자주쓰는 명칭"));
    // The two radio buttons share the parent places and so exclude each other; neither is checked
    // here.
    CRB_DONG = named(new QRadioButton(QStringLiteral("법정동"), places), "CRB_DONG");
    CRB_DONG8 = named(new QRadioButton(QStringLiteral("행정동"), places), "CRB_DONG8");
    for (QWidget *w : std::initializer_list<QWidget *>{CTE_ADDR_WORD_S2, CCB_DISTANCE, btnAddrWordSearch, cxButton106,
                                                       CRB_DONG, CRB_DONG8})
        sp->addWidget(w);
    lp->addLayout(sp);
    auto *lists = new QHBoxLayout;
    CTV_ADDR_GRP = grid(places, "CTV_ADDR_GRP", addrGrpModel, {});
    CTV_ADDR_DONG = grid(places, "CTV_ADDR_DONG", addrDongModel, {});
    CTV_BUNJI2 = named(new QListWidget(places), "CTV_BUNJI2");
    CTV_CHOSUNG = named(new QListWidget(places), "CTV_CHOSUNG");
    lists->addWidget(CTV_ADDR_GRP);
    lists->addWidget(CTV_ADDR_DONG);
    lists->addWidget(CTV_BUNJI2);
    lists->addWidget(CTV_CHOSUNG);
    lp->addLayout(lists);
    cxPageControl4 = named(new QTabWidget(places), "cxPageControl4");
    CTV_ADDR_WORD = grid(places, "CTV_ADDR_WORD", addrWordModel, {});
    cxGridADDRGrpAll = grid(places, "cxGridADDRGrpAll", addrGrpAllModel, {});
    cxPageControl4->addTab(CTV_ADDR_WORD, QStringLiteral("자주사용하는명칭"));
    cxPageControl4->addTab(cxGridADDRGrpAll, QStringLiteral("주소검색"));
    lp->addWidget(cxPageControl4, 1);
    PNL_ADDR_OVER = named(new QFrame(places), "PNL_ADDR_OVER"); // navy cover while the popup is used
    // A plain child widget does not paint its palette's window colour unless this is on; without
    // it the navy set below would not show.
    PNL_ADDR_OVER->setAutoFillBackground(true);
    QPalette navy = PNL_ADDR_OVER->palette();
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    PNL_ADDR_OVER->setPalette(navy);
    PNL_ADDR_OVER->setVisible(false);
    cxPageControl2->addTab(places, QStringLiteral("자주사용하는명칭"));
    l3->addWidget(cxPageControl2);
    cxPageControl1->addTab(p3, QStringLiteral("  주소명칭  "));
    // 4 status history.
    auto *p4 = new QWidget;
    auto *l4 = new QVBoxLayout(p4);
    CTV_ORD_HIST = grid(p4, "CTV_ORD_HIST", ordHistModel, {});
    l4->addWidget(CTV_ORD_HIST);
    cxPageControl1->addTab(p4, QStringLiteral("상세이력"));
    // 5 money transfer.
    auto *p5 = new QWidget;
    auto *l5 = new QVBoxLayout(p5);
    cxCurrencyEdit2 = edit(p5, "cxCurrencyEdit2", true);
    cxCurrencyEdit3 = edit(p5, "cxCurrencyEdit3", true);
    // The balances are line edits and not amount boxes: showBalances writes finished texts into
    // them, and a text can also be empty, which a spin box showing a number could not express as
    // easily.
    for (QLineEdit *e : {cxCurrencyEdit2, cxCurrencyEdit3})
        e->setAlignment(Qt::AlignRight);
    l5->addWidget(new QLabel(QStringLiteral("페이잔액"), p5));
    l5->addWidget(cxCurrencyEdit2);
    l5->addWidget(new QLabel(QStringLiteral("페이송금가능금액"), p5));
    l5->addWidget(cxCurrencyEdit3);
    sendCash = new kv::intake::TransferPanel(p5, l5, QStringLiteral("페이받을자"));
    cxPageControl1->addTab(p5, QStringLiteral("페이송금"));
    // 6 riders.
    auto *p6 = new QWidget;
    auto *l6 = new QVBoxLayout(p6);
    auto *s6 = new QHBoxLayout;
    CTE_DVLY_SEARCH = edit(p6, "CTE_DVLY_SEARCH");
    CTE_DVLY_SEARCH->setPlaceholderText(QStringLiteral("배송원명/단말기번호"));
    btnRiderSearch = button(p6, "btnRiderSearch", QStringLiteral("검색"));
    s6->addWidget(CTE_DVLY_SEARCH);
    s6->addWidget(btnRiderSearch);
    l6->addLayout(s6);
    CTV_DVRY = grid(p6, "CTV_DVRY", dvryModel,
                    {QStringLiteral("배송원명"), QStringLiteral("접속"), QStringLiteral("총판명"),
                     QStringLiteral("연락처"), QStringLiteral("운행(배차+출발)"), QStringLiteral("즉시배차"),
                     QStringLiteral("기사코드"), QStringLiteral("상태"), QStringLiteral("접속상태"),
                     QStringLiteral("소속총판코드"), QStringLiteral("운행대기상태"), QStringLiteral("단말기번호")});
    // Columns 6 to 11, from the rider code to the terminal number, are kept in the model for the
    // code and hidden from the user. The bound 12 is the number of headings above, so a column
    // added at the end stays visible unless the bound grows with it.
    for (int c = 6; c < 12; ++c)
        CTV_DVRY->setColumnHidden(c, true);
    l6->addWidget(CTV_DVRY);
    cxPageControl1->addTab(p6, QStringLiteral("배송원배차"));

    // The user's saved phrases.
    // The user's saved phrases: label "설정n" (Tag n) beside the n-th field.
    pnlUserMsg = named(new QFrame(this), "pnlUserMsg");
    auto *lm = new QVBoxLayout(pnlUserMsg);
    lblUserMsgCaption = named(new QLabel(QStringLiteral("사용자 저장 문구"), pnlUserMsg), "lblUserMsgCaption");
    lm->addWidget(lblUserMsgCaption);
    auto *phraseRows = new QGridLayout;
    const QStringList phraseLabels = kv::courier::userPhraseLabels();
    // The array's size decides the number of rows. value() gives an empty text when there are
    // fewer labels than fields, where an index would be out of range.
    for (std::size_t i = 0; i < CTE_USER_MSG.size(); ++i) {
        lblUserMsg[i] = new QLabel(phraseLabels.value(int(i)), pnlUserMsg);
        // Names and tags count from 1 while the arrays count from 0: element 0 is "lblUserMsg1"
        // with Tag 1 and goes with "CTE_USER_MSG1". Code that gets from a tag to a field has to
        // subtract one.
        lblUserMsg[i]->setObjectName(QStringLiteral("lblUserMsg%1").arg(i + 1));
        lblUserMsg[i]->setProperty("Tag", int(i + 1));
        lblUserMsg[i]->setCursor(Qt::PointingHandCursor);
        CTE_USER_MSG[i] = new QLineEdit(pnlUserMsg);
        CTE_USER_MSG[i]->setObjectName(QStringLiteral("CTE_USER_MSG%1").arg(i + 1));
        phraseRows->addWidget(lblUserMsg[i], int(i), 0);
        phraseRows->addWidget(CTE_USER_MSG[i], int(i), 1);
    }
    lm->addLayout(phraseRows);
    // Like the address history panel, this one is a child of the window outside its layout and
    // stays hidden until code shows it.
    pnlUserMsg->setVisible(false);
}

// Builds two button groups in one bar: one to accept, inquire or close for a new order, one to
// change or close for an existing order. Both close buttons lead to closeAsked. The last stretch
// keeps the groups at the left edge.
void TFRM_ACCEPT_QUICK::buildButtons(QWidget *host)
{
    auto *bar = new QHBoxLayout(host);
    bar->setContentsMargins(0, 0, 0, 0);
    CGB_ACC = named(new QGroupBox(host), "CGB_ACC");
    auto *acc = new QHBoxLayout(CGB_ACC);
    acc->setContentsMargins(0, 0, 0, 0);
    CBT_ACCEPT = button(CGB_ACC, "CBT_ACCEPT", QStringLiteral("접수"));
    // The tag repeats the status for the new order, but the click handler passes its own text
    // "1001"; changing one does not change the other. The same holds for 4003 below.
    CBT_ACCEPT->setProperty("Tag", 1001);
    CBT_REQ = button(CGB_ACC, "CBT_REQ", QStringLiteral("문의"));
    CBT_REQ->setProperty("Tag", 4003);
    CBT_CLOSE = button(CGB_ACC, "CBT_CLOSE", QStringLiteral("닫기"));
    for (QPushButton *b : {CBT_ACCEPT, CBT_REQ, CBT_CLOSE})
        acc->addWidget(b);
    bar->addWidget(CGB_ACC);
    CGB_MOD = named(new QGroupBox(host), "CGB_MOD");
    auto *mod = new QHBoxLayout(CGB_MOD);
    mod->setContentsMargins(0, 0, 0, 0);
    CBT_10009 = button(CGB_MOD, "CBT_10009", QStringLiteral("수정"));
    CBT_10009->setProperty("Tag", 1009);
    CBT_MOD_CLOSE = button(CGB_MOD, "CBT_MOD_CLOSE", QStringLiteral("닫기"));
    mod->addWidget(CBT_10009);
    mod->addWidget(CBT_MOD_CLOSE);
    // The bar starts in its new-order state; a hidden group takes no room, so the two can trade
    // places by visibility alone.
    CGB_MOD->setVisible(false);
    bar->addWidget(CGB_MOD);
    bar->addStretch();
    PPM_CANCEL = named(new QMenu(this), "PPM_CANCEL");
}

// Takes plain numbers, while groupBalances may return an empty figure. A caller that has no figure
// must not pass a 0 in its place, since 0 would be shown as a real balance.
void TFRM_ACCEPT_QUICK::showBalances(qint64 cashLessOutstanding, qint64 free)
{
    // The fixed locale keeps the commas the same whatever the system's settings: 1234567 becomes
    // "1,234,567" and -5000 becomes "-5,000".
    const QLocale numbers(QLocale::English); // "#,##0"
    cxCurrencyEdit2->setText(numbers.toString(cashLessOutstanding));
    cxCurrencyEdit3->setText(numbers.toString(free));
}
