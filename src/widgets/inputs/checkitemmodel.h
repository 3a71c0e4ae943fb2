#pragma once
// The items of a check-list picker: a description (what the list shows), a short description (what
// callers read, such as a code), an integer tag, a code and a checked state per item.

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace kv {

class CheckItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        ShortDescriptionRole = Qt::UserRole + 1,
        TagRole,
    };

    struct Item
    {
        QString description;
        QString shortDescription;
        int tag = 0;
        QString code; // the item's code where it is no number (empty: the tag as text)
        bool checked = false;
    };

    explicit CheckItemModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int addItem(const Item &item);
    void clear();
    const Item &item(int row) const { return m_items.at(row); }
    const QList<Item> &items() const { return m_items; }
    // Sets one item's state; false for a row out of range.
    bool setChecked(int row, bool checked);
    // Sets one item's code; false for a row out of range.
    bool setCode(int row, const QString &code);

signals:
    void checkedChanged(int row, bool checked);

private:
    QList<Item> m_items;
};

} // namespace kv
