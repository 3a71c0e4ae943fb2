// The store-status panel of the side strip: the stores of one branch with money, contact, hours and
// connection state.

#include "foundation/records/globals.h"
#include "foundation/records/shownrows.h"
#include "foundation/system/log.h"
#include "mainwindow/desk/sidepanels.h"
#include "session/desk/panellogic.h"
#include "session/settings/settings.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Items are editable by default, so every cell of the panel is made read-only here. The item has
// no owner until appendRow hands it to the model.
QStandardItem *cell(const QString &text)
{
    auto *i = new QStandardItem(text);
    i->setEditable(false);
    return i;
}

// The text gets English digit grouping, so 1234567 shows as "1,234,567". The plain number stays
// under Qt::UserRole, where code can read the amount without parsing the text.
QStandardItem *moneyCell(qint64 v)
{
    auto *i = cell(QLocale(QLocale::English).toString(v));
    i->setData(v, Qt::UserRole);
    return i;
}

} // namespace

// The widgets belong to the returned w, while the model and the proxy belong to this object. No
// rows are loaded here: they come with the first index change of the branch box. The signals are
// connected after the initial states are set, so building the panel runs no handler and writes no
// setting.
QWidget *TSidePanels::buildStorePanel()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *top = new QHBoxLayout;
    cbStStatusBR = new kv::ImageComboBox(w);
    cbStStatusBR->setObjectName(QStringLiteral("cbStStatusBR"));
    top->addWidget(cbStStatusBR, 1);
    top->addWidget(new QLabel(QStringLiteral("가맹점명"), w));
    CTE_ST_NAME2 = new QLineEdit(w);
    CTE_ST_NAME2->setObjectName(QStringLiteral("CTE_ST_NAME2"));
    CTE_ST_NAME2->setPlaceholderText(QStringLiteral("기사명"));
    top->addWidget(CTE_ST_NAME2);
    cxButton18 = new QPushButton(QStringLiteral("검색"), w);
    cxButton18->setObjectName(QStringLiteral("cxButton18"));
    top->addWidget(cxButton18);
    v->addLayout(top);

    auto *checks = new QHBoxLayout;
    // Each box starts ticked to match its columns, which the view shows from the start. The tick
    // comes before columnSwitch connects the box, so it is not saved as a user's choice.
    const auto check = [w, checks](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, w);
        c->setObjectName(QLatin1String(name));
        c->setChecked(true);
        checks->addWidget(c);
        return c;
    };
    chkStatusTel = check("chkStatusTel", QStringLiteral("연락처"));
    chkStatusAccount = check("chkStatusAccount", QStringLiteral("가상계좌"));
    chkStatusWkDay = check("chkStatusWkDay", QStringLiteral("영업시간/요일"));
    lbStoreStatusRefresh = new QLabel(w);
    lbStoreStatusRefresh->setObjectName(QStringLiteral("lbStoreStatusRefresh"));
    checks->addStretch(1);
    checks->addWidget(lbStoreStatusRefresh);
    v->addLayout(checks);

    // The labels are positional: they must stay in the order of the SC_ columns, and
    // cbStStatusBRPropertiesChange must append its twelve cells in that same order. A new column
    // needs a change in all three places.
    storeModel = new QStandardItemModel(0, SC_COUNT, this);
    storeModel->setHorizontalHeaderLabels(
        {QStringLiteral("가맹점명"), QStringLiteral("가맹점코드"), QStringLiteral("연락처"), QStringLiteral("가상계좌"),
         QStringLiteral("메인(종속)"), QStringLiteral("머니"), QStringLiteral("미차감"), QStringLiteral("가맹점상태"),
         QStringLiteral("영업시간"), QStringLiteral("영업요일"), QStringLiteral("눈/비할증"), QStringLiteral("접속")});
    storeFilter = new kv::ShownRowsProxy(this); // rows numbered as shown
    // The view reads through the proxy, so a row number from the view is not a row number of
    // storeModel once the name filter hides rows. The filter looks at the store name column alone.
    storeFilter->setSourceModel(storeModel);
    storeFilter->setFilterKeyColumn(SC_NM);
    storeFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    CTV_STLIST_VIEW = new QTableView(w);
    CTV_STLIST_VIEW->setObjectName(QStringLiteral("CTV_STLIST_VIEW"));
    CTV_STLIST_VIEW->setModel(storeFilter);
    CTV_STLIST_VIEW->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_STLIST_VIEW->verticalHeader()->setDefaultSectionSize(30);
    // No check box governs these three columns. They are hidden from view, but their values stay
    // in the model.
    for (int c : {int(SC_CD), int(SC_STATUS), int(SC_EX_ADD)})
        CTV_STLIST_VIEW->setColumnHidden(c, true);
    v->addWidget(CTV_STLIST_VIEW, 1);
    lbStoreStatusFooter = new QLabel(w);
    lbStoreStatusFooter->setObjectName(QStringLiteral("lbStoreStatusFooter"));
    v->addWidget(lbStoreStatusFooter);

    connect(cbStStatusBR, &QComboBox::currentIndexChanged, this, &TSidePanels::cbStStatusBRPropertiesChange);
    // While the branch list is dropped down the clock's refresh waits.
    cbStStatusBR->view()->parentWidget()->installEventFilter(this);
    connect(cxButton18, &QPushButton::clicked, this, &TSidePanels::cxButton18Click);
    // Enter only applies the name filter. The search button also restarts the refresh gap through
    // cxButton18Click.
    connect(CTE_ST_NAME2, &QLineEdit::returnPressed, this,
            [this] { proc_StoreStatusTreeFilter(CTE_ST_NAME2->text()); });
    // A click on a box does two things: it shows or hides the columns and saves the choice under
    // the given key of the "User" section. setStoreColumns has to avoid the second one, so it
    // blocks the signal.
    const auto columnSwitch = [this](QCheckBox *box, const char *key) {
        connect(box, &QCheckBox::toggled, this, [this, box, key](bool on) {
            showStoreColumns(box, on);
            kv::settings::writeYesNo(kv::settings::settingsFile(), QStringLiteral("User"), QLatin1String(key), on);
        });
    };
    columnSwitch(chkStatusTel, "MainStatusTel");
    columnSwitch(chkStatusAccount, "MainStatusAccount");
    columnSwitch(chkStatusWkDay, "MainStatusWkDay");
    return w;
}

