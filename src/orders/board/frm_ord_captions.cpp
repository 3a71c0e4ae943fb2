// The board's code columns with captions, the user's font size on its grids, and the status legend's
// colour picks: the legend labels are the row palette, so a double-click on one lets the user choose that
// status's colour.

#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/board/frm_ord.h"
#include "orders/grids/rowcolours.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/gridhelpers.h"

#include <QColorDialog>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace {

// Double-clicks on the legend labels; a separate watcher keeps the board's own event filter for its
// search boxes and headers.
class LegendWatcher : public QObject
{
public:
    explicit LegendWatcher(TFRM_ORD *board) : QObject(board), m_board(board) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (auto *label = qobject_cast<QLabel *>(watched)) {
                m_board->editLegendColour(label);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFRM_ORD *m_board;
};

} // namespace

void TFRM_ORD::setCodeCaptions(std::function<QString(const QString &)> status,
                               std::function<QString(const QString &)> path)
{
    using namespace kv::orders;
    statusCaption = status;
    pathCaption = path;
    m_sameDay->store.model()->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"), status);
    m_sameDay->store.model()->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_PATH_CD"), path);
    m_sameDay->live.setCodeCaption(QStringLiteral("grdA3Col_ORD_STATUS_CD"), status);
    m_sameDay->comp.setCodeCaption(QStringLiteral("grdEndCol_ORD_STATUS_CD"), status);
    m_sameDay->hub.model()->setCodeCaption(QStringLiteral("grdHUBCol_ORD_STATUS_CD"), status);
    // The delivery grids keep their design list for a status the main window's list does not name.
    for (DeliveryOrderModel *m : {m_liveModel, m_compModel}) {
        if (status)
            m->setCodeCaption(ColId::STATUS_CD, [status](const QString &code) {
                const QString text = status(code);
                return text.isEmpty() ? DeliveryOrderModel::designStatusCaption(code) : text;
            });
        if (path)
            m->setCodeCaption(ColId::ORD_PATH_CD, path);
    }
}

void TFRM_ORD::setCodeColumns(const QHash<QString, std::function<QString(const QString &)>> &columns)
{
    using namespace kv::orders;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString &name = it.key();
        const auto &lookup = it.value();
        for (DeliveryOrderModel *m : {m_liveModel, m_compModel}) {
            const int col = m->columnOf(name);
            if (col < 0)
                continue;
            const auto grid = m == m_liveModel ? DeliveryOrderModel::Grid::Live : DeliveryOrderModel::Grid::Completed;
            const ColId id = DeliveryOrderModel::columns(grid).at(col).id;
            // The service type keeps its design captions for a code the list does not name.
            if (id == ColId::TYPE_CD && lookup)
                m->setCodeCaption(id, [lookup](const QString &code) {
                    const QString text = lookup(code);
                    return text.isEmpty() ? DeliveryOrderModel::designTypeCaption(code) : text;
                });
            else
                m->setCodeCaption(id, lookup);
        }
        // The other grids ignore a name they do not have.
        m_sameDay->live.setCodeCaption(name, lookup);
        m_sameDay->comp.setCodeCaption(name, lookup);
        m_sameDay->store.model()->setCodeCaption(name, lookup);
        m_sameDay->hub.model()->setCodeCaption(name, lookup);
    }
}

QStringList TFRM_ORD::orderColumnCaptions() const
{
    QStringList out;
    if (!CTV_MAIN || !m_liveModel)
        return out;
    const auto &cols = kv::orders::DeliveryOrderModel::columns(kv::orders::DeliveryOrderModel::Grid::Live);
    const QHeaderView *header = CTV_MAIN->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < cols.size() && !cols.at(logical).system)
            out << cols.at(logical).caption;
    }
    return out;
}

bool TFRM_ORD::editLegendColour(QLabel *label)
{
    // The label's Tag is its status: "택배" and "지선" both carry 8000 and so share one key. The total
    // has no status and so no colour of its own.
    const QString key = label ? kv::orders::counterColourKey(label->property("Tag")) : QString();
    if (key.isEmpty() || !label->isEnabled())
        return false;
    const QColor current = label->palette().color(QPalette::Window);
    const QColor chosen = pickStatusColour ? pickStatusColour(current, this) : QColorDialog::getColor(current, this);
    bool stored = false;
    if (chosen.isValid()) {
        stored = setStatusColour(key, chosen);
        if (stored) {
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
    return stored;
}

void TFRM_ORD::watchLegendLabels()
{
    auto *watcher = new LegendWatcher(this);
    for (QLabel *l : {CLB_ORD_CNT, CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT, CLB_FINISH_CNT, CLB_WAIT_CNT,
                      CLB_CANCEL_CNT, CLB_ETC_CNT})
        l->installEventFilter(watcher);
    // The same-day counters after their total carry the status of the group they count.
    static const int kSameDayTags[] = {1001, 2001, 3001, 3003, 4001, 1002, 4002, 4003, 6000, 7000, 8000, 8000};
    for (int i = 1; i < m_sameDayCounters.size() && i <= int(std::size(kSameDayTags)); ++i) {
        m_sameDayCounters.at(i)->setProperty("Tag", kSameDayTags[i - 1]);
        m_sameDayCounters.at(i)->installEventFilter(watcher);
    }
}

void TFRM_ORD::applyGridFontSize()
{
    for (QTableView *view : {CTV_MAIN, CTV_MAIN_COMP})
        if (view)
            kv::grid::proc_ApplyGridFontSize(*view);
}
