#pragma once
// The map board's grids: rows of cells addressed by component name (the order board's text-row model)
// plus what these grids show differently: number formats, "Y"/"N" check boxes, and a sort over two keys.

#include "orders/grids/criteriafilter.h"
#include "orders/sameday/samedaymodel.h"

#include <QColor>
#include <QHash>
#include <QSet>

#include <functional>

namespace kv::dispatch {

class MapGridModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    using Format = std::function<QString(const QVariant &value)>;
    using TextRowModel::TextRowModel;

    // The text a column shows for its stored value.
    void setFormat(const QString &name, Format format);
    // A column of "Y"/"N" texts shown as a check box; editable: the user may tick it.
    void setCheckColumn(const QString &name, bool editable);
    // A column shown as a picture by its value (no text unless withText); a value without a picture shows
    // no picture.
    void setPictureColumn(const QString &name, QHash<QString, QColor> pictures, bool withText = false);

    QVariant value(int row, const QString &name) const { return cell(row, name); }
    QString text(int row, const QString &name) const { return cell(row, name).toString(); }
    void setValue(int row, const QString &name, const QVariant &value);
    // Writes between beginQuiet and endQuiet tell the views nothing until the end, when one change of
    // every cell goes out: the rows stay where they are and the views keep their current row (a bulk
    // rebuild resets them).
    void beginQuiet() { ++m_quiet; }
    void endQuiet();
    // The first row whose column holds the text, -1 when none.
    int findRow(const QString &name, const QString &text) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The user ticked or unticked a check box ("Y" or "N").
    void checkEdited(int row, const QString &column, const QString &value);

private:
    QHash<int, Format> m_formats;
    QHash<int, QHash<QString, QColor>> m_pictures;
    QSet<int> m_checks, m_editableChecks, m_pictureTexts;
    int m_quiet = 0;
};

// A grid's filter lists with an ordering over up to two keys, each ascending or descending, numbers
// compared as numbers.
class MapGridProxy : public kv::orders::GridFilterProxy
{
    Q_OBJECT
public:
    using GridFilterProxy::GridFilterProxy;
    struct Key
    {
        QString column;
        bool descending = false;
    };
    void setSortKeys(QList<Key> keys);
    // The source row shown at a row of the proxy (-1 when out of range).
    int sourceRowAt(int proxyRow) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QList<Key> m_keys;
    QMetaObject::Connection m_keyWatch;
};

// Number formats of the grids.
QString formatKm(const QVariant &value, int decimals); // "0.00Km"
QString formatThousands(const QVariant &value);        // "#,##0"; "" for a null value

} // namespace kv::dispatch
