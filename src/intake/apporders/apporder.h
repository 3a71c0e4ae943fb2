#pragma once
// Store app and table orders (order type "2") on the modify page, without widgets: the load
// "CS01_56_V01" read into a header and goods lines in the basket's shape, the status view of the loaded
// order, the save "CS01_62_V01" with its goods reset "CS01_58_V01", the goods lines "CS01_59_V01" and
// add-on lines "CS01_61_V01" and the confirmation "CS01_60_V01", all with call type "ADM3". (Its status
// change "CS01_63_V01" is one of the page's status actions, pagestatusactions.h.)
//
// Rows are "│"-joined texts read by index with bounds checks: a short or broken row never crashes the
// reader; the load reports it so that the page refuses to save an order it could not read whole (a save
// would otherwise overwrite the stored order with the blanks of a half-filled page).

#include "channel/outcome.h"
#include "intake/goods/basket.h"
#include "intake/goods/ordergoods.h"
#include "intake/page/intakecalls.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace kv::intake {

inline const QString kAppOrderType = QStringLiteral("2");
inline const QString kAppCallType = QStringLiteral("ADM3");
inline const QString kAppOrderLoadProc = QStringLiteral("CS01_56_V01");
inline const QString kAppGoodsResetProc = QStringLiteral("CS01_58_V01");
inline const QString kAppGoodsLineProc = QStringLiteral("CS01_59_V01");
inline const QString kAppConfirmProc = QStringLiteral("CS01_60_V01");
inline const QString kAppAddOnLineProc = QStringLiteral("CS01_61_V01");
inline const QString kAppOrderSaveProc = QStringLiteral("CS01_62_V01");
inline const QString kAppPageCount = QStringLiteral("3000");

// Order kinds of field 24 and what the page shows for them.
inline const QString kAppTakeOutKind = QStringLiteral("1002");
inline const QString kAppTableKind = QStringLiteral("1008");
inline const QString kAppTakeOutText = QStringLiteral("포장");
inline const QString kAppTableText = QStringLiteral("테이블주문");

// Order number, user ID, list kind; nothing when a value holds the separator.
std::optional<QString> appOrderLoadParams(const QString &ordNo, const QString &userId, const QString &listKind);

// The header row (first row of "OUT_ROW1") by field index.
class AppOrderHeader
{
public:
    AppOrderHeader() = default;
    explicit AppOrderHeader(QStringList fields) : m_f(std::move(fields)) {}
    QString at(int field) const { return field >= 0 && field < m_f.size() ? m_f.at(field) : QString(); }
    // int(x, d): the field as a whole number, d when it is empty or no whole number.
    int whole(int field, int fallback) const;
    int size() const { return int(m_f.size()); }
    bool isTakeOut() const { return at(24) == kAppTakeOutKind; }
    bool isTable() const { return at(24) == kAppTableKind; }
    // The kind text for edtGubun; empty for an unknown kind (the page leaves its panel as it is).
    QString kindText() const;
    // The visit date-time of field 26; nothing when it does not read.
    std::optional<QDateTime> visitTime() const;

    // Fields the page reads up to the amounts and pay kinds; a row shorter than this is broken.
    static constexpr int kRequiredFields = 39;

private:
    QStringList m_f;
};

// A goods row of "OUT_ROW2" and an add-on row of "OUT_ROW3" in the basket's shape. The goods line keeps
// the goods' own name (field 2) as its plain name, so a save sends the name the order came with.
BasketLine appGoodsLineFromRow(const QStringList &f);
BasketLine appAddOnFromRow(const QStringList &f, const BasketLine &owner);

struct AppOrderLoad
{
    enum Outcome
    {
        NoReply, // no page came: the page changes nothing
        Loaded,  // every page read
        Refused, // a page whose "OUT_CODE" is not "1": pages after it are not read
        Broken   // a page or row that cannot be applied: the load stops there, what was read stays
    };
    Outcome outcome = NoReply;
    std::optional<AppOrderHeader> header;
    QList<BasketLine> goods;
    QString logLine; // for every outcome but Loaded
};
AppOrderLoad readAppOrder(const QStringList &pages);

