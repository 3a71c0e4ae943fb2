/*
 * Fills, reads and resets one window's frequent-place lists through the widget pointers in a
 * PlaceListControls. No state is kept here: the search text and the chosen rows live in the
 * widgets, and fillPlaceRows reads them back through placeFilterOf at each fill. The click
 * handlers therefore set the text and the other filters first and call reload afterwards, so that
 * one refill sees them all.
 */
#include "intake/customer/placelists.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// Null for a missing view and for a model of another class, such as a proxy; the fill functions
// then leave without touching the view.
QStandardItemModel *modelOf(const QTableView *view)
{
    return view ? qobject_cast<QStandardItemModel *>(view->model()) : nullptr;
}

void focusFirstRow(QTableView *view)
{
    if (view && view->model() && view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
}

} // namespace

void fillAddrKeypads(const PlaceListControls &c, bool zeroFirst)
{
    c.lotKeys->clear();
    c.lotKeys->addItems(lotKeypadRows(zeroFirst));
    c.consonants->clear();
    c.consonants->addItems(consonantRows());
    c.consonants->setCurrentRow(0);
}

PlaceFilter placeFilterOf(const PlaceListControls &c)
{
    PlaceFilter f;
    f.text = c.search->text();
    // A list without a current row has no current item, so the consonant filter is then the empty
    // text.
    f.consonantRow = c.consonants->currentItem() ? c.consonants->currentItem()->text() : QString();
    const QModelIndex group = c.groups->currentIndex();
    if (group.isValid() && group.row() > 0)
        f.group = c.groups->model()->index(group.row(), 0).data().toString();
    f.administrative = c.administrative->isChecked();
    return f;
}

void fillDongList(const PlaceListControls &c, const TST_LIST *store, bool administrative)
{
    QStandardItemModel *m = modelOf(c.dongs);
    if (!m)
        return;
    m->removeRows(0, m->rowCount());
    m->setHorizontalHeaderLabels({administrative ? QStringLiteral("행정동") : QStringLiteral("법정동")});
    if (!store)
        return;
    for (const QString &d : dongRows(*store, administrative))
        m->appendRow(new QStandardItem(d));
}

QVector<int> fillPlaceRows(const PlaceListControls &c, const TST_LIST *store, bool viewDetail)
{
    QStandardItemModel *m = modelOf(c.places);
    if (!m)
        return {};
    // Only the rows go: QStandardItemModel::clear would take the column headers with them.
    m->removeRows(0, m->rowCount());
    if (!store)
        return {};
    // The indexes point into ST_MSG_ADDR2, not into the view: when places 0, 3 and 7 are kept, the
    // second row written is place 3. Sorting the model later does not reorder this list.
    const QVector<int> kept = filterPlaces(store->ST_MSG_ADDR2, placeFilterOf(c));
    for (int i : kept) {
        const TMSG_ADDR &p = store->ST_MSG_ADDR2.at(i);
        QList<QStandardItem *> items;
        for (const QString &v :
             QStringList{placeDisplayText(p, viewDetail), p.ADDR_1, p.ADDR_2, p.ADDR_3, p.ADDR_4, p.ADDR_6, p.ADDR_8,
                         p.ADDR_9, p.ADDR_10, p.ADDR_11, p.ADDR_12, p.ADDR_LAT_X.str(), p.ADDR_LAT_Y.str(),
                         p.WORD_ADDR_NAME.str(), p.WORD_ADDR_NAME2.str(), p.GRP_TEXT})
            items << new QStandardItem(v);
        m->appendRow(items);
    }
    return kept;
}

void resetPlaceFilters(const PlaceListControls &c)
{
    c.consonants->setCurrentRow(0);
    focusFirstRow(c.groups);
}

void clickDongRow(const PlaceListControls &c, int row, const std::function<void()> &reload)
{
    c.search->setText(dongClickText(c.dongs->model()->index(row, 0).data().toString(), row));
    resetPlaceFilters(c);
    reload();
    // The blank comes after the reload call, so a filter read during that call holds the dong
    // without it.
    c.search->setText(c.search->text() + QLatin1Char(' '));
    c.search->setCursorPosition(int(c.search->text().size()));
    if (c.owner && c.owner->isVisible())
        c.search->setFocus();
}

void clickLotKey(const PlaceListControls &c, const QString &key, const std::function<void()> &reload)
{
    c.search->setText(keypadText(c.search->text(), key));
    resetPlaceFilters(c);
    reload();
}

void resetPlaceLists(const PlaceListControls &c, const std::function<void()> &reload)
{
    c.search->clear();
    focusFirstRow(c.dongs);
    c.lotKeys->setCurrentRow(-1);
    resetPlaceFilters(c);
    // Column -1 takes the sort mark off the header. A QStandardItemModel does not restore an
    // earlier row order for it, so the store's order returns with the rows that the refill writes.
    c.places->sortByColumn(-1, Qt::AscendingOrder);
    c.places->model()->sort(-1);
    reload();
}

} // namespace kv::intake
