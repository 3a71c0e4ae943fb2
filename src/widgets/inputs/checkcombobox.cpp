/*
 * Turns a combo box into a multi-select list by giving it a CheckItemModel and intercepting the
 * mouse and key events of its drop-down view. A toggle by click, space bar or setItemChecked ends
 * in the model's setChecked, whose signal refreshes tool tip, size and text before
 * itemCheckedChanged goes out to the owner. The combo's own current index has no part in the
 * closed box's text: painting and sizing start from checkedText(). The row getters test the range
 * themselves, because the model's item() does not.
 */
#include "widgets/inputs/checkcombobox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <utility>

namespace kv {

CheckComboBox::CheckComboBox(QWidget *parent) : QComboBox(parent), m_model(new CheckItemModel(this))
{
    setModel(m_model);
    // Mouse events of an item view arrive at its viewport, key presses at the view itself, so the
    // filter has to sit on both.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    // The box refreshes itself first, so a handler of itemCheckedChanged already finds the new
    // tool tip.
    connect(m_model, &CheckItemModel::checkedChanged, this, [this](int row, bool checked) {
        checkedChanged();
        emit itemCheckedChanged(row, checked);
    });
}

// Also called directly by addCheckItem and clearItems, because adding and clearing items do not
// raise the model's checkedChanged signal.
void CheckComboBox::checkedChanged()
{
    const QString text = checkedText();
    setToolTip(text);
    updateGeometry();
    update();
}

QSize CheckComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A text 600 pixels wide counts as 420, one of 100 stays 100; the style then adds its frame
    // and arrow.
    const int textWidth = std::min(fontMetrics().horizontalAdvance(checkedText()), kMaxTextWidth);
    const QSize needed =
        style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(textWidth, fontMetrics().height()), this);
    hint.setWidth(std::max(hint.width(), needed.width()));
    return hint;
}

int CheckComboBox::addCheckItem(const QString &description, const QString &shortDescription, int tag, bool checked)
{
    CheckItemModel::Item item;
    item.description = description;
    // Tests for null, not empty: a caller that passes "" keeps an empty short description, only an
    // omitted one is replaced.
    item.shortDescription = shortDescription.isNull() ? description : shortDescription;
    item.tag = tag;
    item.checked = checked;
    const int row = m_model->addItem(item);
    checkedChanged();
    return row;
}

// Checked items vanish without an itemCheckedChanged for each, so an owner that tracks states must
// reset its own record.
void CheckComboBox::clearItems()
{
    m_model->clear();
    checkedChanged();
}

int CheckComboBox::itemCount() const
{
    return m_model->rowCount();
}

QString CheckComboBox::itemDescription(int row) const
{
    return row >= 0 && row < itemCount() ? m_model->item(row).description : QString();
}

QString CheckComboBox::itemShortDescription(int row) const
{
    return row >= 0 && row < itemCount() ? m_model->item(row).shortDescription : QString();
}

int CheckComboBox::itemTag(int row) const
{
    return row >= 0 && row < itemCount() ? m_model->item(row).tag : 0;
}

QString CheckComboBox::itemCode(int row) const
{
    // A row out of range gives "0", the same as an item with tag 0 and no code, so the result
    // cannot tell a caller that the row was wrong.
    if (row < 0 || row >= itemCount())
        return QString::number(0);
    const CheckItemModel::Item &item = m_model->item(row);
    // With tag 7 and code "07" the result is "07"; without the code it would be "7".
    return item.code.isEmpty() ? QString::number(item.tag) : item.code;
}

void CheckComboBox::setItemCode(int row, const QString &code)
{
    // Needs no refresh, since the code is not part of the text shown.
    m_model->setCode(row, code);
}

bool CheckComboBox::isItemChecked(int row) const
{
    return row >= 0 && row < itemCount() && m_model->item(row).checked;
}

void CheckComboBox::setItemChecked(int row, bool checked)
{
    m_model->setChecked(row, checked);
}

void CheckComboBox::setAllChecked(bool checked)
{
    // Each row that really changes sends its own itemCheckedChanged; rows already in that state
    // stay silent.
    for (int i = 0; i < itemCount(); ++i)
        m_model->setChecked(i, checked);
}

QList<int> CheckComboBox::checkedRows() const
{
    QList<int> rows;
    for (int i = 0; i < itemCount(); ++i)
        if (m_model->item(i).checked)
            rows.append(i);
    return rows;
}

QStringList CheckComboBox::checkedShortDescriptions() const
{
    QStringList out;
    for (const CheckItemModel::Item &it : m_model->items())
        if (it.checked)
            out.append(it.shortDescription);
    return out;
}

QString CheckComboBox::checkedText() const
{
    QStringList out;
    for (const CheckItemModel::Item &it : m_model->items())
        if (it.checked)
            out.append(it.description);
    return out.join(QStringLiteral(", "));
}

void CheckComboBox::showPopup()
{
    // The flag is set and popup() sent before the list is measured, so a slot sees isPoppedUp() as
    // true and items it adds still count for the width.
    m_poppedUp = true;
    m_pressedInList = false;
    emit popup();
    // The open list is as wide as its longest item needs (check box, text and scroll bar), never narrower
    // than the box: a narrow picker still shows whole names.
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int r = 0; r < itemCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(itemDescription(r)));
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    // For a box of 120, a longest text of 200, an indicator and scroll bar of 16 each and an
    // average character of 7, the list gets 200 + 16 + 16 + 28 = 260.
    view()->setMinimumWidth(std::max(width(), widest + indicator + scrollBar + 4 * metrics.averageCharWidth()));
    QComboBox::showPopup();
}

void CheckComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // closeUp() is sent once per opening, even if hidePopup() runs again with the list already
    // closed.
    if (m_poppedUp) {
        m_poppedUp = false;
        emit closeUp();
    }
}

bool CheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A click or the space bar in the open list toggles the item instead of choosing it and closing. The
    // list opens on the press over the box, with an item under the pointer: only a release that ends a
    // press made in the open list is a click on an item, not the release of the click that opened it.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressedInList = true;
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Reading and clearing the flag together lets one press account for one toggle at most.
        const bool click = std::exchange(m_pressedInList, false);
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex index = view()->indexAt(me->position().toPoint());
        if (click && index.isValid()) {
            emit itemClicked(index.row());
            // The state is read after itemClicked has been handled, so a change made by a slot
            // there is what gets inverted.
            setItemChecked(index.row(), !isItemChecked(index.row()));
        }
        // Every release over the list is swallowed, also one beside the items; passed on, it could
        // choose an item and close the list.
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Space) {
            const QModelIndex index = view()->currentIndex();
            if (index.isValid()) {
                emit itemClicked(index.row());
                setItemChecked(index.row(), !isItemChecked(index.row()));
            }
            // Space is consumed even without a current item; other keys go on to the base class.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckComboBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // initStyleOption fills in the icon and text of the current item; both are replaced, as the
    // box stands for the checked items instead.
    option.currentIcon = QIcon();
    // A text wider than the box ends in "…" rather than being cut off unseen.
    const QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(checkedText(), Qt::ElideRight, label.width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace kv