// ---- Status view of the loaded order ----
struct AppStatusView
{
    QString pressed;        // status indicator ("CBT_1001"...), empty for none
    QString group;          // status group ("CGB_ST3003"...), empty for none
    QStringList disabled;   // buttons switched off
    QStringList enabled;    // buttons switched on
    QString cancelCaption;  // caption of CBT_44002 when set
    QString receiveCaption; // caption of CBT_71001 when set ("접수", its tag 1001)
};
// The status of GS_ST_CD (1001 when it is no number) and the order path of field 11 ("1014" locks the
// cancel and modify buttons of the group shown).
AppStatusView appStatusViewOf(const QString &status, const QString &orderPath);

// ---- Goods ----
// "CS01_59_V01" of one goods line (26 values); item = func_FindStGoods of its code.
QStringList appGoodsLineValues(const SavedOrder &order, const BasketLine &line, const TGOODS_LIST &item);
// "CS01_59_V01" of an order without goods (26 values).
QStringList appEmptyGoodsValues(const SavedOrder &order);
// "CS01_61_V01" of one add-on (11 values).
QStringList appAddOnLineValues(const SavedOrder &order, const QString &lineNo, const TGOODS_LIST &parent,
                               const BasketLine &addOn, const TGOOD_OP &addOnItem);
// funcA2GoodsInit: deletes the order's goods on the server. A refusal shows LAN_FAIL and the message; a lost
// reply is only logged (the save tells it with the rest).
kv::Outcome resetAppGoods(IntakeCalls &calls, const QString &ordNo, const QString &userId);
// proc_A2_Goods_Save: sends every line and its add-ons once; the outcomes are logged, the caller tells them.
struct AppGoodsSave
{
    int accepted = 0;    // goods lines the server took
    QStringList refused; // lines and add-ons not saved
    QStringList unknown; // lines and add-ons whose reply was lost: they may be on the server
};
AppGoodsSave saveAppGoods(IntakeCalls &calls, const SavedOrder &order, const QList<BasketLine> &lines);

// ---- Save ----
struct AppOrderFields
{
    QString ordNo, userId, userKind; // user kind: the first character of the user type
    QString status;                  // GS_ST_CD
    QString tableGroupNo, tableNo;   // edtTbGroupNo, edtTableNo
    QString kindText;                // edtGubun
    QDate today;
    QTime visit; // dtpMin
    qint64 goodsAmt = 0, discountAmt = 0, amount = 0;
    QString payKind, payType; // "2" and the kept pay kind when prepaid, else "1" and "1001" or "1002"
    QString goodsSummary;
    QString phone;   // edtTel as shown
    QString memo;    // edtMemo
    QString kitchen; // ccbKitchenTime's value
};
// The seventh value: today's date, the visit's hours and minutes and "00" for a take-out order
// (edtGubun "포장"), else empty.
QString appVisitValue(const AppOrderFields &f);
// The 17 values of "CS01_62_V01" (the phone as its digits).
QStringList appOrderValues(const AppOrderFields &f);

struct AppSaveSteps
{
    bool goodsTouched = false; // GB_GOODS
    SavedOrder order;          // the goods lines' order
    QList<BasketLine> lines;
    // Reads the order again after a request whose reply was lost, so the page shows what the server holds.
    std::function<void()> reread;
};
// proc_A2_Order_Update: every request once. True when the header was accepted, the goods (when touched)
// were reset and every line taken, and the confirmation was accepted. An accepted header is confirmed
// whatever the goods gave. A lost reply of any of them is told with kv::unknownOutcomeText() once, and
// steps.reread follows; a line whose reply was lost is never called saved.
bool saveAppOrder(IntakeCalls &calls, const AppOrderFields &f, const AppSaveSteps &steps);

} // namespace kv::intake
