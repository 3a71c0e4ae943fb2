/*
 * Builds the input and the observers for order-board tests: reply text in the server's shape, a
 * branch user's session, and fakes that write down what the code under test asks for. A test fills
 * a delivery row with a1Values, turns such rows into a reply with page, and hands RecordingEffects
 * or RecordingBoards to the code that works on it. Rows are addressed by position throughout, both
 * in the defaults and in the overrides. The session is written into process-wide globals and
 * nothing here undoes it, so a test has to reset them itself.
 */
#pragma once
// Reply rows, pages and recording fakes for the order-board tests.

#include "foundation/records/globals.h"
#include "orders/delivery/orderrecords.h"
#include "orders/delivery/orderservices.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace kv::test {

// Value numbers of the delivery-order row.
enum A1Col
{
    // A plain enum, so the names index a QStringList and serve as int keys of the override map
    // without a cast. Numbers missing here are values the fixtures do not name; a test can still
    // set them by number.
    NO = 0,
    ADD_NO = 2,
    ALL_NO = 3,
    STATUS = 5,
    ORD_DATE = 6,
    END_DATE = 10,
    CU_TEL = 11,
    ADDR4 = 13,
    DISTANCE = 14,
    DVRY_AMT = 15,
    CHARGE = 19,
    PAY_TYPE = 20,
    PAY_AMT = 21,
    WK_NAME = 24,
    PATH = 29,
    TAKEOUT = 32,
    ST_CODE = 33,
    ST_NAME = 34,
    DVRY_TYPE = 35,
    ADDR5 = 37,
    BR_CODE = 43,
    CTH_BR = 47,
    CTH_ST = 48,
    CTH_DVRY_TYPE = 52,
    MNG_FEE = 58,
    HD_CODE = 65,
    WK_CODE = 71,
    DATA_YN = 79,
    STAMP = 87,
    GOODS_PAY = 90,
    SERVICE_TYPE = 109,
    CU_TEL2 = 106
};

// A valid live row of branch "B1": order ordNo in status, with a change stamp; further values override.
inline QStringList a1Values(const QString &ordNo, const QString &status, const QString &stamp,
                            const QMap<int, QString> &more = {})
{
    QStringList v;
    // The list gets its full width first, because the assignments and overrides below write by
    // index and do not lengthen it.
    for (int i = 0; i < kv::orders::kA1RowValues; ++i)
        v << QString();
    v[NO] = ordNo;
    v[ADD_NO] = QStringLiteral("0");
    // The last three characters: "10023" gives "023", and a shorter number is taken whole.
    v[ALL_NO] = ordNo.right(3);
    v[STATUS] = status;
    v[ORD_DATE] = QStringLiteral("2026-01-02 09:00:00");
    v[CU_TEL] = QStringLiteral("01012345678");
    v[ADDR4] = QStringLiteral("서울 강남구 역삼동");
    v[TAKEOUT] = QStringLiteral("N");
    v[ST_CODE] = QStringLiteral("S1");
    v[ST_NAME] = QStringLiteral("가게");
    // The branch and head codes are the ones branchSession gives the user, so a default row
    // belongs to that session. Override BR_CODE for a row of another branch.
    v[BR_CODE] = QStringLiteral("B1");
    v[HD_CODE] = QStringLiteral("H1");
    v[STAMP] = stamp;
    // Overrides come last and so win over every default, the three arguments included. A key must
    // lie between 0 and kA1RowValues - 1.
    for (auto it = more.begin(); it != more.end(); ++it)
        v[it.key()] = it.value();
    return v;
}

// The row as the server sends it: every value followed by the separator.
inline QString a1RowText(const QStringList &values)
{
    QString t;
    // The last value gets a separator too: "a" and "b" give "a│b│", which splits into three
    // pieces, the last one empty.
    for (const QString &v : values)
        t += v + QChar(0x2502);
    return t;
}

