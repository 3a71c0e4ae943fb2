// The board's filter panel: status, payment, group and distance controls, the search boxes and the branch,
// order-path and POS-type pickers, read into the filter's inputs; proc_Filter applies them to every
// attached grid. While a search box is being edited only the application of order batches waits (at most
// the applier's hold time); the poll, the riders, the keep-alive and the messages go on. The pickers'
// click rules, the selection lists they publish on closing, the saved selection, and the flag that keeps
// the order loads waiting while one is open are here too.

#include "orders/board/sections/boardfilterpanel.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "orders/board/pickerrules.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/delivery/deliveryapplier.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Explicitly disabled, not merely inside a disabled window (the main window is disabled while it loads).
bool ownEnabled(const QWidget *w)
{
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

bool pressed(const QPushButton *b)
{
    return b && b->isChecked();
}

// The box's text as a search: trimmed, and nothing when blank or when it is the box's hint.
QString effectiveText(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t == e->placeholderText().trimmed() ? QString() : t;
}

int branchFirstIndex()
{
    // Head offices' branch pickers start with "전체".
    return kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('7') ? 1 : 0;
}

QList<bool> checks(const kv::CheckComboBox *c)
{
    QList<bool> out;
    for (int i = 0; i < c->itemCount(); ++i)
        out << c->isItemChecked(i);
    return out;
}

// Writes the states back with the picker's Tag at 1, so its own change handler ignores them.
void setChecks(kv::CheckComboBox *c, const QList<bool> &states)
{
    const int tag = c->tag();
    c->setTag(1);
    for (int i = 0; i < states.size() && i < c->itemCount(); ++i)
        c->setItemChecked(i, states.at(i));
    c->setTag(tag);
}

} // namespace

