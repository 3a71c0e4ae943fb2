/*
 * Builds the list grids and their arrow boxes, and reads a model row back as text. A grid made by
 * addrListGrid can be passed to withArrows, which moves it into a box of its own.
 */
#include "intake/customer/addrlistwidgets.h"

#include "widgets/grids/gridhelpers.h"
#include "widgets/widgethelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::intake {

QTableView *addrListGrid(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Without a model the grid stays empty until the caller sets one.
    if (model)
        g->setModel(model);
    return g;
}

QWidget *withArrows(QWidget *parent, QWidget *list, const QString &caption, bool arrowsShown)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    if (!caption.isEmpty())
        v->addWidget(new QLabel(caption, box));
    // The box becomes the list's parent, so deleting the box deletes the list too.
    list->setParent(box);
    v->addWidget(list, 1);
    if (!arrowsShown)
        return box; // a short fixed list needs no stepping
    auto *arrows = new QHBoxLayout;
    for (int tag : {0, 1}) {
        auto *b = new QPushButton(tag == 0 ? QStringLiteral("▲") : QStringLiteral("▼"), box);
        // With the box as the connection's context, the handler cannot run after the box is gone,
        // and the captured pointer stays valid.
        QObject::connect(b, &QPushButton::clicked, box, [box, tag] { kv::grid::proc_ScrollFirstGrid(box, tag == 1); });
        kv::narrowToText(b); // the lists stand side by side; their arrows take no more than the list
        arrows->addWidget(b);
    }
    v->addLayout(arrows);
    return box;
}

AddrRow addrRowAt(const QStandardItemModel *model, int r)
{
    AddrRow row;
    // A missing cell reads as an empty text, so the result has kAddrRowColumns values even for a
    // row outside the model.
    for (int c = 0; c < kAddrRowColumns; ++c)
        row << model->data(model->index(r, c)).toString();
    return row;
}

} // namespace kv::intake