// Wraps the rows into a compact JSON reply in which each row is one joined string of OUT_ROW1, not
// a nested array. Without rows the array is present but empty.
inline QString page(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    QJsonArray arr;
    for (const QStringList &r : rows)
        arr.append(a1RowText(r));
    QJsonObject o{{QStringLiteral("OUT_CODE"), code},
                  {QStringLiteral("OUT_MSG"), QString()},
                  {QStringLiteral("OUT_VAL"), QStringLiteral("S")},
                  {QStringLiteral("OUT_ROW1"), arr}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A store-order row of 41 values (through item 40, the store phone), paid in cash (item 33 "1001").
inline QStringList storeRow(const QString &ordNo, const QString &status, const QString &confirm = QStringLiteral("1"),
                            const QString &payType = QStringLiteral("1001"))
{
    QStringList v;
    for (int i = 0; i <= 40; ++i)
        v << QString();
    v[0] = ordNo;
    v[3] = confirm;
    v[10] = status;
    v[12] = QStringLiteral("S1");
    v[23] = QStringLiteral("1001");
    v[33] = payType;
    v[40] = QStringLiteral("021234567");
    return v;
}

// A branch user of branch B1 with B1 checked, printers 0 and 2 printing received orders automatically,
// every status sound switched on.
inline void branchSession()
{
    USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
    USER_INFO.BR = QStringLiteral("B1");
    USER_INFO.HD = QStringLiteral("H1");
    USER_INFO.DATA_STATUS = QStringLiteral("1");
    gsl_SelBrCode = QStringList{QStringLiteral("B1")};
    gi_SelBrCount = 2;
    for (int k : {0, 2}) {
        PRINT_SET[size_t(k)].Use_yn = true;
        PRINT_SET[size_t(k)].PRT_TYPE = QStringLiteral("0");
        PRINT_SET[size_t(k)].PRT_ST_1001 = QStringLiteral("1");
        PRINT_SET[size_t(k)].PRT_ST_2001 = QStringLiteral("1");
    }
    // For status 1001 this printer differs from printers 0 and 2 only in PRT_TYPE, so a print from
    // it means that the type was not respected.
    PRINT_SET[1].Use_yn = true;
    PRINT_SET[1].PRT_TYPE = QStringLiteral("1"); // manual: never prints by itself
    PRINT_SET[1].PRT_ST_1001 = QStringLiteral("1");
    USER_SET.Alam_1001 = QStringLiteral("1");
    USER_SET.Alam_3001 = QStringLiteral("1");
    USER_SET.Alam_3003 = QStringLiteral("1");
    USER_SET.Alam_4001 = QStringLiteral("1");
}

// Keeps sounds and prints in the order they were asked for. When duringEffect is set it runs
// inside the call, after the record is made, so a test can act in the middle of the caller's work.
class RecordingEffects : public kv::orders::OrderEffects
{
public:
    QList<int> sounds;
    QStringList prints; // printer number, ":" and the entry
    std::function<void()> duringEffect;
    void playSound(int idx) override
    {
        sounds << idx;
        if (duringEffect)
            duringEffect();
    }
    // The unnamed number is dropped and cannot be checked through prints. Entry "X" on printer 2
    // is recorded as "2:X".
    void printReceipt(const QString &entry, int, int printer) override
    {
        prints << QString::number(printer) + QLatin1Char(':') + entry;
        if (duringEffect)
            duringEffect();
    }
};

// Dispatch boards that record what the applier asks of them: a waiting grid (order numbers and written
// stamps) and a selection per board kind, and every other call as a line of text.
class RecordingBoards : public kv::orders::DispatchBoards
{
public:
    QSet<int> open;
    bool mapShown = false;
    // For each kind, waiting and stamps run in parallel: row i of one belongs to row i of the
    // other, so whatever adds or removes a row must touch both.
    QHash<int, QStringList> waiting, stamps, selection;
    QStringList calls;

    bool isOpen(Kind kind) const override { return open.contains(kind); }
    // Gives -1 for an unlisted order and also for a kind without a list, since value() returns an
    // empty list without creating one.
    int waitingRow(Kind kind, const QString &ordNo) const override { return int(waiting.value(kind).indexOf(ordNo)); }
    // The empty stamp marks a row that writeWaiting has not filled yet. Duplicates are not looked
    // for, and the append leaves no line in calls.
    int appendWaiting(Kind kind, const QString &ordNo) override
    {
        waiting[kind].append(ordNo);
        stamps[kind].append(QString());
        return int(waiting[kind].size()) - 1;
    }
    // A row out of range reads as an empty stamp, just like a row that was appended but never
    // written.
    QString waitingStamp(Kind kind, int row) const override { return stamps.value(kind).value(row); }
    void writeWaiting(Kind kind, int row, const PA1Order &order) override
    {
        // The row must have been appended before, as the stamp is set by index. The number held in
        // waiting stays as it was.
        stamps[kind][row] = order->MOD_DATE_STAMP();
        calls << QStringLiteral("update %1 %2").arg(int(kind)).arg(order->ORD_NO());
    }
    void removeWaiting(Kind kind, int row) override
    {
        // Recorded before the removal, because the text reads the order number from the row about
        // to go. Later rows then move up by one.
        calls << QStringLiteral("remove %1 %2").arg(int(kind)).arg(waiting[kind].at(row));
        waiting[kind].removeAt(row);
        stamps[kind].removeAt(row);
    }
    void clearWaiting(Kind kind, bool alsoSelection) override
    {
        // The flag is written as 1 or 0, so clearing kind 0 with its selection reads "clear 0 1".
        calls << QStringLiteral("clear %1 %2").arg(int(kind)).arg(alsoSelection);
        waiting[kind].clear();
        stamps[kind].clear();
        if (alsoSelection)
            selection[kind].clear();
    }
    bool mapVisible() const override { return mapShown; }
    void drawWaitingOrder(Kind kind, const PA1Order &order, int addType) override
    {
        // Recorded whatever mapShown says, so a pin drawn while the map is hidden still shows up
        // in calls.
        calls << QStringLiteral("readyPin %1 %2 %3").arg(int(kind)).arg(order->ORD_NO()).arg(addType);
    }
    void eraseWaitingOrder(Kind kind, const PA1Order &order) override
    {
        calls << QStringLiteral("deletePin %1 %2").arg(int(kind)).arg(order->ORD_NO());
    }
    void removeSecondOrder(const QString &ordNo) override { calls << QStringLiteral("second ") + ordNo; }
    void writeBroughtRiders(Kind kind) override { calls << QStringLiteral("read %1").arg(int(kind)); }
    void writeChangedRiders(Kind kind) override { calls << QStringLiteral("change %1").arg(int(kind)); }
    void redrawMovedRiders() override { calls << QStringLiteral("position"); }
    void drawRiderOrder(const PA1Order &order, int addType) override
    {
        calls << QStringLiteral("baechaPin %1 %2").arg(order->ORD_NO()).arg(addType);
    }
    void eraseRiderOrder(const QString &stCode, const QString &todayAllNo) override
    {
        calls << QStringLiteral("mapDelete %1 %2").arg(stCode, todayAllNo);
    }
    void redrawChangedStripOrders() override { calls << QStringLiteral("changeMulti"); }
};

} // namespace kv::test