namespace kv::orders {

BoardFilterPanel::BoardFilterPanel(QWidget *board, QBoxLayout *pickerRow) : QObject(board), m_window(board)
{
    setObjectName(QStringLiteral("boardFilterPanel"));
    auto makePicker = [&](const char *name) {
        auto *c = new kv::CheckComboBox(board);
        c->setObjectName(QLatin1String(name));
        pickerRow->addWidget(c);
        return c;
    };
    cccbBrName = makePicker("cccbBrName");
    cccbBrCode = makePicker("cccbBrCode");
    cccbDvryTypeCD = makePicker("cccbDvryTypeCD");
    cccbBrstCode = makePicker("cccbBrstCode");
    // The code lists run parallel to the branch picker for the board's own use; the user never sees them.
    for (QWidget *codes : {static_cast<QWidget *>(cccbBrCode), static_cast<QWidget *>(cccbDvryTypeCD),
                           static_cast<QWidget *>(cccbBrstCode)})
        codes->hide();
}

void BoardFilterPanel::createPanel(const FilterPanelBoard &board)
{
    m_board = board;
    pnlFilter = new QWidget(m_window);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    // Three rows, so that every button and search box shows on a 1600-pixel screen: the status buttons;
    // the payment, group and distance buttons; the search boxes.
    auto *rows = new QVBoxLayout(pnlFilter);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    auto button = [&](const char *name, const QString &caption, bool checked, int tag = 0) {
        auto *b = new QPushButton(caption, pnlFilter);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setChecked(checked);
        b->setProperty("Tag", tag);
        row->addWidget(b);
        return b;
    };
    CBT_ST_ALL = button("CBT_ST_ALL", QStringLiteral("전체"), true);
    CBT_ST_ACC = button("CBT_ST_ACC", QStringLiteral("접수"), false, 1001);
    CBT_ST_READY = button("CBT_ST_READY", QStringLiteral("요청"), false, 2001);
    CBT_ST_BAECHA = button("CBT_ST_BAECHA", QStringLiteral("배차"), false, 3001);
    CBT_ST_PICKUP = button("CBT_ST_PICKUP", QStringLiteral("출발"), false, 3003);
    CBT_ST_END = button("CBT_ST_END", QStringLiteral("완료"), false, 4001);
    CBT_ST_CANCEL = button("CBT_ST_CANCEL", QStringLiteral("취소"), false, 4002);
    CBT_ST_WAIT = button("CBT_ST_WAIT", QStringLiteral("대기"), false, 1002);
    CBT_ST_QUE = button("CBT_ST_QUE", QStringLiteral("문의"), false, 4003);
    const auto nextRow = [&] {
        row->addStretch();
        row = new QHBoxLayout;
        rows->addLayout(row);
    };
    nextRow();
    CBT_PAY_ALL = button("CBT_PAY_ALL", QStringLiteral("결       제"), true);
    CBT_PAY_CASH = button("CBT_PAY_CASH", QStringLiteral("현금"), false);
    CBT_PAY_CARD = button("CBT_PAY_CARD", QStringLiteral("카드"), false);
    CBT_PAY_PRE = button("CBT_PAY_PRE", QStringLiteral("선결제"), false);
    btnSelectGrp = button("btnSelectGrp", QStringLiteral("그룹"), true);
    btnSelectBaeCha = button("btnSelectBaeCha", QStringLiteral("배차"), false);
    btnMyReadyCall = button("btnMyReadyCall", QStringLiteral("지 정 배 차"), false);
    btnMyReadyCall->hide();
    CBT_DVRY_DIST = button("CBT_DVRY_DIST", QStringLiteral("관 제 거 리"), true);
    TrackBar1 = new QSlider(Qt::Horizontal, pnlFilter);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 10);
    // Until the settings are read the slider shows the distance in force (10 km).
    TrackBar1->setValue(9);
    row->addWidget(TrackBar1);
    lbDvryDistance = new QLabel(QStringLiteral("10km"), pnlFilter);
    lbDvryDistance->setObjectName(QStringLiteral("lbDvryDistance"));
    row->addWidget(lbDvryDistance);
    // Shown once the order-driven dispatch board is opened: how orders reach that board.
    lbWkControlInfo =
        new QLabel(QStringLiteral("컨트롤키+마우스왼쪽 주문선택=관제화면 주문선택(기사 배차가능 주문만)"), pnlFilter);
    lbWkControlInfo->setObjectName(QStringLiteral("lbWkControlInfo"));
    lbWkControlInfo->hide();
    row->addWidget(lbWkControlInfo);
    nextRow();
    auto edit = [&](const char *name, const QString &hint) {
        auto *e = new QLineEdit(pnlFilter);
        e->setObjectName(QLatin1String(name));
        // The hint stands in the empty box, so entering a box never has to clear it.
        e->setPlaceholderText(hint);
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] {
            proc_Filter();
            m_board.applier->release();
        });
        row->addWidget(e);
        return e;
    };
    CTE_CU_ADDR = edit("CTE_CU_ADDR", QStringLiteral("도   착   지"));
    CTE_WK_NAME = edit("CTE_WK_NAME", QStringLiteral("배송원연락처/명"));
    CTE_CU_NAME = edit("CTE_CU_NAME", QStringLiteral("가 맹 점  명"));
    CTE_CU_TEL = edit("CTE_CU_TEL", QStringLiteral("고 객  전 화"));
    CTE_CU_TEL->hide();
    CTE_ORD_NO = edit("CTE_ORD_NO", QStringLiteral("접 수  번 호"));
    CBT_SEARCH = new QPushButton(QStringLiteral("검색"), pnlFilter);
    CBT_SEARCH->setObjectName(QStringLiteral("CBT_SEARCH"));
    row->addWidget(CBT_SEARCH);
    auto picker = [&](const char *name) {
        auto *c = new kv::CheckComboBox(pnlFilter);
        c->setObjectName(QLatin1String(name));
        c->hide(); // shown for call-centre agents only
        row->addWidget(c);
        return c;
    };
    cccbPathCd = picker("cccbPathCd");
    cccbPosTypeCd = picker("cccbPosTypeCd");
    row->addStretch();

    // The "all" buttons set their group; a Tag of 1 only synchronises the buttons (the show handler).
    const QList<QPushButton *> statuses{CBT_ST_ACC, CBT_ST_READY,  CBT_ST_BAECHA, CBT_ST_PICKUP,
                                        CBT_ST_END, CBT_ST_CANCEL, CBT_ST_WAIT,   CBT_ST_QUE};
    const QList<QPushButton *> payments{CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE};
    auto allButton = [this](QPushButton *all, QList<QPushButton *> members) {
        connect(all, &QPushButton::clicked, this, [this, all, members] {
            for (QPushButton *b : members)
                b->setChecked(all->isChecked());
            if (all->property("Tag").toInt() != 1)
                proc_Filter();
        });
        for (QPushButton *b : members)
            connect(b, &QPushButton::clicked, this, [this, all, members] {
                all->setChecked(
                    std::all_of(members.begin(), members.end(), [](QPushButton *m) { return m->isChecked(); }));
                proc_Filter();
            });
    };
    allButton(CBT_ST_ALL, statuses);
    allButton(CBT_PAY_ALL, payments);
    connect(m_board.shareFilter, &BoardShareFilter::ownGroupClicked, this, [this] {
        if (m_board.shareFilter->ownGroupPressed() || m_board.shareFilter->sharedGroupPressed())
            btnMyReadyCall->setChecked(false);
        proc_Filter();
    });
    connect(m_board.shareFilter, &BoardShareFilter::sharedGroupClicked, this, [this] { proc_Filter(); });
    // The distance button cannot be released.
    connect(CBT_DVRY_DIST, &QPushButton::clicked, this, [this] { CBT_DVRY_DIST->setChecked(true); });
    connect(TrackBar1, &QSlider::valueChanged, this, &BoardFilterPanel::cxTrackBar1PropertiesChange);
    connect(CBT_SEARCH, &QPushButton::clicked, this, &BoardFilterPanel::CBT_SEARCHClick);
    // Group mode shows the own/shared group buttons, dispatch mode the designated-dispatch button.
    auto groupMode = [this](bool group) {
        btnSelectGrp->setChecked(group);
        btnSelectBaeCha->setChecked(!group);
        m_board.shareFilter->setGroupMode(group, gi_SelBrCount == 1);
        btnMyReadyCall->setVisible(!group);
        btnMyReadyCall->setEnabled(!group);
        btnMyReadyCall->setChecked(!group);
        proc_Filter();
    };
    connect(btnSelectGrp, &QPushButton::clicked, this, [groupMode] { groupMode(true); });
    connect(btnSelectBaeCha, &QPushButton::clicked, this, [groupMode] { groupMode(false); });
    // Designated dispatch pressed releases the group buttons; the filter reads all three.
    connect(btnMyReadyCall, &QPushButton::clicked, this, [this] {
        if (btnMyReadyCall->isChecked()) {
            m_board.shareFilter->releaseGroups();
        }
        proc_Filter();
    });

    m_boardFilter.attach(BoardGrid::Live, qobject_cast<GridFilterProxy *>(m_board.liveFilter));
    m_boardFilter.attach(BoardGrid::Completed, qobject_cast<GridFilterProxy *>(m_board.compFilter));
    connectPickers();
}

