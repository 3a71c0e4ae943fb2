#pragma once
// The goods editor's and the add-on editor's logic without windows: a sale group read from a goods record
// and written back as request values, the options edited before "저장", the barcode check, and the lines
// of the option and add-on saves. The editor windows themselves are still to come.

#include "foundation/records/records_goods.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::stores {

inline const QString kOptionSaveBulkProc = QStringLiteral("CS05_03_V01");
inline const QString kExtraSaveProc = QStringLiteral("CS05_04_V01");
inline const QString kAddOnsSaveProc = QStringLiteral("CS05_07_V01");

// One sale group ("주문배달 설정" or "매장판매 설정") as its controls hold it.
struct SaleGroup
{
    QString status = QStringLiteral("1"); // the status box's index as text
    QString price = QStringLiteral("0"), discountPrice = QStringLiteral("0");
    bool discountOn = false;
    bool periodOn = false, timeOn = false;
    QDate from, to;
    QString fromHH = QStringLiteral("00"), fromMM = QStringLiteral("00"), toHH = QStringLiteral("23"),
            toMM = QStringLiteral("59");
    QString dayLimit = QStringLiteral("0"), onceLimit = QStringLiteral("0");

    // The stored texts read back. The discount counts as applied when a period or a time is stored, so a
    // stored time without a period is kept and sent back.
    static SaleGroup fromRecord(const QString &status, const QString &price, const QString &discountPrice,
                                const QString &period, const QString &time, const QString &dayLimit,
                                const QString &onceLimit, const QDate &today);
    // 16 digits or empty; 8 digits or empty.
    QString periodText() const;
    QString timeText() const;
};

// The thirteen values of the base save.
QStringList goodsBaseSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                                const QString &name, const QString &goodsStatus, const SaleGroup &order,
                                const QString &description);

// A barcode the extra save accepts: empty, or digits only, at most 20 (no numeric conversion).
bool barcodeAccepted(const QString &barcode);

// The sixteen values of the extra save.
QStringList goodsExtraSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                                 const SaleGroup &sell, const QString &barcode, const QString &typeCd,
                                 const QString &detailCd, bool stock, const QString &stockCount, bool tax);

struct OptionLine
{
    QString kind;   // "1".."4"
    QString status; // "1" 보이기, "2" 안보이기, "0" 삭제
    QString name, price, number;
    QString mark = QStringLiteral("0"); // "0" loaded, "1" added here, "2" changed here
};

// The option grid of the editor.
class OptionEdit
{
public:
    QList<OptionLine> rows;

    // The goods' live options, kinds 1 to 4 in stored order.
    void load(const TGOODS_LIST &goods);
    // "추가": kind "1" goes before the first row of kind "2"; others at the end. The refusal, or empty.
    QString add(const QString &kind, const QString &name, const QString &price, const QString &status);
    // "수정" on a row; the message to show (a kind that cannot change), or empty.
    QString modify(int row, const QString &kind, const QString &name, const QString &price, const QString &status);
    // The lines of "저장" (nine values each); the first row without a name, or -1.
    QList<QStringList> saveLines(const QString &stCode, const QString &userId, const QString &goodsNo,
                                 int *unnamedRow) const;
};

// The add-on editor's rows: a candidate goods with its check as loaded and as now.
struct AddOnCandidate
{
    QString goodsNo;
    bool loaded = false, checked = false;
};

// The lines of the add-on save (five values each): every checked row and every row changed since loading.
QList<QStringList> addOnSaveLines(const QString &stCode, const QString &goodsNo, const QList<AddOnCandidate> &rows);

} // namespace kv::stores
