/*
 * Turns editors into "name=value" strings and compares two such lists to find unsaved work.
 * editorSnapshot() walks a window's child widgets and editorValues() a given list, both through
 * appendValue(). PageWork keeps the list from takeOpened(), and unsaved() compares it with a fresh
 * one. The comparison goes by position, so both lists must name the same editors in the same
 * order.
 */
#include "widgets/snapshot.h"

#include "foundation/system/msgbox.h"
#include "foundation/system/questions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <utility>

namespace kv {

namespace {

// readOnlyToo: a read-only box counts as well (an explicit list names boxes the program fills, an address).
void appendValue(QStringList &out, const QWidget *w, bool readOnlyToo)
{
    const QString name = w->objectName();
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        // A spin box's or combo box's own line edit is that box's value; a read-only box only shows.
        if ((readOnlyToo || !e->isReadOnly()) && !qobject_cast<const QAbstractSpinBox *>(e->parentWidget()) &&
            !qobject_cast<const QComboBox *>(e->parentWidget()))
            out << name + QLatin1Char('=') + e->text();
    } else if (const auto *t = qobject_cast<const QPlainTextEdit *>(w)) {
        if (readOnlyToo || !t->isReadOnly())
            out << name + QLatin1Char('=') + t->toPlainText();
    } else if (const auto *t = qobject_cast<const QTextEdit *>(w)) {
        if (readOnlyToo || !t->isReadOnly())
            out << name + QLatin1Char('=') + t->toPlainText();
    } else if (const auto *s = qobject_cast<const QSpinBox *>(w)) {
        if (!s->isReadOnly())
            out << name + QLatin1Char('=') + QString::number(s->value());
    } else if (const auto *d = qobject_cast<const QDoubleSpinBox *>(w)) {
        // Written with the box's own number of decimals, so 1.5 in a box of two decimals is always
        // "1.50".
        if (!d->isReadOnly())
            out << name + QLatin1Char('=') + QString::number(d->value(), 'f', d->decimals());
    } else if (const auto *dt = qobject_cast<const QDateTimeEdit *>(w)) {
        if (!dt->isReadOnly())
            out << name + QLatin1Char('=') + dt->dateTime().toString(Qt::ISODate);
    } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        // Typing into an editable combo need not change its index, so its text is added: "-1:abc".
        // Other combos give the index alone, as in "3:".
        out << name + QLatin1Char('=') + QString::number(c->currentIndex()) + QLatin1Char(':') +
                   (c->isEditable() ? c->currentText() : QString());
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->isCheckable())
            out << name + QLatin1Char('=') + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
    }
}

} // namespace

QStringList editorSnapshot(const QWidget *root)
{
    QStringList out;
    for (const QWidget *w : root->findChildren<QWidget *>())
        appendValue(out, w, false);
    return out;
}

QStringList editorValues(const QList<const QWidget *> &editors)
{
    QStringList out;
    for (const QWidget *w : editors)
        if (w)
            appendValue(out, w, true);
    return out;
}

bool holdsUnsavedWork(const QWidget *page, const QStringList &opened, const QStringList &now)
{
    // An empty opened list means no snapshot was taken, so nothing counts as unsaved.
    return page && !page->isHidden() && !opened.isEmpty() && now != opened;
}

bool confirmDiscardChanges()
{
    // Only the answer 1 lets the work go; any other keeps it.
    return func_ShowMsg(kDiscardChangesQuestion, QStringLiteral("Q")) == 1;
}

// The page is held by a plain pointer and not owned, so it must outlive this object while
// unsaved() can still be called.
PageWork::PageWork(const QWidget *page, std::function<QStringList()> values) : m_page(page), m_values(std::move(values))
{
}

void PageWork::takeOpened()
{
    m_opened = m_values();
}

bool PageWork::unsaved() const
{
    // The values are gathered before the page is checked, so the function must be callable even
    // when the page is null or hidden.
    return holdsUnsavedWork(m_page, m_opened, m_values());
}

void PageWork::closeAsked(const std::function<void()> &close) const
{
    // The question comes up only when there is unsaved work; otherwise close runs at once.
    if (unsaved() && !confirmDiscardChanges())
        return;
    close();
}

} // namespace kv
