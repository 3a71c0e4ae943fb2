#pragma once
// The two lists of the bundle window ("묶음배송"), without widgets: a row per requested delivery order, the
// members of the bundle (CTV_MAIN) and the orders that may still join it (CTV_MAIN2).

#include "foundation/records/records_order.h"
#include "foundation/records/rowmodel.h"

#include <QString>
#include <QStringList>

namespace kv::orders {

// One row of a bundle grid: the order and the cells written from it when the row was written.
struct BundleRow
{
    PA1Order order;
    bool chk = false;
    QString ordNo, status, grpNo, stName, pickupReady, addr4, ordView, manualGrpYn, stDvryTypeCd, saLatY, saLngX;
    QString readyTime; // whole minutes, empty when there is nothing to show
    int addTime = 0;   // minutes since the request, computed when the row was written
    double distance = 0;
    int dvryAmt = 0;
};

// A bundle grid (CTV_MAIN: members, CTV_MAIN2: candidates). Row i is record i; the order-number list of
// the rows is FGrpOrdNo / FOrdBundleOrdNo of the window.
class BundleModel : public RowModel
{
    Q_OBJECT
public:
    enum Column
    {
        CHK,
        ORD_ST_NAME,
        PICKUP_READY_TYPE,
        READY_TIME,
        ADD_TIME,
        ADDR4,
        DISTANCE,
        DVRY_AMT,
        // not shown
        ORD_NO,
        STATUS_CD,
        ORD_GRP_NO,
        ORD_VIEW,
        MANUAL_GRP_YN,
        ST_DVRY_TYPE_CD,
        SA_LAT_Y,
        SA_LNG_X,
        ColumnCount
    };
    static constexpr int kShownColumns = ORD_NO;

    // prefix: the grid's component name ("CTV_MAIN", "CTV_MAIN2"); column names follow it.
    explicit BundleModel(const QString &prefix, QObject *parent = nullptr);

    QString columnName(int column) const;
    int indexOf(const QString &ordNo) const;
    QStringList ordNos() const;
    const BundleRow &row(int r) const { return m_rows.at(r); }
    int appendRow();
    void setRow(int r, const BundleRow &row);
    void removeRowAt(int r);
    void clear();
    void setChecked(int r, bool chk);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A check of a row was switched by the user (through setData).
    void checkEdited(int row, bool chk);

private:
    QString m_prefix;
    QList<BundleRow> m_rows;
};

// The candidate filter (procFilter): hand-bundleable ("1"), requested ("2001") and in no bundle.
bool bundleCandidateVisible(const BundleRow &row);

} // namespace kv::orders
