#pragma once
// The courier window's fee and delivery groups without the window: the fee request ("CS01_09_V04", the
// intake's fee rules: sent only when its parameter text differs from the last one answered with success),
// the delivery-group list of the chosen store with each group's service state, delay and time surcharge,
// and the delay minutes of the chosen group.

#include "intake/money/deliveryfee.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kv::courier {

// The order path for which no fee is asked.
inline const QString kNoFeeOrderPath = QStringLiteral("1021");
inline const QString kDeliveryCountRefused = QStringLiteral("배달갯수란은 숫자만 입력 가능합니다.");

enum class QuickFeeOutcome
{
    NotAllowed, // the window is still being prepared
    NoPosition, // the destination has no numeric position
    NoFeePath,  // order path 1021
    BadCount,   // the delivery count is no number: reset to "1", box shown
    NoGroup,    // no delivery group chosen
    Unchanged,  // the same parameters were answered before
    Failed,     // logged; the fee fields keep their values
    Applied,
};

// proc_Delivery_Charge. in.ordCount is not part of the courier request and is ignored. delCnt is the
// delivery-count box's text (reset to "1" when it is no number). lastSent is GS_DELIVERY_CHARGE.
QuickFeeOutcome requestQuickFee(intake::IntakeCalls &calls, intake::FeeInputs in, const QString &orderPath,
                                bool allowed, QString &delCnt, QString &lastSent, intake::FeeResult &out);

// CTE_DIS: the metres as a general number text.
QString distanceMetresText(double metres);

// One row of the delivery-group list.
struct QuickGroupRow
{
    QString name;      // "(내그룹)" and the name for the store's own group
    QString code;      // hidden
    QString state;     // STATUS_TYPE ("1" 가능, "0" 불가); empty for a group without a table entry
    QString delay;     // "원활" or N "분지연"
    QString surcharge; // "할증" CR LF N "원" or "미할증"
    QString tel;       // formatted
    bool operator==(const QuickGroupRow &) const = default;
};

struct QuickGroupList
{
    QList<QuickGroupRow> rows;
    // CCB_O8's items: value and description; the first is the own group "선택안함(내그룹만)".
    QList<QPair<QString, QString>> items;
};

// proc_Load_Dvry_Grp: the store's own group and its delivery-out groups (the management window of those
// groups is recomputed in groups), then every row's state (proc_Refresh_Dvry_Grp). nameOf turns a
// group code into its name. nowHhnn is the time "hhnn".
QuickGroupList loadQuickGroups(const TST_LIST &store, QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList,
                               const std::function<QString(const QString &)> &nameOf, const QString &nowHhnn);
// proc_Refresh_Dvry_Grp's states of one row (a group without a table entry keeps empty texts).
void refreshQuickGroupRow(QuickGroupRow &row, const QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList,
                          const QString &nowHhnn);
// Whether a group row is kept by the group-name search (the text held literally; empty keeps all).
bool groupNameMatches(const QString &name, const QString &search);

// func_DvryGrpDelayMin: the chosen group's delay when positive and its delay is added ("Y" or "A").
int quickGroupDelayMin(const QString &code, const QVector<TDVRY_GRP_INFO> &groups);

} // namespace kv::courier
