#pragma once
// The riders' performance of a period ("CS07_03_V01"; the tab "배송원 실적", hidden in the screen's
// layout): one row per rider with the counts, amounts and distances at its own stores and at others'.

#include "foundation/records/rowmodel.h"
#include "people/peoplecommon.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::people {

inline const QString kPerformanceProc = QStringLiteral("CS07_03_V01");

struct PerformanceRow
{
    QString code, name, eno, phone, phoneRaw, status;
    QStringList figures; // the shown texts of "C_5" to "C_20", in order
};

// A count (0 when not a whole number), an amount rounded to whole units, a distance in metres shown in
// kilometres with one decimal (empty when 0 or less).
QString countText(const QString &text);
QString amountText(const QString &text);
QString distanceText(const QString &metres);

// The rows of the period (dates "yyyymmdd"); nothing when no reply came back (logged and told).
std::optional<QList<PerformanceRow>> loadPerformance(PeopleServices &services, const QString &stCode,
                                                     const QString &from, const QString &to);

kv::TextRowModel *newPerformanceModel(QObject *parent);
void fillPerformance(kv::TextRowModel &model, const QList<PerformanceRow> &rows);

// The tab's search fields over the model's rows.
class PerformanceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(const PersonFilter &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    PersonFilter m_filter;
};

} // namespace kv::people