// The box is matched by its pointer. The working-time box governs two columns, the others one
// each, and an unknown box leaves the list empty, so nothing changes.
void TSidePanels::showStoreColumns(QCheckBox *box, bool on)
{
    QList<int> columns;
    if (box == chkStatusTel)
        columns = {SC_TEL};
    else if (box == chkStatusAccount)
        columns = {SC_VBANK};
    else if (box == chkStatusWkDay)
        columns = {SC_WK_TM, SC_WK_DAY};
    for (int c : columns)
        CTV_STLIST_VIEW->setColumnHidden(c, !on);
}

void TSidePanels::setStoreColumns(bool tel, bool account, bool workDay)
{
    const std::pair<QCheckBox *, bool> boxes[] = {
        {chkStatusTel, tel}, {chkStatusAccount, account}, {chkStatusWkDay, workDay}};
    for (const auto &[box, on] : boxes) {
        // The value came from the file: ticking the box must not write it back.
        const QSignalBlocker block(box);
        box->setChecked(on);
        // With the signals blocked the toggled handler does not run, so the columns must be set
        // directly here.
        showStoreColumns(box, on);
    }
}

// Rebuilds the whole list for the chosen branch from the store list in memory, then applies the
// name filter again. FB_STORE_STATUS_ST_POP stays true from the first line to the last, so an
// added early return would have to reset it.
void TSidePanels::cbStStatusBRPropertiesChange()
{
    FB_STORE_STATUS_ST_POP = true;
    const QString branch = cbStStatusBR->value();
    const QVector<kv::panels::StoreStatusRow> rows =
        kv::panels::storeStatusRows(ST_LIST, gsl_StNo.toStringList(), HD_LIST, branch);
    // Removing the rows keeps the header labels and the column count, which clear() would drop
    // along with them.
    storeModel->removeRows(0, storeModel->rowCount());
    for (const kv::panels::StoreStatusRow &r : rows) {
        QList<QStandardItem *> items{cell(r.name),     cell(r.code),     cell(r.tel),           cell(r.vbank),
                                     cell(r.type),     moneyCell(r.pay), moneyCell(r.cashOstd), cell(r.status),
                                     cell(r.workTime), cell(r.workDay),  cell(r.exAdd),         cell(r.conn)};
        const bool connected = r.conY == 1;
        bool numeric = false;
        // A status that is not a number counts as 1. So an empty status and "1" give black text,
        // while "2" gives red. The background is independent of this: white when conY is 1, grey
        // otherwise.
        int status = r.status.toInt(&numeric);
        if (!numeric)
            status = 1;
        for (QStandardItem *i : items) {
            i->setBackground(connected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xD8, 0xD8, 0xD8));
            i->setForeground(status == 1 ? QColor(Qt::black) : QColor(0xFF, 0x00, 0x00));
        }
        // The model takes ownership of the items here. Colours are set on each item beforehand
        // because the model has no row-wide colour.
        storeModel->appendRow(items);
    }
    if (!rows.isEmpty())
        lbStoreStatusFooter->setText(kv::panels::connectionFooter(rows));
    // Calling the button's handler restarts the refresh gap and filters the new rows by the name
    // still in the field.
    cxButton18Click();
    FB_STORE_STATUS_ST_POP = false;
}

// processTimerTag may be null, in which case the gap is worked out from 0. The label says that an
// update is running, but this method itself only filters the rows already loaded.
void TSidePanels::cxButton18Click()
{
    FI_STORE_STATUS_ST_GAP = kv::panels::storeRefreshGap(processTimerTag ? *processTimerTag : 0);
    lbStoreStatusRefresh->setText(QStringLiteral("정보업데이트중"));
    proc_StoreStatusTreeFilter(CTE_ST_NAME2->text());
}

// The text is matched literally anywhere in the name, so characters such as "(" or "." have no
// pattern meaning. Blank text trims to an empty filter, which shows all rows.
void TSidePanels::proc_StoreStatusTreeFilter(const QString &text)
{
    storeFilter->setFilterFixedString(text.trimmed());
}

// Only the first character of the user type counts. Kinds 7 and 5 fill the box with the given head
// office code, kind 1 with an empty code. Other kinds, and an empty type, leave the box as it is.
void TSidePanels::fillStoreStatusBranches(const QString &userTypeCd, const QString &hdCode)
{
    const QChar kind = userTypeCd.isEmpty() ? QChar() : userTypeCd.at(0);
    if (kind == QLatin1Char('7') || kind == QLatin1Char('5'))
        proc_FillBranchByHdCombo(cbStStatusBR, hdCode, true, QString());
    else if (kind == QLatin1Char('1'))
        proc_FillBranchByHdCombo(cbStStatusBR, QString(), true, QString());
}
