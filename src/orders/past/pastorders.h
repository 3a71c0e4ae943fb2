#pragma once
// The past-order window's logic without widgets: the past delivery-order search ("CS01_50_V02", call type "ADM3"): its
// parameter text and how every reply row becomes one row of the delivery grid (formatted times, masked phones and
// names, composed addresses, payment texts) with the privacy masking of rows from unlisted order paths or older than a
// week.
//
// A search either loads (every row of every page), or ends early and says why: no reply, a refusal by
// the server, a page that is not JSON, or a row too short to read. Rows loaded before the end stay.

#include "orders/past/pastperiod.h"
#include "orders/sameday/samedaymodel.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::orders {

// ---- The delivery search ----

inline const QString kPastDeliveryProc = QStringLiteral("CS01_50_V02");
inline const QString kPastCallType = QStringLiteral("ADM3");
inline constexpr int kPastRowMinValues = 120;

struct PastDeliveryQuery
{
    QString userId, userType, hd, br, st; // USER_INFO
    QString selHd, selBr;                 // FSELECT_HD_CODE, FSELECT_BR_CODE (a branch chosen when selBr is set)
    QDate from, to;
    bool finishDate = false; // chkFinishSearch
};
// The eight values, each followed by "│".
QString pastDeliveryParams(const PastDeliveryQuery &q);

// What the rows are read against.
struct PastRowContext
{
    QDateTime now;                                      // wall clock, for the masking
    QStringList areaNames;                              // gsl_AreaName
    QStringList o3Flag1, o3Flag2;                       // gsl_O3Flag1, gsl_O3Flag2
    std::function<QString(const QString &)> payCaption; // caption of a pay-type code (CCB_O7), "" when none
    bool brDvryYn = false;                              // USER_INFO.BR_DVRY_YN is "Y"
    // Texts derived from the stores' and riders' values, which repeat from row to row: worked out once
    // per search (phones as shown, names' initials).
    mutable QHash<QString, QString> storePhones, initials;
};

// The columns of the past delivery grid CTV_MAIN: the live grid's columns with the window's own internal
// (never shown) set.
const QList<GridColumn> &pastDeliveryColumns();

// One reply row (its "│"-split values) as grid cells, column by column of pastDeliveryColumns(). The row
// must have at least kPastRowMinValues values.
QList<QVariant> pastDeliveryCells(QStringList v, const PastRowContext &ctx);
// The same into a row's cells in place (what they held before is dropped).
void writePastDeliveryCells(QStringList v, const PastRowContext &ctx, QList<QVariant> &cells);

// func_TrimAreaPrefix: a text of three words or more whose first word is a region word loses its first
// word (three words) or its first two words (four or more); any other text comes back unchanged.
QString func_TrimAreaPrefix(const QString &text, const QStringList &areaNames);
// The payment text of a pay-type code c with charge type k, cash sub-kind p and order path.
QString pastPayText(const QString &k, const QString &c, const QString &p, const QString &path,
                    const PastRowContext &ctx);
// Whether a row hides its personal data: always for a path not in o3Flag2, otherwise from 7 whole days
// after its order time (an unreadable order time counts as old).
bool pastRowMasked(const QString &path, const QString &ordDate, const QDateTime &now, const QStringList &o3Flag2);

enum class PastSearchOutcome
{
    NotRun,
    Loaded,    // every page read
    NoReply,   // nothing came back: the grid is as it was
    Refused,   // the server answered with a code other than "1"
    Incomplete // a page or a row could not be read: the rows before it stay
};

struct PastSearchResult
{
    PastSearchOutcome outcome = PastSearchOutcome::NotRun;
    int rows = 0;      // rows in the grid afterwards
    QString serverMsg; // OUT_MSG of a refusal
    QString code;      // OUT_CODE of a refusal
    QString logLine;   // what was logged, "" when nothing
    // The text to tell the user, "" when there is nothing to tell.
    QString userMessage() const;
};

inline const QString kPastIncompleteMsg =
    QStringLiteral("조회 결과를 모두 읽지 못했습니다. 목록이 완전하지 않습니다.\r\n다시 조회하세요.");

// Reads the reply pages into the model, which is emptied first when any page came; registerStore gets
// each ordering store code (position 33) of a row before its row is added. afterRow gets the index of
// each row added. Logs the procedure's lines.
PastSearchResult loadPastDeliveryPages(const QList<QByteArray> &pages, TextRowModel &model, const PastRowContext &ctx,
                                       const std::function<void(const QString &)> &registerStore,
                                       const std::function<void(int)> &afterRow = {});

} // namespace kv::orders
