// The board's same-day filter panel, shown on the same-day and hub tabs in place of the delivery
// filters: the status-group buttons with their counters, the four search boxes, the in/out check boxes
// of the hub tab and the order-type buttons. The panel collects the inputs; SameDayFilter
// turns them into the grids' criteria.

#include "orders/board/sections/samedayfilterpanel.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/widgethelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {

QString boxText(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t == e->placeholderText().trimmed() ? QString() : t;
}

} // namespace

namespace kv::orders {

SameDayFilterPanel::SameDayFilterPanel(const SameDayPanelBoard &board) : QObject(board.window), m_board(board)
{
    setObjectName(QStringLiteral("sameDayFilterPanel"));
    pnlSameDayFiltr = new QWidget(m_board.window);
    pnlSameDayFiltr->setObjectName(QStringLiteral("pnlSameDayFiltr"));
    // The status buttons with their counts in one row, the search boxes below them, so that the panel
    // shows whole beside the side panels.
    auto *rows = new QVBoxLayout(pnlSameDayFiltr);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *searchRow = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(searchRow);
    auto button = [&](const char *name, const QString &caption, int tag) {
        auto *b = new QPushButton(caption, pnlSameDayFiltr);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setProperty("Tag", tag);
        kv::narrowToText(b);
        row->addWidget(b);
        return b;
    };
    auto counter = [&](const char *name) {
        auto *l = new QLabel(QStringLiteral("0"), pnlSameDayFiltr);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        row->addWidget(l);
        return l;
    };
    btnA3OneDay = button("btnA3OneDay", QStringLiteral("당일배송"), 0);
    btnA3TB = button("btnA3TB", QStringLiteral("택배"), 0);
    btnA3OneDay->setChecked(true);
    btnA3TB->setChecked(true);
    btnSameDayTotal = button("btnSameDayTotal", QStringLiteral("전체"), 0);
    edSameDayTotal = counter("edSameDayTotal");
    struct Group
    {
        const char *button, *label;
        const char16_t *caption;
    };
    static const Group groups[] = {
        {"btnSameDayReg", "edSameDayReg", u"접수"},           {"btnSameDayReady", "edSameDayReady", u"요청"},
        {"btnSameDayPick", "edSameDayPick", u"배차"},         {"btnSameDayStart", "edSameDayStart", u"출발"},
        {"btnSameDayComplete", "edSameDayComplete", u"완료"}, {"btnSameDayWait", "edSameDayWait", u"대기"},
        {"btnSameDayCancel", "edSameDayCancel", u"취소"},     {"btnSameDayQ", "edSameDayQ", u"문의"},
        {"btnSameDay6000", "edSameDay6000", u"집화"},         {"btnSameDay7000", "edSameDay7000", u"간선"},
        {"btnSameDay8000", "edSameDay8000", u"지선"},         {"btnSameDay9000", "edSameDay9000", u"택배"},
    };
    m_sameDayGroupButtons.clear();
    m_sameDayCounters = {edSameDayTotal};
    for (int g = 0; g < 12; ++g) {
        m_sameDayGroupButtons << button(groups[g].button, QString::fromUtf16(groups[g].caption), g + 1);
        m_sameDayCounters << counter(groups[g].label);
    }
    // Parcels (group 12) are neither shown nor counted on the board.
    m_sameDayGroupButtons.constLast()->hide();
    m_sameDayCounters.constLast()->hide();
    btnSameDayAll = button("btnSameDayAll", QStringLiteral("당일\n배송"), 9);
    btnSameDayAll->hide();
    auto edit = [&](const char *name, const QString &hint) {
        auto *e = new QLineEdit(pnlSameDayFiltr);
        e->setObjectName(QLatin1String(name));
        e->setPlaceholderText(hint);
        e->installEventFilter(this);
        searchRow->addWidget(e);
        return e;
    };
    edSameDayOrder = edit("edSameDayOrder", QStringLiteral("접수번호/도착지"));
    edSameDayStore = edit("edSameDayStore", QStringLiteral("발주 가맹점"));
    edSameDayWorker = edit("edSameDayWorker", QStringLiteral("배송원연락처/명"));
    edSameDayCust = edit("edSameDayCust", QStringLiteral("고   객   명"));
    chkSameDayIn = new QCheckBox(QStringLiteral("입고"), pnlSameDayFiltr);
    chkSameDayIn->setObjectName(QStringLiteral("chkSameDayIn"));
    chkSameDayIn->setChecked(true);
    chkSameDayOut = new QCheckBox(QStringLiteral("출고"), pnlSameDayFiltr);
    chkSameDayOut->setObjectName(QStringLiteral("chkSameDayOut"));
    row->addStretch();
    searchRow->addWidget(chkSameDayIn);
    searchRow->addWidget(chkSameDayOut);
    searchRow->addStretch();
    edSameDayTotal->installEventFilter(this);
    pnlSameDayFiltr->hide();

    connect(btnSameDayTotal, &QPushButton::clicked, this, [this] { btnSameDayTotalClick(); });
    for (QPushButton *b : std::as_const(m_sameDayGroupButtons))
        connect(b, &QPushButton::clicked, this, [this] { btnSameDayRegClick(); });
    connect(btnSameDayAll, &QPushButton::clicked, this, [this] { btnSameDayRegClick(); });
    connect(btnA3OneDay, &QPushButton::clicked, this, [this] { proc_A3Filter(); });
    connect(chkSameDayIn, &QCheckBox::clicked, this, [this] { chkSameDayInClick(); });
    connect(chkSameDayOut, &QCheckBox::clicked, this, [this] { chkSameDayInClick(); });

    m_sameDayFilter.attach(SameDayFilter::Live, qobject_cast<GridFilterProxy *>(m_board.grids.grdA3View->model()));
    m_sameDayFilter.attach(SameDayFilter::Completed,
                           qobject_cast<GridFilterProxy *>(m_board.grids.grdEndView->model()));
    m_sameDayFilter.attach(SameDayFilter::Hub, qobject_cast<GridFilterProxy *>(m_board.grids.grdHUBView->model()));
    // The grid is repainted once, after its lists changed.
    m_sameDayFilter.updating = [this](SameDayFilter::Grid grid, bool begin) {
        QTableView *view = grid == SameDayFilter::Live        ? m_board.grids.grdA3View
                           : grid == SameDayFilter::Completed ? m_board.grids.grdEndView
                                                              : m_board.grids.grdHUBView;
        view->setUpdatesEnabled(!begin);
    };

    // The same-day applier and the hub load refresh the counters and the filters through the board.
    SameDayApplier &applier = m_board.sameDay->applier;
    applier.proc_SameDayCountView = [this] { proc_SameDayCountView(); };
    applier.proc_A3Filter = [this] { proc_A3Filter(); };
    m_board.sameDay->loads.hubWritten = [this] {
        proc_SameDayCountView();
        proc_HUBFilter();
    };
    // "전체" down at the start: every group button follows it, and nothing is filtered by group.
    btnSameDayTotal->setChecked(true);
    btnSameDayTotalClick();
}

void SameDayFilterPanel::setPanelShown(bool shown)
{
    pnlSameDayFiltr->setVisible(shown);
}

void SameDayFilterPanel::setPanelEnabled(bool enabled)
{
    pnlSameDayFiltr->setEnabled(enabled);
}

void SameDayFilterPanel::setOrderTypesShown(bool shown)
{
    btnA3OneDay->setVisible(shown);
    btnA3TB->setVisible(shown);
}

SameDayFilterInputs SameDayFilterPanel::sameDayFilterInputs() const
{
    SameDayFilterInputs in;
    const int first = kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('7') ? 1 : 0;
    in.branches << m_board.checkedBranchCodes(first);
    if (!btnSameDayTotal->isChecked())
        for (QPushButton *b : m_sameDayGroupButtons)
            if (b->isChecked())
                in.groups << b->property("Tag").toString();
    in.orderTypes = sameDayOrderTypes(btnA3OneDay->isChecked(), btnA3TB->isChecked());
    in.order = boxText(edSameDayOrder);
    in.store = boxText(edSameDayStore);
    in.rider = boxText(edSameDayWorker);
    in.customer = boxText(edSameDayCust);
    return in;
}

HubFilterInputs SameDayFilterPanel::hubFilterInputs() const
{
    HubFilterInputs in;
    if (!btnSameDayTotal->isChecked()) {
        // Pick-up, trunk, branch-leg and parcel groups say nothing of a hub leg.
        for (int g = 0; g < 8; ++g)
            if (m_sameDayGroupButtons.at(g)->isChecked())
                in.groups << m_sameDayGroupButtons.at(g)->property("Tag").toString();
        if (btnSameDayAll->isChecked())
            in.groups << btnSameDayAll->property("Tag").toString();
    }
    in.order = boxText(edSameDayOrder);
    in.rider = boxText(edSameDayWorker);
    in.inOut = sameDayInOutText(chkSameDayIn->isChecked(), chkSameDayOut->isChecked());
    return in;
}

void SameDayFilterPanel::proc_A3Filter()
{
    m_sameDayFilter.proc_A3Filter(sameDayFilterInputs(), SameDayScope::current());
}

void SameDayFilterPanel::proc_HUBFilter()
{
    m_sameDayFilter.proc_HUBFilter(hubFilterInputs(), SameDayScope::current());
}

void SameDayFilterPanel::proc_SameDayCountView()
{
    const QStringList texts =
        sameDayCountTexts(m_board.sameDay->applier.iA3SameDayCount, m_board.sameDay->loads.bA3FinOrd);
    for (int i = 0; i < texts.size() && i < m_sameDayCounters.size(); ++i)
        m_sameDayCounters.at(i)->setText(texts.at(i));
}

void SameDayFilterPanel::btnSameDayTotalClick()
{
    for (QPushButton *b : std::as_const(m_sameDayGroupButtons))
        b->setChecked(btnSameDayTotal->isChecked());
    runSameDayFilters(m_board.tabs.cxPageControl1->currentWidget() == m_board.tabs.tbHUBSameDay);
}

void SameDayFilterPanel::btnSameDayRegClick()
{
    bool all = true;
    for (QPushButton *b : std::as_const(m_sameDayGroupButtons))
        all = all && b->isChecked();
    btnSameDayTotal->setChecked(all);
    runSameDayFilters(m_board.tabs.cxPageControl1->currentWidget() == m_board.tabs.tbHUBSameDay);
}

void SameDayFilterPanel::runSameDayFilters(bool withHub)
{
    // By the tabs the user has, not the one in front: a hidden tab's grid needs no filter.
    auto shown = [this](QWidget *tab) {
        const int i = m_board.tabs.cxPageControl1->indexOf(tab);
        return i >= 0 && m_board.tabs.cxPageControl1->isTabVisible(i);
    };
    if (shown(m_board.tabs.tbA3SameDay))
        proc_A3Filter();
    if (withHub && shown(m_board.tabs.tbHUBSameDay))
        proc_HUBFilter();
}

void SameDayFilterPanel::chkSameDayInClick()
{
    if (m_board.tabs.cxPageControl1->currentWidget() == m_board.tabs.tbHUBSameDay)
        proc_HUBFilter();
}

void SameDayFilterPanel::edSameDayTotalDblClick()
{
    // The next same-day load asks for everything changed since this stamp: the whole list again.
    m_board.sameDay->loads.sA3DaySyncDate = QStringLiteral("20210527161209");
}

// The panel's boxes and its total counter are watched here; every event still goes on to them.
bool SameDayFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSameDayTotal) {
        if (event->type() == QEvent::MouseButtonDblClick)
            edSameDayTotalDblClick();
        return false;
    }
    auto *e = qobject_cast<QLineEdit *>(watched);
    if (!e || !pnlSameDayFiltr || e->parent() != pnlSameDayFiltr)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        proc_WriteLog(QStringLiteral("SAMEDAYFILTER IN :") + e->objectName());
        // Rows must not move under a criterion being typed.
        m_board.applier->hold();
        break;
    case QEvent::FocusOut:
        proc_WriteLog(QStringLiteral("SAMEDAYFILTER OUT :") + e->objectName() + QStringLiteral(" |") + e->text() +
                      QLatin1Char('|'));
        if (e->text().trimmed().isEmpty())
            e->clear();
        runSameDayFilters(true);
        m_board.applier->release();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            runSameDayFilters(true);
        break;
    }
    default:
        break;
    }
    return false; // seen here, never swallowed
}

void SameDayFilterPanel::tabChange(QWidget *tab)
{
    const bool hub = tab == m_board.tabs.tbHUBSameDay;
    edSameDayStore->setEnabled(!hub);
    chkSameDayIn->setVisible(hub);
    chkSameDayOut->setVisible(hub);
    edSameDayCust->setVisible(!hub);
    // The completed same-day list is loaded when its tab comes to the front, until a load of it came back;
    // a user whose same-day switches give no search type loads none.
    if (tab == m_board.tabs.tbEndSameDay && !m_board.sameDay->loads.bA3FinOrd) {
        const QString kind = SameDayLoads::searchType();
        if (!kind.isEmpty())
            m_board.sameDay->loads.procLoadA3OrderFinish(kind);
    }
    proc_SameDayCountView();
}

} // namespace kv::orders