kv::CheckComboBox *BoardFilterPanel::picker(Picker which) const
{
    switch (which) {
    case Picker::BranchNames:
        return cccbBrName;
    case Picker::BranchCodes:
        return cccbBrCode;
    case Picker::DeliveryTypes:
        return cccbDvryTypeCD;
    case Picker::MasterStores:
        return cccbBrstCode;
    case Picker::OrderPaths:
        return cccbPathCd;
    case Picker::PosTypes:
        return cccbPosTypeCd;
    }
    return nullptr;
}

void BoardFilterPanel::showAgentPickers(bool agent)
{
    if (agent && cccbPathCd) {
        cccbPathCd->show();
        cccbPosTypeCd->show();
        cccbBrName->hide();
        return;
    }
    cccbBrName->show();
    if (cccbPathCd) {
        cccbPathCd->hide();
        cccbPosTypeCd->hide();
    }
}

void BoardFilterPanel::setWorkControlHintShown(bool shown)
{
    if (lbWkControlInfo)
        lbWkControlInfo->setVisible(shown);
}

void BoardFilterPanel::searchOnly(SearchBox box, const QString &text)
{
    QLineEdit *target = nullptr;
    switch (box) {
    case SearchBox::Address:
        target = CTE_CU_ADDR;
        break;
    case SearchBox::Rider:
        target = CTE_WK_NAME;
        break;
    case SearchBox::Store:
        target = CTE_CU_NAME;
        break;
    case SearchBox::Phone:
        target = CTE_CU_TEL;
        break;
    }
    for (QLineEdit *e : {CTE_CU_ADDR, CTE_WK_NAME, CTE_CU_NAME, CTE_CU_TEL}) {
        if (e == target)
            e->setText(text);
        else
            e->clear();
    }
    proc_Filter();
}

