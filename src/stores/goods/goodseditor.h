#pragma once
// The goods editor's and the add-on editor's logic without windows: a sale group read from a goods record
// and written back as request values, the options edited before "저장", the barcode check, and the lines
// of the option and add-on saves, the add-on candidates of a goods, and how one editor save is sent and
// its reply read. The windows (frm_prod_admin_goods, frm_prod_admin_addgoods) bind these.

#include "channel/outcome.h"
#include "foundation/records/records_goods.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct TST_LIST;

namespace kv::stores {

class StoreCalls;

inline const QString kOptionSaveBulkProc = QStringLiteral("CS05_03_V01");
inline const QString kExtraSaveProc = QStringLiteral("CS05_04_V01");
inline const QString kAddOnsSaveProc = QStringLiteral("CS05_07_V01");
inline const QString kGoodsBaseSaveProc = QStringLiteral("CS05_02_V01");
// Told when the options of a save of unknown outcome have been read again at the next "저장", which then
// sends nothing: the editor shows them as the server holds them.
inline const QString kOptionsReadAgain =
    QStringLiteral("옵션을 다시 읽었습니다. 서버에 저장된 옵션을 확인한 후 다시 저장하세요.");
inline const QString kGoodsFoundAgain =
    QStringLiteral("다시 읽은 목록에 이 상품이 있습니다. 저장된 이 상품을 열었습니다.");

// What the goods screen does for its editors: reload one goods into ST_LIST (proc_GetGoodsDetailInfo),
// bring its row up to date after a save (proc_GoodsInfoChangeAfter), and have the server recount the
// goods' options ("1") or add-on goods ("2") (proc_ChangeGoodsOptCnt).
class GoodsEditorHost
{
public:
    virtual ~GoodsEditorHost() = default;
    // False when the goods could not be read (ST_LIST then holds it as before).
    virtual bool reloadGoods(const QString &stCode, const QString &goodsNo) = 0;
    virtual void goodsSaved(const QString &stCode, const QString &goodsNo) = 0;
    virtual void recountOptions(const QString &goodsNo, const QString &optType) = 0;
    // The store's goods read again whole into ST_LIST (and the goods list shown again); false when the
    // reading got no usable reply.
    virtual bool reloadStoreGoods(const QString &stCode) = 0;
};

// Sends one editor save: values (one line) as a single request, or lines as a bulk request with their
// count and column count. A value holding the separator is refused before anything is sent. A refusal is
// told here ("<code>:<msg>", after LAN_FAIL for the bulk saves); a done outcome is left to the caller, and
// so is an unknown one: the caller reads again what the save would have changed, then tells it
// (tellUnknown).
kv::Outcome sendEditorSave(StoreCalls &calls, const QString &proc, const QList<QStringList> &lines, bool bulk);

// The goods numbers a store holds in ST_LIST (none for a store not held).
QSet<QString> heldGoodsNumbers(const QString &stCode);
// After a new goods' save whose outcome is unknown and a re-read of the store: the number of the goods the
// save made (a live goods of that name the store did not hold before), or empty when there is none.
QString goodsMadeBySave(const QString &stCode, const QSet<QString> &heldBefore, const QString &name);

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

// The sixteen values of the extra save; the stock and tax flags ("Y", "N", or a stored code no button stands
// for) go as given.
QStringList goodsExtraSaveValues(const QString &stCode, const QString &goodsNo, const QString &userId,
                                 const SaleGroup &sell, const QString &barcode, const QString &typeCd,
                                 const QString &detailCd, const QString &stock, const QString &stockCount,
                                 const QString &tax);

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

// A row of the add-on list as loaded: a candidate goods, and the number of its link when linked.
struct AddOnListRow
{
    QString goodsNo, name, price, linkNo;
};

// The other live goods of the store, in stored order; linkNo set on those the edited goods links.
QList<AddOnListRow> addOnCandidates(const TST_LIST &store, const QString &goodsNo);

// The lines of the add-on save (five values each): every checked row and every row changed since loading.
QList<QStringList> addOnSaveLines(const QString &stCode, const QString &goodsNo, const QList<AddOnCandidate> &rows);

} // namespace kv::stores
