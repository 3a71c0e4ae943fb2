// The board's filter panel: status, payment, group and distance controls and the search boxes, read into
// the filter's inputs; proc_Filter applies them to every attached grid. While a search box is being
// edited only the application of order batches waits (at most the applier's hold time); the poll, the
// riders, the keep-alive and the messages go on.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/records/records_logic.h"
#include "orders/board/boardrights.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/board/frm_ord.h"
#include "widgets/hstrip.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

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

} // namespace

void TFRM_ORD::createFilterPanel()
{
    pnlFilter = new QWidget(this);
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
    lbWkControlInfo = new QLabel(
        QStringLiteral("컨트롤키+마우스왼쪽 주문선택=관제화면 주문선택(기사 배차가능 주문만)"), pnlFilter);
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
            m_applier->release();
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
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(1, kv::horizontalStrip(pnlFilter));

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
    connect(CBT_ORD_IN, &QPushButton::clicked, this, [this] {
        if (CBT_ORD_IN->isChecked() || CBT_WK_IN->isChecked())
            btnMyReadyCall->setChecked(false);
        proc_Filter();
    });
    connect(CBT_WK_IN, &QPushButton::clicked, this, [this] { proc_Filter(); });
    // The distance button cannot be released.
    connect(CBT_DVRY_DIST, &QPushButton::clicked, this, [this] { CBT_DVRY_DIST->setChecked(true); });
    connect(TrackBar1, &QSlider::valueChanged, this, &TFRM_ORD::cxTrackBar1PropertiesChange);
    connect(CBT_SEARCH, &QPushButton::clicked, this, &TFRM_ORD::CBT_SEARCHClick);
    // Group mode shows the own/shared group buttons, dispatch mode the designated-dispatch button.
    auto groupMode = [this](bool group) {
        btnSelectGrp->setChecked(group);
        btnSelectBaeCha->setChecked(!group);
        CBT_ORD_IN->setVisible(group);
        CBT_WK_IN->setVisible(group);
        CBT_ORD_IN->setChecked(group);
        CBT_WK_IN->setChecked(group);
        CBT_ORD_IN->setEnabled(group && gi_SelBrCount == 1);
        CBT_WK_IN->setEnabled(group && gi_SelBrCount == 1);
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
            CBT_ORD_IN->setChecked(false);
            CBT_WK_IN->setChecked(false);
        }
        proc_Filter();
    });

    m_boardFilter.attach(kv::orders::BoardGrid::Live, qobject_cast<kv::orders::GridFilterProxy *>(m_liveFilter));
    m_boardFilter.attach(kv::orders::BoardGrid::Completed, qobject_cast<kv::orders::GridFilterProxy *>(m_compFilter));
    connectPickers();
    connectLayoutSaves();
}

kv::orders::BoardFilterInputs TFRM_ORD::filterInputs() const
{
    kv::orders::BoardFilterInputs in;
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
    in.ordIn = pressed(CBT_ORD_IN);
    in.wkIn = pressed(CBT_WK_IN);
    in.ordInEnabled = ownEnabled(CBT_ORD_IN);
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
            in.pathTags << QString::number(cccbPathCd->itemTag(i));
    for (int i = 1; i < cccbPosTypeCd->itemCount(); ++i)
        if (cccbPosTypeCd->isItemChecked(i))
            in.posTags << QString::number(cccbPosTypeCd->itemTag(i));
    in.pathText = cccbPathCd->checkedText();
    in.posText = cccbPosTypeCd->checkedText();
    return in;
}

void TFRM_ORD::proc_Filter()
{
    // Every grid is rebuilt only for what changed since its own last build; failures are logged by the
    // filter and the grids stay filtered. The counters always follow.
    const kv::orders::BoardFilterInputs in = filterInputs();
    m_boardFilter.run(in);
    if (lbSearchActive) {
        const QString criteria = kv::orders::searchCriteriaText(in);
        lbSearchActive->setText(criteria.isEmpty() ? QString() : QStringLiteral("검색조건: ") + criteria);
        lbSearchActive->setVisible(!criteria.isEmpty());
    }
    emit filterApplied();
}

void TFRM_ORD::cxTrackBar1PropertiesChange(int position)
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

void TFRM_ORD::restoreFilterSettings()
{
    const int pos = go_IniFile ? go_IniFile->ReadInteger(QStringLiteral("ORD"), QStringLiteral("DISPOS"), 9) : 9;
    const QSignalBlocker block(TrackBar1);
    TrackBar1->setValue(std::clamp(pos, 0, 10));
    // Applied also when the position did not move, so the distance always matches the slider.
    cxTrackBar1PropertiesChange(TrackBar1->value());
}

void TFRM_ORD::CBT_SEARCHClick()
{
    // The same-day and hub tabs run their own filters.
    QWidget *tab = cxPageControl1->currentWidget();
    CBT_SEARCH->setEnabled(false);
    if (tab == tbA3SameDay || tab == tbEndSameDay) {
        proc_A3Filter();
    } else if (tab == tbHUBSameDay) {
        proc_HUBFilter();
    } else {
        btnOrdExcelSave->setEnabled(false);
        proc_Filter();
        btnOrdExcelSave->setEnabled(kv::orders::boardRights().excelSave);
    }
    CBT_SEARCH->setEnabled(true);
}

bool TFRM_ORD::eventFilter(QObject *watched, QEvent *event)
{
    if (gridEvent(watched, event))
        return true;
    if (headerEvent(watched, event) || sameDayPanelEvent(watched, event))
        return QWidget::eventFilter(watched, event);
    if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->parent() == pnlFilter) {
        if (event->type() == QEvent::FocusIn)
            searchEditEnter(e);
        else if (event->type() == QEvent::FocusOut)
            searchEditExit(e);
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_ORD::searchEditEnter(QLineEdit *edit)
{
    proc_WriteLog(QStringLiteral("CTE_CU_NAMEEnter :") + edit->objectName());
    // Rows must not move under a criterion being typed; everything else of the poll goes on.
    m_applier->hold();
}

void TFRM_ORD::searchEditExit(QLineEdit *edit)
{
    proc_WriteLog(QStringLiteral("CTE_CU_NAMEExit :") + edit->objectName() + QStringLiteral(" |") + edit->text() +
                  QLatin1Char('|'));
    proc_Filter();
    m_applier->release();
}