void BoardFilterPanel::clearSearchBoxes()
{
    for (QLineEdit *box : {CTE_CU_ADDR, CTE_WK_NAME, CTE_CU_NAME, CTE_CU_TEL, CTE_ORD_NO})
        box->clear();
    proc_Filter();
}

QList<bool> BoardFilterPanel::branchChecks() const
{
    return checks(cccbBrName);
}

void BoardFilterPanel::branchChecksChanged()
{
    cccbBrNamePropertiesChange();
}

void BoardFilterPanel::applyBranchSelection()
{
    cccbBrNamePropertiesCloseUp();
}

void BoardFilterPanel::applyCodeSelections()
{
    cccbPathCdPropertiesCloseUp();
    cccbPosTypeCdPropertiesCloseUp();
}

QStringList BoardFilterPanel::checkedBranchCodes(int first) const
{
    QStringList codes;
    for (int i = first; i < cccbBrName->itemCount(); ++i)
        if (cccbBrName->isItemChecked(i))
            codes << cccbBrCode->itemDescription(i);
    return codes;
}

BoardFilterInputs BoardFilterPanel::filterInputs() const
{
    BoardFilterInputs in;
    in.userKind = kv::userKind(USER_INFO.USER_TYPE_CD);
    const int first = branchFirstIndex();
    in.selBrCode = gsl_SelBrCode;
    in.allBranchesChecked = first == 1 && cccbBrName->isItemChecked(0);
    for (int i = first; i < cccbBrName->itemCount(); ++i)
        if (cccbBrName->isItemChecked(i))
            in.checkedBranches.append({cccbBrCode->itemDescription(i), cccbDvryTypeCD->itemDescription(i)});
    in.tel = effectiveText(CTE_CU_TEL);
    in.addr = effectiveText(CTE_CU_ADDR);
    in.name = effectiveText(CTE_CU_NAME);
    in.wk = effectiveText(CTE_WK_NAME);
    in.ordNo = effectiveText(CTE_ORD_NO);
    in.ordIn = m_board.shareFilter->ownGroupPressed();
    in.wkIn = m_board.shareFilter->sharedGroupPressed();
    in.ordInEnabled = m_board.shareFilter->ownGroupEnabled();
    in.myReadyCall = pressed(btnMyReadyCall);
    in.selectBaeCha = pressed(btnSelectBaeCha);
    in.selectBaeChaEnabled = ownEnabled(btnSelectBaeCha);
    in.selDvryTypeCd = gsl_SelDvryTypeCd;
    for (const TSHARE_GROUP &g : SHARE_GROUP_LIST)
        in.shareGroups.append({g.DVRY_TYPE_CD.str(), g.SH_DVRY_TYPE_CD.str(), g.DVRY_SHARE_TYPE.str()});
    in.nowText = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    in.payAll = pressed(CBT_PAY_ALL);
    in.payCash = pressed(CBT_PAY_CASH);
    in.payCard = pressed(CBT_PAY_CARD);
    in.payPre = pressed(CBT_PAY_PRE);
    in.stAll = pressed(CBT_ST_ALL);
    in.stAcc = pressed(CBT_ST_ACC);
    in.stReady = pressed(CBT_ST_READY);
    in.stBaecha = pressed(CBT_ST_BAECHA);
    in.stPickup = pressed(CBT_ST_PICKUP);
    in.stEnd = pressed(CBT_ST_END);
    in.stCancel = pressed(CBT_ST_CANCEL);
    in.stWait = pressed(CBT_ST_WAIT);
    in.stQue = pressed(CBT_ST_QUE);
    in.distance = gd_DvryDistance;
    in.selectGrp = pressed(btnSelectGrp);
    in.selectGrpEnabled = ownEnabled(btnSelectGrp);
    for (int i = 1; i < cccbPathCd->itemCount(); ++i)
        if (cccbPathCd->isItemChecked(i))
            in.pathTags << cccbPathCd->itemCode(i);
    for (int i = 1; i < cccbPosTypeCd->itemCount(); ++i)
        if (cccbPosTypeCd->isItemChecked(i))
            in.posTags << cccbPosTypeCd->itemCode(i);
    in.pathText = cccbPathCd->checkedText();
    in.posText = cccbPosTypeCd->checkedText();
    return in;
}

