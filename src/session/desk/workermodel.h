#pragma once
// The rider grid's model: one row per rider of a rider table (MY_WORKER by default), in table order, with
// the columns the rider panel shows and the hidden ones its filter reads.

#include "foundation/records/records_rider.h"
#include "foundation/records/rowmodel.h"

#include <functional>

class RiderListModel : public kv::RowModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColBrName,
        ColBrCode,
        ColCode,
        ColName,
        ColTel,
        ColOrgTel,
        ColCarNumber,
        ColConnectYN,
        ColAttend,
        ColAttendCode,
        Col3001,
        Col3003,
        Col4001,
        ColCashNow,
        ColOSTD,
        ColPosX,
        ColPosY,
        ColDataStatus,
        ColStCode,
        ColumnCount
    };

    // table: the riders shown (MY_WORKER when null).
    explicit RiderListModel(TMyWorkerArray *table = nullptr, QObject *parent = nullptr);

    // The caption of an attendance code other than "0001" (the attendance code table's text).
    void setAttendCaption(std::function<QString(const QString &code)> caption);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The attendance text of a rider: on duty "대기" (waiting) or "운행" (driving), else the code's caption.
    QString attendText(const TMyWorker &w) const;

    // Takes the table as it is now: the whole list again after a reload.
    void reload();
    // Carries the riders' change marks into the rows: new riders are appended, changed ones redrawn; the
    // marks go back to 0.
    void applyChanges();

private:
    const QVector<TMyWorker> &riders() const;
    TMyWorkerArray *m_table;
    int m_rows = 0;
    std::function<QString(const QString &)> m_attendCaption;
};
