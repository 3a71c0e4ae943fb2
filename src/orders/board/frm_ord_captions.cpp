// The board's code columns with captions and the user's font size on its grids.

#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/grids/rowcolours.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

// Hands caption lookups to the order models, so that columns holding codes can show text, and
// serves the delivery grids' column captions and font size. setCodeCaptions spreads one status and
// one path lookup over the grids, while setCodeColumns takes lookups keyed by column name and
// offers them to both delivery models and the same-day grids. For the delivery models the first
// wraps the status lookup and the second the service type lookup, each with a fallback to the
// design caption. Both use m_sameDay unchecked, so it must exist by then.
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
        // Calling an empty std::function throws, and once wrapped it would no longer test as
        // empty, so without a status lookup the delivery models are left as they were.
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
            // The index found by name is used again in the grid's column list, so the model and
            // that list must keep the same order.
            const ColId id = DeliveryOrderModel::columns(grid).at(col).id;
            // The service type keeps its design captions for a code the list does not name.
            if (id == ColId::TYPE_CD && lookup)
                m->setCodeCaption(id, [lookup](const QString &code) {
                    // The capture copies the lookup, which is only a reference into the caller's
                    // hash, so the caption function can outlive that hash.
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
        // Follows the order on screen: if logical column 3 was dragged to the front, visual 0
        // gives 3 and its caption comes first. Hidden columns are listed too, unless they are
        // system columns.
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < cols.size() && !cols.at(logical).system)
            out << cols.at(logical).caption;
    }
    return out;
}

void TFRM_ORD::applyGridFontSize()
{
    for (QTableView *view : {CTV_MAIN, CTV_MAIN_COMP})
        if (view)
            kv::grid::proc_ApplyGridFontSize(*view);
}