void BoardFilterPanel::proc_Filter()
{
    // Every grid is rebuilt only for what changed since its own last build; failures are logged by the
    // filter and the grids stay filtered. The counters always follow.
    const BoardFilterInputs in = filterInputs();
    m_boardFilter.run(in);
    emit searchCriteriaChanged(searchCriteriaText(in));
    emit filterApplied();
}

void BoardFilterPanel::cxTrackBar1PropertiesChange(int position)
{
    if (position >= 10) {
        gd_DvryDistance = 9999;
        lbDvryDistance->setText(LAN_UNLIMITED.isEmpty() ? QStringLiteral("무제한") : LAN_UNLIMITED);
    } else {
        gd_DvryDistance = position + 1;
        lbDvryDistance->setText(QString::number(position + 1) + QStringLiteral("km"));
    }
    if (go_IniFile)
        go_IniFile->WriteString(QStringLiteral("ORD"), QStringLiteral("DISPOS"), QString::number(position));
    proc_Filter();
}

void BoardFilterPanel::restoreFilterSettings()
{
    const int pos = go_IniFile ? go_IniFile->ReadInteger(QStringLiteral("ORD"), QStringLiteral("DISPOS"), 9) : 9;
    const QSignalBlocker block(TrackBar1);
    TrackBar1->setValue(std::clamp(pos, 0, 10));
    // Applied also when the position did not move, so the distance always matches the slider.
    cxTrackBar1PropertiesChange(TrackBar1->value());
}

void BoardFilterPanel::CBT_SEARCHClick()
{
    // The same-day and hub tabs run their own filters.
    QWidget *tab = m_board.tabs.cxPageControl1->currentWidget();
    CBT_SEARCH->setEnabled(false);
    if (tab == m_board.tabs.tbA3SameDay || tab == m_board.tabs.tbEndSameDay) {
        emit sameDaySearchRequested(false);
    } else if (tab == m_board.tabs.tbHUBSameDay) {
        emit sameDaySearchRequested(true);
    } else {
        emit deliverySearchRunning(true);
        proc_Filter();
        emit deliverySearchRunning(false);
    }
    CBT_SEARCH->setEnabled(true);
}

// The search boxes are watched here; every event still goes on to them.
bool BoardFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->parent() == pnlFilter) {
        if (event->type() == QEvent::FocusIn)
            searchEditEnter(e);
        else if (event->type() == QEvent::FocusOut)
            searchEditExit(e);
    }
    return QObject::eventFilter(watched, event);
}

