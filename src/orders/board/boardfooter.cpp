/*
 * Makes the labels of a footer row on demand: the first text set for a number creates its label,
 * and later ones only replace the text.
 */
#include "orders/board/boardfooter.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kv::orders {

BoardFooter::BoardFooter(QWidget *parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(4, 0, 4, 0);
    m_row->addStretch();
}

void BoardFooter::setItem(int item, const QString &text)
{
    QLabel *l = m_items.value(item);
    if (!l) {
        l = new QLabel(this);
        l->setObjectName(QStringLiteral("footer%1").arg(item));
        m_items.insert(item, l);
        // Items keep their numeric order.
        int pos = 0;
        // With items 1 and 5 present, adding 3 stops at its own key with pos 1, between them; the
        // stretch stays last.
        for (auto it = m_items.constBegin(); it != m_items.constEnd() && it.key() < item; ++it)
            ++pos;
        m_row->insertWidget(pos, l);
    }
    l->setText(text);
}

QString BoardFooter::item(int item) const
{
    const QLabel *l = m_items.value(item);
    return l ? l->text() : QString();
}

} // namespace kv::orders
