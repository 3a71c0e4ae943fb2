#pragma once
// The goods workbook upload without windows: the sheet is read and checked whole before anything is sent
// (wrong columns or no data refuse the file), every row that cannot be sent is kept with its sheet row and
// column, the valid rows are sent one request each, and the report accounts for every data row: added,
// refused by the server, skipped, or not sent because a request had no reply (which stops the run).

#include "foundation/sheets/xlsxreader.h"
#include "stores/storecalls.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::stores {

inline const QString kGoodsSaveProc = QStringLiteral("CS05_02_V01");

// The captions of a goods download, in order; the administrator's download adds the goods number after
// the name.
QStringList goodsSheetCaptions();
inline const QString kGoodsNoCaption = QStringLiteral("상품번호");

// One row ready to send, its values as they go to the server.
struct GoodsUploadEntry
{
    int row = 0; // sheet row, from 1
    QString name, price, discount, period, time, dayLimit, onceLimit;
};

// Which of the report's boxes a skipped row is listed in.
enum class GoodsProblemList
{
    Price, // name, price, discount and limits
    Date,  // period and time
};

struct SheetProblem
{
    int row = 0;
    int column = 0;
    QString name;
    QString reason;
    GoodsProblemList list = GoodsProblemList::Price;

    // "3행 C열 (아메리카노): 가격이 숫자가 아닙니다"
    QString text() const;
};

struct GoodsSheetPlan
{
    QString refusal;  // why the whole file is refused; empty when its rows can be sent
    int dataRows = 0; // non-blank rows under the caption row
    QList<GoodsUploadEntry> rows;
    QList<SheetProblem> problems;
};

GoodsSheetPlan planGoodsUpload(const kv::sheet::SheetResult &read);

// The thirteen values of a goods save: store, goods number (empty for a new goods), user, name, the two
// statuses, price, discount, period, time, the two limits and the description.
QStringList goodsSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                            const GoodsUploadEntry &entry, const QString &description = QString());

struct GoodsUploadReport
{
    int added = 0;
    QStringList refused;  // "5행 (이름) - code:msg"
    int stoppedAtRow = 0; // the row whose outcome is unknown (no reply, or none that could be read), 0 when
                          // the run ended normally
    QString unknown;      // that row, "6행 (이름)": it was sent and may have been added
    QStringList notSent;  // the rows after it, never sent: "7행 (이름)"

    // The server's goods may differ from the list shown: goods were added, or an outcome is unknown.
    bool needsReload() const { return added > 0 || stoppedAtRow > 0; }
};

GoodsUploadReport runGoodsUpload(StoreCalls &calls, const GoodsSheetPlan &plan, const QString &stCode,
                                 const QString &userId);

// One row of a workbook upload, sent as a single request and read as its outcome. An upload stops at a
// row whose outcome is unknown: that row is listed as unknown (it may have been carried out), the rows
// after it as not sent, and the list is read again.
kv::Outcome sendUploadRow(StoreCalls &calls, const QString &proc, const QStringList &values);
// The box of a run stopped there: the unknown-outcome text, then the unknown row, where the run stopped and
// how many rows were not sent.
QString uploadStoppedText(const QString &unknownRow, int stoppedAtRow, int notSent);

// The boxes shown after a run, in order: the date problems, the server's refusals (with the rows not
// sent), the price problems, then one summary of every data row.
QStringList goodsUploadBoxes(const GoodsSheetPlan &plan, const GoodsUploadReport &report);

// Number texts as the server takes them: whole numbers without decimals, every number in plain digits (never
// with an exponent); nothing when the text is not a plain number ("12,000" is not).
std::optional<double> plainNumber(const QString &text);
QString numberText(double value);

} // namespace kv::stores