void BoardFilterPanel::searchEditEnter(QLineEdit *edit)
{
    proc_WriteLog(QStringLiteral("CTE_CU_NAMEEnter :") + edit->objectName());
    // Rows must not move under a criterion being typed; everything else of the poll goes on.
    m_board.applier->hold();
}

void BoardFilterPanel::searchEditExit(QLineEdit *edit)
{
    proc_WriteLog(QStringLiteral("CTE_CU_NAMEExit :") + edit->objectName() + QStringLiteral(" |") + edit->text() +
                  QLatin1Char('|'));
    proc_Filter();
    m_board.applier->release();
}

void BoardFilterPanel::connectPickers()
{
    for (kv::CheckComboBox *c : {cccbBrName, cccbPathCd, cccbPosTypeCd})
        connect(c, &kv::CheckComboBox::popup, this, &BoardFilterPanel::cccbBrNamePropertiesPopup);
    // The branch and path pickers share one remembered click, as the POS-type picker has its own.
    connect(cccbBrName, &kv::CheckComboBox::itemClicked, this, &BoardFilterPanel::cccbBrNamePropertiesClickCheck);
    connect(cccbPathCd, &kv::CheckComboBox::itemClicked, this, &BoardFilterPanel::cccbBrNamePropertiesClickCheck);
    connect(cccbPosTypeCd, &kv::CheckComboBox::itemClicked, this, &BoardFilterPanel::cccbPosTypeCdPropertiesClickCheck);
    connect(cccbBrName, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbBrNamePropertiesChange(); });
    connect(cccbPathCd, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbPathCdPropertiesChange(); });
    connect(cccbPosTypeCd, &kv::CheckComboBox::itemCheckedChanged, this, [this] { cccbPosTypeCdPropertiesChange(); });
    connect(cccbBrName, &kv::CheckComboBox::closeUp, this, &BoardFilterPanel::cccbBrNamePropertiesCloseUp);
    connect(cccbPathCd, &kv::CheckComboBox::closeUp, this, &BoardFilterPanel::cccbPathCdPropertiesCloseUp);
    connect(cccbPosTypeCd, &kv::CheckComboBox::closeUp, this, &BoardFilterPanel::cccbPosTypeCdPropertiesCloseUp);
}

void BoardFilterPanel::cccbBrNamePropertiesClickCheck(int itemIndex)
{
    FOrdBrComboItemIndex = cccbBrName->tag() == 1 ? -1 : itemIndex;
}

void BoardFilterPanel::cccbPosTypeCdPropertiesClickCheck(int itemIndex)
{
    FPosComboItemIndex = cccbBrName->tag() == 1 ? -1 : itemIndex;
}

void BoardFilterPanel::cccbBrNamePropertiesChange()
{
    // Another selection of branches: the completed orders and the completed same-day parcels are loaded
    // again.
    emit completedListsOutdated();
    if (cccbBrName->tag() == 1 || FOrdBrComboItemIndex == -1)
        return;
    const int clicked = FOrdBrComboItemIndex;
    FOrdBrComboItemIndex = -1;
    QList<bool> states = checks(cccbBrName);
    gi_SelBrCount = branchPickerClicked(states, clicked, branchFirstIndex());
    setChecks(cccbBrName, states);
}

void BoardFilterPanel::cccbPathCdPropertiesChange()
{
    if (cccbPathCd->tag() == 1 || FOrdBrComboItemIndex == -1)
        return;
    const int clicked = FOrdBrComboItemIndex;
    FOrdBrComboItemIndex = -1;
    QList<bool> states = checks(cccbPathCd);
    pathPickerClicked(states, checks(cccbPosTypeCd), clicked, branchFirstIndex());
    setChecks(cccbPathCd, states);
}

