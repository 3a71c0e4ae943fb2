#pragma once
// The check-list picker: a combo box whose drop-down list has a check box per item. Clicking an item in
// the open list toggles it and keeps the list open; the closed box shows the checked items' descriptions.
// popup() and closeUp() tell when the list opens and closes (the order board skips its loads while a
// branch picker is open). The Tag property is free for the owner: the loader sets it to 1 while it
// refills a picker, so change handlers can ignore the refill.

#include "widgets/inputs/checkitemmodel.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

class CheckComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit CheckComboBox(QWidget *parent = nullptr);

    // Adds an item; a missing short description takes the description. Returns its row.
    int addCheckItem(const QString &description, const QString &shortDescription = {}, int tag = 0,
                     bool checked = false);
    void clearItems();
    int itemCount() const;
    QString itemDescription(int row) const;
    QString itemShortDescription(int row) const;
    int itemTag(int row) const;
    // The item's code: the one set for it, else its tag as text.
    QString itemCode(int row) const;
    // Gives the item a code of its own, for codes that are no number or keep leading zeros.
    void setItemCode(int row, const QString &code);
    bool isItemChecked(int row) const;
    void setItemChecked(int row, bool checked);
    void setAllChecked(bool checked);
    QList<int> checkedRows() const;
    QStringList checkedShortDescriptions() const;
    int checkedCount() const { return static_cast<int>(checkedRows().size()); }
    // What the closed box shows: the checked descriptions joined by ", ".
    QString checkedText() const;

    CheckItemModel *checkModel() const { return m_model; }
    bool isPoppedUp() const { return m_poppedUp; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void showPopup() override;
    void hidePopup() override;
    // Wide enough for what the closed box shows (the checked descriptions), up to kMaxTextWidth; a longer
    // text ends in "…" and the tool tip names every checked item.
    QSize sizeHint() const override;
    static constexpr int kMaxTextWidth = 420;

signals:
    void popup();
    void closeUp();
    // One item's state changed (by the user or by code).
    void itemCheckedChanged(int row, bool checked);
    // The user clicked an item of the open list (or pressed the space bar on it); sent before its state
    // changes, so a handler can tell the user's change from changes made by code.
    void itemClicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The checked items changed: the box's width, its tool tip and its text follow.
    void checkedChanged();

    CheckItemModel *m_model;
    int m_tag = 0;
    bool m_poppedUp = false;
    // A mouse button went down in the open list (its release is a click on an item).
    bool m_pressedInList = false;
};

} // namespace kv
