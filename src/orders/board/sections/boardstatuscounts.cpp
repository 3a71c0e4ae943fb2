// The board's status counters, payment summary and footers, the elapsed-time timer and the row colours:
// the section binds the window-free rules of boardcounters, elapsedtimes and rowcolours to its labels,
// grids and timer.

#include "orders/board/sections/boardstatuscounts.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/board/boardtoolbar.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderrecords.h"

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace kv::orders {

namespace {

using kv::orders::paletteKeys;

// Slot order of the labels: total, then 1001, 2001, 3001, 3003, 4001, 1002, 4002, 4003. Tag holds the
// status of the button above each label.
// Each count is captioned as the status button it counts for.
struct LabelDef
{
    // Also becomes the label's object name, by which paintStatusLabel finds it under the window;
    // the caption beside it takes the same name with "_CAPTION" added.
    const char *name;
    int tag;
    const char *caption;
};
// The index here is the label's slot, so the order must stay the same in the constructor's fields
// array and in counterLabel. Status 3001 sits at index 3, which both of them map to
// CLB_PICKUP_CNT.
constexpr LabelDef kLabels[] = {
    {"CLB_TOTAL_CNT", 0, "전체"},     {"CLB_ORD_CNT", 1001, "접수"},    {"CLB_READY_CNT", 2001, "요청"},
    {"CLB_PICKUP_CNT", 3001, "배차"}, {"CLB_START_CNT", 3003, "출발"},  {"CLB_FINISH_CNT", 4001, "완료"},
    {"CLB_WAIT_CNT", 1002, "대기"},   {"CLB_CANCEL_CNT", 4002, "취소"}, {"CLB_ETC_CNT", 4003, "문의"}};

// Double-clicks on the legend labels, seen apart from the section's watch on the board's show.
class LegendWatcher : public QObject
{
public:
    // The section is the watcher's parent as well as its target, so the watcher is destroyed with
    // it and m_counts does not outlive the object it points to.
    explicit LegendWatcher(BoardStatusCounts *counts) : QObject(counts), m_counts(counts) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The double-click on a label is consumed even when editLegendColour refuses it or the
        // user cancels; everything else takes the normal path.
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (auto *label = qobject_cast<QLabel *>(watched)) {
                m_counts->editLegendColour(label);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    BoardStatusCounts *m_counts;
};

void paintLabel(QLabel *label, const QColor &colour)
{
    if (!label || !colour.isValid())
        return;
    // A QLabel does not fill its own background by default, so without this the Window colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

} // namespace

// The board's window becomes the parent and so owns the section. The window, tabs, models,
// counters, timer and applier are used at once, so they must exist before this runs.
BoardStatusCounts::BoardStatusCounts(const StatusCountsBoard &board) : QObject(board.window), m_board(board)
{
    setObjectName(QStringLiteral("boardStatusCounts"));
    m_boardNow = &kv::orders::nowStamp;
    pnlStatusCount = new QWidget(m_board.window);
    pnlStatusCount->setObjectName(QStringLiteral("pnlStatusCount"));
    auto *row = new QHBoxLayout(pnlStatusCount);
    row->setContentsMargins(0, 0, 0, 0);
    // Addresses of the members in kLabels order, so that one loop can both build a label and store
    // it in its field. A new entry in the table needs its field at the same position here.
    QLabel **fields[] = {&CLB_TOTAL_CNT,  &CLB_ORD_CNT,  &CLB_READY_CNT,  &CLB_PICKUP_CNT, &CLB_START_CNT,
                         &CLB_FINISH_CNT, &CLB_WAIT_CNT, &CLB_CANCEL_CNT, &CLB_ETC_CNT};
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        auto *caption = new QLabel(QString::fromUtf8(kLabels[i].caption), pnlStatusCount);
        caption->setObjectName(QLatin1String(kLabels[i].name) + QStringLiteral("_CAPTION"));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(caption);
        auto *l = new QLabel(QStringLiteral("00"), pnlStatusCount);
        l->setObjectName(QLatin1String(kLabels[i].name));
        // paintStatusLabel and editLegendColour read this property to find the label's colour key,
        // whereas counterOfStatus searches kLabels itself.
        l->setProperty("Tag", kLabels[i].tag);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(48);
        row->addWidget(l);
        *fields[i] = l;
    }
    row->addStretch();
    // The counters go directly above the page control. Were the page control not in this layout,
    // indexOf would give -1 and the row would be appended at the end.
    if (auto *v = qobject_cast<QVBoxLayout *>(m_board.window->layout()))
        v->insertWidget(v->indexOf(m_board.tabs.cxPageControl1), pnlStatusCount);

    CTV_MAIN_FOOTER = new kv::orders::BoardFooter(m_board.tabs.tbOrdNow);
    CTV_MAIN_FOOTER->setObjectName(QStringLiteral("CTV_MAIN_FOOTER"));
    CTV_MAIN_FOOTER->setItem(6, kv::orders::paymentSummaryText(*m_board.counters));
    CTV_MAIN_COMP_FOOTER = new kv::orders::BoardFooter(m_board.tabs.tbOrdComp);
    CTV_MAIN_COMP_FOOTER->setObjectName(QStringLiteral("CTV_MAIN_COMP_FOOTER"));
    CTV_MAIN_COMP_FOOTER->setItem(10, QStringLiteral("0"));
    if (auto *v = qobject_cast<QVBoxLayout *>(m_board.tabs.tbOrdNow->layout()))
        v->addWidget(CTV_MAIN_FOOTER);
    if (auto *v = qobject_cast<QVBoxLayout *>(m_board.tabs.tbOrdComp->layout()))
        v->addWidget(CTV_MAIN_COMP_FOOTER);

    // Both models are given the address of the one member palette. paintStatusLabel and
    // applyPersonalColours change that object and then only repaint the views.
    m_board.liveModel->setPalette(&m_palette);
    m_board.compModel->setPalette(&m_palette);
    connect(m_board.passTimer, &QTimer::timeout, this, &BoardStatusCounts::TMR_PASS_TIMETimer);
    // After every applied batch the counts are shown again; a live batch first recounts the status sums
    // by the selection, as every live load always has.
    connect(m_board.applier, &kv::orders::DeliveryApplier::batchApplied, this, [this](bool completed) {
        if (!completed)
            proc_RecountStatusCalls();
        proc_Chk_Cnt();
    });
    // The board's colour routines run at every show, without a show handler of the board's own.
    m_board.window->installEventFilter(this);
}

bool BoardStatusCounts::eventFilter(QObject *watched, QEvent *event)
{
    // The status colours are applied first and the personal row colours after them. The event is
    // then passed on, so the window still handles its own show.
    if (watched == m_board.window && event->type() == QEvent::Show) {
        kv::callService(procApplyStatusColor, "board.procApplyStatusColor");
        applyPersonalColours();
    }
    return QObject::eventFilter(watched, event);
}

QLabel *BoardStatusCounts::counterLabel(int slot) const
{
    const QLabel *const labels[] = {CLB_TOTAL_CNT,  CLB_ORD_CNT,  CLB_READY_CNT,  CLB_PICKUP_CNT, CLB_START_CNT,
                                    CLB_FINISH_CNT, CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT};
    // Slots run from 0 to 8; anything else gives null. The cast is needed because the array holds
    // the labels as const.
    return slot >= 0 && slot < 9 ? const_cast<QLabel *>(labels[slot]) : nullptr;
}

// Status 0 matches the total, because its tag is 0, and 4003 is found at index 8, CLB_ETC_CNT. A
// status outside the table, such as 8000, gives null, which callers must check.
QLabel *BoardStatusCounts::counterOfStatus(int status) const
{
    for (size_t i = 0; i < std::size(kLabels); ++i)
        if (kLabels[i].tag == status)
            return counterLabel(int(i));
    return nullptr;
}

void BoardStatusCounts::setCountsShown(bool shown)
{
    pnlStatusCount->setVisible(shown);
}

void BoardStatusCounts::setCountsEnabled(bool enabled)
{
    pnlStatusCount->setEnabled(enabled);
}

QString BoardStatusCounts::countText(int status) const
{
    const QLabel *l = counterOfStatus(status);
    return l ? l->text() : QString();
}

QColor BoardStatusCounts::legendColour(int status) const
{
    // Zero is ruled out before the lookup, since counterOfStatus(0) would find the total label and
    // return its background as if it were a legend colour.
    const QLabel *l = status != 0 ? counterOfStatus(status) : nullptr;
    return l ? l->palette().color(QPalette::Window) : QColor();
}

void BoardStatusCounts::setBoardClock(std::function<qint64()> now)
{
    // An empty function brings back the default clock. Both models get the same clock as the
    // counters, so the time cells and the unanswered-order test go by one time.
    m_boardNow = now ? std::move(now) : std::function<qint64()>(&kv::orders::nowStamp);
    m_board.liveModel->setClock(m_boardNow);
    m_board.compModel->setClock(m_boardNow);
}

void BoardStatusCounts::proc_RecountStatusCalls()
{
    // The qualified name is needed: unqualified, it would find this member instead of the
    // namespace's function.
    kv::orders::proc_RecountStatusCalls(*m_board.liveModel, *m_board.compModel);
}

void BoardStatusCounts::proc_Chk_Cnt()
{
    // The timer stays stopped until the counts are written. The two guarded blocks below fail
    // separately: an error in the time cells or the sound check is logged, and the footers and
    // labels are still written.
    m_board.passTimer->stop();
    bool sound = false;
    const QString summary = kv::orders::paymentSummaryText(*m_board.counters);
    const qint64 now = m_boardNow();
    // Declared outside the try so that the log can name the row reached; it is still 0 if
    // recomputeElapsed itself throws.
    int row = 0;
    try {
        m_board.liveModel->recomputeElapsed(now, true);
        // One sound per refresh however many rows wait unanswered; only rows the filter shows count.
        for (row = 0; row < m_board.liveFilter->rowCount() && !sound; ++row) {
            // The filter's row numbers differ from the model's once rows are hidden or sorted, so
            // the row is mapped before orderAt reads it.
            const int src = m_board.liveFilter->mapToSource(m_board.liveFilter->index(row, 0)).row();
            const PA1Order o = m_board.liveModel->orderAt(src);
            // Both times are cut to whole seconds before subtracting, and the difference must be
            // at least 11. An order at 15,000 is not yet due at 25,900 (25 - 15 = 10) but is at
            // 26,000 (26 - 15 = 11). Orders without a time are passed over.
            if (o && o->ORD_PATH_CD() == QLatin1String("1016") && o->ARR_TIME().isEmpty() &&
                o->tOrdDate != TA1ORDER::kNoTime && now / 1000 - o->tOrdDate / 1000 > 10)
                sound = true;
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt_1 ") + QString::number(row) + QLatin1Char(' ') +
                      QString::fromUtf8(e.what()));
    }
    try {
        CTV_MAIN_FOOTER->setItem(6, summary);
        // Read once, so that the signal and the footer carry the same number.
        const int compShown = m_board.compFilter->rowCount();
        emit compShownCounted(compShown);
        CTV_MAIN_COMP_FOOTER->setItem(10, QString::number(compShown));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt_2 ") + QString::fromUtf8(e.what()));
    }
    // completedLoaded is called without a check, so it must have been set in the StatusCountsBoard
    // handed over.
    std::array<QString, 9> texts =
        kv::orders::counterLabelTexts(kv::orders::callSums(*m_board.counters), m_board.completedLoaded());
    // On the store-order tab all nine texts are replaced by those of the counts last given to
    // setStoreOrderShownCount. There may be no current tab, hence the null check.
    QWidget *tab = m_board.tabs.cxPageControl1->currentWidget();
    if (tab && tab->objectName() == QLatin1String("tbA2Ord"))
        texts = kv::orders::storeOrderLabelTexts(m_storeOrderShown);
    for (int i = 0; i < 9; ++i)
        counterLabel(i)->setText(texts[size_t(i)]);
    // Played after the labels are written, and left out when the applier has no effects object.
    if (sound && m_board.applier->effects())
        m_board.applier->effects()->playSound(0);
    m_board.passTimer->start();
    // The time cells have just been recomputed, so the ticker starts its count afresh.
    m_passTicker.restart();
}

void BoardStatusCounts::TMR_PASS_TIMETimer()
{
    // Stopped during the work and started again at the end, so the next interval is measured from
    // when this tick finished. On ticks that are not due, that restart is all that happens.
    m_board.passTimer->stop();
    if (m_passTicker.tick()) {
        // The footer's payment summary stays what the count refresh wrote.
        const QString summary = CTV_MAIN_FOOTER->item(6);
        try {
            m_board.liveModel->recomputeElapsed(m_boardNow(), false);
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("TMR_PASS_TIMETimer ") + QString::fromUtf8(e.what()));
        }
        CTV_MAIN_FOOTER->setItem(6, summary);
    }
    m_board.passTimer->start();
}

void BoardStatusCounts::paintStatusLabel(const QString &label, const QColor &colour)
{
    // A counter without a key of its own ("택배" shares "지선"'s) is found by the status of its Tag.
    QString name = label;
    // A "CB_" name is already a palette key. Other names are looked up as labels and replaced by
    // the key of their Tag; if that yields nothing, the name itself is still compared with the
    // palette's label names below.
    if (!name.startsWith(QLatin1String("CB_")))
        if (const QLabel *l = m_board.window->findChild<QLabel *>(label))
            if (const QString key = kv::orders::counterColourKey(l->property("Tag")); !key.isEmpty())
                name = key;
    // The first matching entry is applied and ends the search; a name that matches none changes
    // nothing.
    for (const kv::orders::PaletteKey &k : paletteKeys()) {
        if (name != QLatin1String(k.key) && name != QLatin1String(k.label) && name != QLatin1String(k.sameDay))
            continue;
        m_palette.setStatus(QLatin1String(k.key), colour);
        // Both legends of the key, wherever the board holds them, and every same-day counter of its status.
        for (const char *n : {k.label, k.sameDay}) {
            // An empty name means the key has no legend label of that kind.
            if (n[0])
                paintLabel(m_board.window->findChild<QLabel *>(QLatin1String(n)), colour);
        }
        // Matches by the Tag that watchLegendLabels sets, so these counters are reached only after
        // it has run. Both counters tagged 8000 are painted together.
        for (QLabel *l : std::as_const(m_sameDayCounters))
            if (l->property("Tag").toInt() == k.code)
                paintLabel(l, colour);
        // A changed palette does not by itself make the views redraw. They paint on their
        // viewports, so it is the viewport that must be updated.
        for (QTableView *v : {m_board.grids.CTV_MAIN, m_board.grids.CTV_MAIN_COMP, m_board.grids.CTV_TAKEOUT,
                              m_board.grids.grdA3View, m_board.grids.grdEndView, m_board.grids.grdHUBView})
            v->viewport()->update();
        return;
    }
}

bool BoardStatusCounts::setStatusColour(const QString &key, const QColor &colour)
{
    const bool stored = kv::orders::writeStatusColour(gs_IniFile, key, colour);
    // Painted only once the settings file has taken the colour, so a failed write leaves the
    // screen and the palette as they were.
    if (stored)
        paintStatusLabel(key, colour);
    return stored;
}

void BoardStatusCounts::applyPersonalColours()
{
    m_palette.takePersonalColours();
    for (QTableView *v : {m_board.grids.CTV_MAIN, m_board.grids.CTV_MAIN_COMP, m_board.grids.CTV_TAKEOUT,
                          m_board.grids.grdA3View, m_board.grids.grdEndView, m_board.grids.grdHUBView})
        v->viewport()->update();
}

bool BoardStatusCounts::editLegendColour(QLabel *label)
{
    // The label's Tag is its status: "택배" and "지선" both carry 8000 and so share one key. The total
    // has no status and so no colour of its own.
    const QString key = label ? kv::orders::counterColourKey(label->property("Tag")) : QString();
    // A null label, one whose Tag has no colour key and a disabled one are refused before any
    // dialog opens.
    if (key.isEmpty() || !label->isEnabled())
        return false;
    const QColor current = label->palette().color(QPalette::Window);
    const QColor chosen =
        pickStatusColour ? pickStatusColour(current, m_board.window) : QColorDialog::getColor(current, m_board.window);
    bool stored = false;
    if (chosen.isValid()) {
        stored = setStatusColour(key, chosen);
        if (stored) {
            // The clicked label is painted directly as well, so it does not depend on being found
            // by name or Tag in paintStatusLabel.
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, chosen);
            label->setPalette(p);
        } else {
            proc_WriteLog(QStringLiteral("Status colour not stored: ") + key);
        }
    }
    // Chosen or not, every legend shows the stored colours again.
    kv::callService(procApplyStatusColor, "board.procApplyStatusColor");
    // True only when a colour was picked and written; a cancel and a failed write both give false.
    return stored;
}

void BoardStatusCounts::watchLegendLabels()
{
    // setSameDayCounters must come before this call, because the list is read here once and
    // counters set later would be neither tagged nor watched.
    auto *watcher = new LegendWatcher(this);
    for (QLabel *l : {CLB_ORD_CNT, CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT, CLB_FINISH_CNT, CLB_WAIT_CNT,
                      CLB_CANCEL_CNT, CLB_ETC_CNT})
        l->installEventFilter(watcher);
    // The same-day counters after their total carry the status of the group they count.
    static const int kSameDayTags[] = {1001, 2001, 3001, 3003, 4001, 1002, 4002, 4003, 6000, 7000, 8000, 8000};
    // Index 0 is the panel's total and is skipped, so counter i takes tag i - 1: counter 9 gets
    // 6000, and counters 11 and 12 both get 8000. The loop ends at the shorter of the two lists.
    for (int i = 1; i < m_sameDayCounters.size() && i <= int(std::size(kSameDayTags)); ++i) {
        m_sameDayCounters.at(i)->setProperty("Tag", kSameDayTags[i - 1]);
        m_sameDayCounters.at(i)->installEventFilter(watcher);
    }
}

} // namespace kv::orders