void BoardFilterPanel::cccbPosTypeCdPropertiesChange()
{
    if (cccbPosTypeCd->tag() == 1 || FPosComboItemIndex == -1)
        return;
    const int clicked = FPosComboItemIndex;
    FPosComboItemIndex = -1;
    QList<bool> states = checks(cccbPosTypeCd);
    posPickerClicked(states, checks(cccbPathCd), clicked, branchFirstIndex());
    setChecks(cccbPosTypeCd, states);
}

void BoardFilterPanel::cccbBrNamePropertiesPopup()
{
    emit pickerOpenChanged(true);
}

void BoardFilterPanel::cccbBrNamePropertiesCloseUp()
{
    // Whatever happens below, the order loads must not stay stopped.
    const auto reopen = qScopeGuard([this] { emit pickerOpenChanged(false); });
    try {
        const int first = branchFirstIndex();
        // Counted from the checked items: a dispatch board's picker changes them without a click here.
        const QList<bool> states = checks(cccbBrName);
        if (cccbBrName->itemCount() > first)
            gi_SelBrCount = countChecked(states, first);
        m_board.shareFilter->enableForOneBranch(gi_SelBrCount == 1);

        gsl_SelBrCode.clear();
        gsl_SelDvryTypeCd.clear();
        gsl_SelStCode.clear();
        gsl_SelBrStCode.clear();
        for (int i = first; i < states.size(); ++i) {
            if (!states.at(i))
                continue;
            gsl_SelBrCode << cccbBrCode->itemDescription(i);
            gsl_SelDvryTypeCd << cccbDvryTypeCD->itemDescription(i);
            gsl_SelBrStCode << cccbBrstCode->itemDescription(i);
            gsl_SelStCode << cccbBrstCode->itemShortDescription(i);
        }
        proc_Filter();
        emit branchSelectionChanged();

        if (go_IniFile) {
            const QString section = QStringLiteral("CHECK_BR") + USER_INFO.HD.str() + USER_INFO.BR.str();
            go_IniFile->EraseSection(section);
            for (const QString &code : std::as_const(gsl_SelBrCode))
                go_IniFile->WriteString(section, code, QString());
        }
    } catch (...) {
        proc_WriteLog(QStringLiteral("cccbBrNamePropertiesCloseUp ") + kv::currentExceptionText());
    }
}

void BoardFilterPanel::pickerCloseUp(kv::CheckComboBox *picker, QStringList &selection, const QString &section)
{
    const auto reopen = qScopeGuard([this] { emit pickerOpenChanged(false); });
    try {
        selection.clear();
        if (picker->itemCount() <= 1)
            return; // only "전체": nothing to choose, filter or save
        for (int i = 1; i < picker->itemCount(); ++i)
            if (picker->isItemChecked(i))
                selection << picker->itemCode(i);
        proc_Filter();
        emit codeSelectionChanged();
        if (go_IniFile) {
            go_IniFile->EraseSection(section);
            for (int i = 0; i < picker->itemCount(); ++i)
                go_IniFile->WriteBool(section, picker->itemCode(i), picker->isItemChecked(i));
        }
    } catch (...) {
        // The selection keeps what was built before the failure.
        proc_WriteLog(picker->objectName() + QStringLiteral("PropertiesCloseUp ") + kv::currentExceptionText());
    }
}

void BoardFilterPanel::cccbPathCdPropertiesCloseUp()
{
    pickerCloseUp(cccbPathCd, gsl_SelPathCd, QStringLiteral("CHECK_PATH_CD"));
}

void BoardFilterPanel::cccbPosTypeCdPropertiesCloseUp()
{
    pickerCloseUp(cccbPosTypeCd, gsl_SelPosTypeCd, QStringLiteral("CHECK_POS_TYPE_CD"));
}

void BoardFilterPanel::applyBranchChecks(const QList<bool> &checked)
{
    setChecks(cccbBrName, checked);
    cccbBrNamePropertiesCloseUp();
}

} // namespace kv::orders
