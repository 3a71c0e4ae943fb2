#pragma once
// Order records of the live board and the order lists that share them. A record lives while any list
// holds it (shared pointers); every list keeps a hash index of its order numbers, so that finding an
// order never walks a list. The record's methods are defined by the order board's library (kv_orders).
//
// A board holds tens of thousands of orders of over a hundred texts each, so a record keeps its row's
// texts packed in one UTF-8 buffer (the row as read, taken over whole) and hands them out through
// accessors named after the row's values: o.ORD_MEMO() decodes on each call, o.set(A1::ORD_MEMO, t)
// writes. Numbers and date-times are parsed once into members.

#include "foundation/records/keyindex.h"
#include "foundation/records/records_order_texts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <memory>

// One delivery order (a row of the delivery-order list reply).
struct TA1ORDER
{
    static constexpr int kRowTexts = 123;

    int ORD_TODAY_NO = 0, ORD_TODAY_ADD_NO = 0, ORD_TODAY_ALL_NO = 0;
    int ORD_CU_END_CNT = 0;
    double DVRY_DISTANCE = 0;
    int DVRY_AMT = 0, ORD_AMT = 0, DISCOUNT_AMT = 0, SRV_AMT = 0;
    int PAY_AMT = 0, PAY_MILEAGE = 0;
    int DVRY_CNT = 0;
    int CASH_MOVE_CNT = 0, CASH_MOVE_AMT = 0;
    int DVRY_LOCK_TIME = 0;
    int ORD_CU_MULTI_END_CNT = 0, DVRY_EX_CHARGE = 0;
    int DVRY_MNG_FEE = 0;
    int EA_ADDR_MOD_CNT = 0;
    int DVRY_BR_ADD_PRICE = 0, DVRY_ST_ADD_PRICE = 0;
    int PENALTY_AMT = 0;
    TA1OLDORDER OLD_ORDER; // previous state; lives and dies with the record
    // Texts derived from the row (kv::orders::refreshDerived marks them out of date after a change). They
    // are made when first read after the change: a full load of thousands of orders does not make texts
    // for rows nobody looks at. Records are read and written on the GUI thread only, once handed to it (a
    // whole list's records are made by the thread that read their page, before any list holds them).
    const TA1DERIVED &DERIVED() const;
    // The same, writable (the texts are made first when out of date).
    TA1DERIVED &DERIVED();
    // Marks the derived texts out of date; the next read makes them again.
    void markDerivedStale() { m_derivedStale = true; }

    // Parsed date-times, milliseconds since 1970 of the wall clock; kNoTime when the text is no date-time.
    static constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();
    qint64 tOrdDate = kNoTime, tEndDate = kNoTime, tPickupDate = kNoTime, tTakeoutDate = kNoTime;
    qint64 tCthDate = kNoTime, tReadyChangeDate = kNoTime;

    // ---- Texts ----
    // The order number and status are read everywhere (keys, counters, rules): kept decoded.
    const QString &ORD_NO() const { return m_ordNo; }
    const QString &ORD_STATUS_CD() const { return m_status; }
    const QString &ORD_TYPE() const { return m_ordType; }
    const QString &SHARE_GROUP() const { return m_shareGroup; }
    const QString &MASTER_ST_NAME() const { return m_masterStName; }
    const QString ORD_TYPE_CD() const { return at(A1::ORD_TYPE_CD); }
    const QString ORD_DATE() const { return at(A1::ORD_DATE); }
    const QString MOD_DATE() const { return at(A1::MOD_DATE); }
    const QString PICKUP_DATE() const { return at(A1::PICKUP_DATE); }
    const QString TAKEOUT_DATE() const { return at(A1::TAKEOUT_DATE); }
    const QString END_DATE() const { return at(A1::END_DATE); }
    const QString ORD_CU_TEL() const { return at(A1::ORD_CU_TEL); }
    const QString EA_ADDR_4() const { return at(A1::EA_ADDR_4); }
    const QString CHARGE_TYPE() const { return at(A1::CHARGE_TYPE); }
    const QString PAY_TYPE_CD() const { return at(A1::PAY_TYPE_CD); }
    const QString TRAN_TYPE() const { return at(A1::TRAN_TYPE); }
    const QString CTH_WK_NAME() const { return at(A1::CTH_WK_NAME); }
    const QString CTH_WK_TEL() const { return at(A1::CTH_WK_TEL); }
    const QString ORD_MEMO() const { return at(A1::ORD_MEMO); }
    const QString CTH_ST_NAME() const { return at(A1::CTH_ST_NAME); }
    const QString ORD_PATH_CD() const { return at(A1::ORD_PATH_CD); }
    const QString CTH_ST_TEL() const { return at(A1::CTH_ST_TEL); }
    const QString ORD_CU_NAME() const { return at(A1::ORD_CU_NAME); }
    const QString TAKEOUT_YN() const { return at(A1::TAKEOUT_YN); }
    const QString ORD_ST_CODE() const { return at(A1::ORD_ST_CODE); }
    const QString ORD_ST_NAME() const { return at(A1::ORD_ST_NAME); }
    const QString DVRY_TYPE_CD() const { return at(A1::DVRY_TYPE_CD); }
    const QString XY_ACC_TYPE() const { return at(A1::XY_ACC_TYPE); }
    const QString EA_ADDR_5() const { return at(A1::EA_ADDR_5); }
    const QString READY_TIME() const { return at(A1::READY_TIME); }
    const QString GOODS_NAMES() const { return at(A1::GOODS_NAMES); }
    const QString ORG_PAY_TYPE() const { return at(A1::ORG_PAY_TYPE); }
    const QString ORD_BR_CODE() const { return at(A1::ORD_BR_CODE); }
    const QString EA_ADDR_6() const { return at(A1::EA_ADDR_6); }
    const QString EA_ADDR_7() const { return at(A1::EA_ADDR_7); }
    const QString PUT_USER_ID() const { return at(A1::PUT_USER_ID); }
    const QString CTH_BR_CODE() const { return at(A1::CTH_BR_CODE); }
    const QString CTH_ST_CODE() const { return at(A1::CTH_ST_CODE); }
    const QString CTH_WK_ARR_TIME() const { return at(A1::CTH_WK_ARR_TIME); }
    const QString CTH_DATE() const { return at(A1::CTH_DATE); }
    const QString READY_CHANGE_DATE() const { return at(A1::READY_CHANGE_DATE); }
    const QString CTH_DVRY_TYPE_CD() const { return at(A1::CTH_DVRY_TYPE_CD); }
    const QString ST_DVRY_TYPE_CD() const { return at(A1::ST_DVRY_TYPE_CD); }
    const QString DVRY_MNG_TYPE() const { return at(A1::DVRY_MNG_TYPE); }
    const QString VAN_TYPE_CD() const { return at(A1::VAN_TYPE_CD); }
    const QString CARD_APPR_NUM() const { return at(A1::CARD_APPR_NUM); }
    const QString MOD_USER_ID() const { return at(A1::MOD_USER_ID); }
    const QString ORD_MASTER_ST_CODE() const { return at(A1::ORD_MASTER_ST_CODE); }
    const QString CTH_MNG_BR_CODE() const { return at(A1::CTH_MNG_BR_CODE); }
    const QString CTH_MNG_HD_CODE() const { return at(A1::CTH_MNG_HD_CODE); }
    const QString ORD_HD_CODE() const { return at(A1::ORD_HD_CODE); }
    const QString CTH_WK_ARR_DATE() const { return at(A1::CTH_WK_ARR_DATE); }
    const QString READY_CTH_YN() const { return at(A1::READY_CTH_YN); }
    const QString POS_ORD_CODE() const { return at(A1::POS_ORD_CODE); }
    const QString EA_ADDR_10() const { return at(A1::EA_ADDR_10); }
    const QString CTH_WK_CODE() const { return at(A1::CTH_WK_CODE); }
    const QString ACQUIRER_NAME() const { return at(A1::ACQUIRER_NAME); }
    const QString EA_LAT_Y() const { return at(A1::EA_LAT_Y); }
    const QString EA_LNG_X() const { return at(A1::EA_LNG_X); }
    const QString BR_NAME() const { return at(A1::BR_NAME); }
    const QString SA_LAT_Y() const { return at(A1::SA_LAT_Y); }
    const QString SA_LNG_X() const { return at(A1::SA_LNG_X); }
    const QString CU_050_NUM() const { return at(A1::CU_050_NUM); }
    const QString ORD_DATA_YN() const { return at(A1::ORD_DATA_YN); }
    const QString DVRY_TAX_YN() const { return at(A1::DVRY_TAX_YN); }
    const QString DVRY_NLT_TYPE() const { return at(A1::DVRY_NLT_TYPE); }
    const QString ST_DVRY_HD_CODE() const { return at(A1::ST_DVRY_HD_CODE); }
    const QString ST_DVRY_BR_CODE() const { return at(A1::ST_DVRY_BR_CODE); }
    const QString CHARGE_HISTORY() const { return at(A1::CHARGE_HISTORY); }
    const QString EA_ADDR_STR() const { return at(A1::EA_ADDR_STR); }
    const QString DVRY_GRP_TYPE() const { return at(A1::DVRY_GRP_TYPE); }
    const QString MOD_DATE_STAMP() const { return at(A1::MOD_DATE_STAMP); }
    const QString ORD_ST_TEL() const { return at(A1::ORD_ST_TEL); }
    const QString ARR_TIME() const { return at(A1::ARR_TIME); }
    const QString CTH_WK_GOODS_PAY_TYPE() const { return at(A1::CTH_WK_GOODS_PAY_TYPE); }
    const QString SA_ADDR1() const { return at(A1::SA_ADDR1); }
    const QString SA_ADDR2() const { return at(A1::SA_ADDR2); }
    const QString SA_ADDR3() const { return at(A1::SA_ADDR3); }
    const QString SA_ADDR8() const { return at(A1::SA_ADDR8); }
    const QString SA_ADDR9() const { return at(A1::SA_ADDR9); }
    const QString SA_ADDR10() const { return at(A1::SA_ADDR10); }
    const QString SA_ADDR11() const { return at(A1::SA_ADDR11); }
    const QString SA_ADDR12() const { return at(A1::SA_ADDR12); }
    const QString SA_ADDR5() const { return at(A1::SA_ADDR5); }
    const QString CANCEL_AJ_YN() const { return at(A1::CANCEL_AJ_YN); }
    const QString ORG_ORD_NO() const { return at(A1::ORG_ORD_NO); }
    const QString CANCEL_DATE() const { return at(A1::CANCEL_DATE); }
    const QString ORD_CU_TEL_2() const { return at(A1::ORD_CU_TEL_2); }
    const QString DVRY_RESV_DATE() const { return at(A1::DVRY_RESV_DATE); }
    const QString PICKUP_READY_TYPE() const { return at(A1::PICKUP_READY_TYPE); }
    const QString DVRY_SERVICE_TYPE() const { return at(A1::DVRY_SERVICE_TYPE); }
    const QString EA_ADDR_1() const { return at(A1::EA_ADDR_1); }
    const QString EA_ADDR_2() const { return at(A1::EA_ADDR_2); }
    const QString EA_ADDR_3() const { return at(A1::EA_ADDR_3); }
    const QString EA_ADDR_8() const { return at(A1::EA_ADDR_8); }
    const QString ORD_GRP_NO() const { return at(A1::ORD_GRP_NO); }
    const QString ORD_GRP_CNT() const { return at(A1::ORD_GRP_CNT); }
    const QString PRE_CTH_YN() const { return at(A1::PRE_CTH_YN); }
    const QString BTOB_DVRY_TYPE_CD() const { return at(A1::BTOB_DVRY_TYPE_CD); }
    const QString AUTO_GRP_YN() const { return at(A1::AUTO_GRP_YN); }
    const QString EXT_ORD_NO() const { return at(A1::EXT_ORD_NO); }
    const QString MANUAL_GRP_YN() const { return at(A1::MANUAL_GRP_YN); }
    const QString CU_ST_CODE() const { return at(A1::CU_ST_CODE); }
    const QString POS_TYPE_CD() const { return at(A1::POS_TYPE_CD); }

    // Any text by its position (a number's text as the row carried it).
    QString text(A1 field) const;
    // A row text's bytes without decoding; the record's own texts have none. Always inlined: every reader
    // of a record's numbers and codes calls it, and a call costs more than the read.
    Q_ALWAYS_INLINE QByteArrayView utf8(A1 field) const
    {
        const int i = int(field);
        return unsigned(i) < unsigned(kRowTexts) && !blanked(i) ? m_row.utf8(i) : QByteArrayView();
    }
    bool isEmpty(A1 field) const;
    // Whether the text is the given ASCII text, without decoding it.
    bool is(A1 field, QLatin1StringView ascii) const;
    // Writes a text. A number's member is not touched: numbers are set through their members.
    void set(A1 field, const QString &text);
    // Empties several row texts at once (the order number and status are not among them). The texts read
    // as empty from then on; their bytes stay where they lie until the text is written, so the row's
    // buffer (shared with the row as read) is neither copied nor spliced.
    void clearRowTexts(std::initializer_list<A1> fields);
    // Takes over a row's texts (the first kRowTexts values; missing ones are empty). Numbers, date-times
    // and the record's own texts are left alone. The next row of the order is usually written over the
    // buffer of the one before (see PackedTexts::takeOver).
    void takeRow(const kv::PackedRow &row);
    // Asks for every line of the row held, for writing: a changed order's row is read (its previous
    // state) and then written over, long after it was last touched.
    void prefetchRow() const
    {
        const QByteArray &b = m_row.buffer();
        const char *const begin = b.constData();
        const char *const end = begin + std::min<qsizetype>(b.size(), 4096);
        for (const char *line = begin; line < end; line += 64)
            __builtin_prefetch(line, 1);
    }

    // Asks for the lines a change of the record reads or writes besides the record itself: its row (the
    // previous state is read from it, then it is written over), its previous state's texts and its
    // number. Changes nothing.
    void prefetchTexts() const
    {
        prefetchRow();
        OLD_ORDER.prefetch();
        __builtin_prefetch(m_ordNo.constData());
    }

    QString GetOrdDate() const;
    QString GetPickupDate() const;
    QString GetTakeoutDate() const;
    QString GetEndDate() const;
    QString GetAddr() const;
    QString GetSaAddr() const;
    QString GetPayType() const;
    QString GetOrgPayType() const;
    bool GetMyOrder() const;
    bool GetMyStoreOrder() const { return GetMyOrder(); }
    QString GetCuTel() const;
    bool GetOrderViewYN() const;
    bool GetCheckOrderAdd() const;
    bool GetDvryOrder() const { return is(A1::TAKEOUT_YN, QLatin1StringView("N")); }
    QString GetPickupReadyType() const;
    QString GetAddTime() const { return {}; }
    QString GetAddTimeAll() const { return {}; }
    QString GetCthDate() const { return {}; }
    QString GetWkArrTime() const { return {}; }
    QString GetShareCall() const { return {}; }
    QString GetDvryResvDate() const { return {}; }

private:
    QString at(A1 field) const
    {
        const QByteArrayView v = utf8(field);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    // Whether row text i was emptied by clearRowTexts (and not written since).
    bool blanked(int i) const { return (m_blank[unsigned(i) >> 6] >> (unsigned(i) & 63)) & 1; }
    kv::PackedTexts<kRowTexts> m_row;
    quint64 m_blank[2] = {}; // row texts that read as empty, a bit each
    mutable TA1DERIVED m_derived;
    mutable bool m_derivedStale = false;
    QString m_ordNo, m_status, m_ordType, m_shareGroup, m_masterStName;
};

static_assert(int(A1::POS_TYPE_CD) + 1 == TA1ORDER::kRowTexts);
static_assert(TA1ORDER::kRowTexts <= 128); // a bit each in m_blank

using PA1Order = std::shared_ptr<TA1ORDER>;

// A list of shared order records with the order numbers as its index: item i is the order numbered
// keys()[i]. Lookups by number go through a hash; removing items re-indexes lazily, so a pass that
// removes many rows stays linear. While no number is listed twice, an entry that may be out of date is
// found by looking back as many places as items were removed since, so that removals and lookups taking
// turns (a batch that takes requests off a list) do not index the tail again each time.
class TA1Orders
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Appends the record under its own order number; returns its index.
    int add(PA1Order order);
    void clear();
    // Makes room for n records (a full load knows its count).
    void reserve(qsizetype n);
    // The same for records added by addUnindexed whose index adoptIndex() hands over: no room is made in
    // the list's own index, which that one replaces.
    void reserveUnindexed(qsizetype n);
    // Appends the record without indexing its number: positions from here are indexed again when next
    // looked up, unless adoptIndex() hands the index first. Returns its index.
    int addUnindexed(PA1Order order);
    // Takes over the index of a list built by addUnindexed from the caller's own: every listed number to
    // its first position, and nothing else.
    void adoptIndex(kv::KeyIndex &&index);
    // The record at index, or null when index is out of range.
    PA1Order at(int index) const { return index >= 0 && index < count() ? m_items.at(index) : nullptr; }
    // Replaces the record at index (the key follows the new record); nothing when index is out of range.
    void replace(int index, PA1Order order);
    void removeAt(int index);
    // Position of the order number, -1 when absent.
    int indexOf(const QString &ordNo) const;
    // The same by the number's UTF-8 bytes and their key (kv::KeyIndex::keyOf(utf8)), without decoding
    // them when they are ASCII.
    int indexOf(const kv::KeyIndex::Key &key, QByteArrayView utf8) const;

    // For a pass that fetches what a batch of lookups will touch before it makes them; none of these
    // changes the list or its index. The slot a lookup of the key reads first:
    void prefetch(const kv::KeyIndex::Key &key) const { m_index.prefetch(key); }
    // The position the index holds for a key that fits, which may be out of date after removals (in the
    // list's range, else -1).
    int hintOf(const kv::KeyIndex::Key &key) const
    {
        const int at = key.fits() ? m_index.value(key) : -1;
        return at < count() ? at : -1;
    }
    bool contains(const QString &ordNo) const { return indexOf(ordNo) >= 0; }
    PA1Order find(const QString &ordNo) const { return at(indexOf(ordNo)); }
    const QStringList &keys() const { return m_keys; }
    const QList<PA1Order> &items() const { return m_items; }

private:
    template <typename Text> int lookUp(const kv::KeyIndex::Key &key, const Text &ordNo) const;
    void dropEntryOf(int index); // before the number at index leaves that position
    void reindexFrom(int from) const;
    static constexpr int kLookBack = 32; // removals after which the tail is indexed again

    QList<PA1Order> m_items;
    QStringList m_keys;
    mutable kv::KeyIndex m_index;
    mutable int m_dirtyFrom = std::numeric_limits<int>::max(); // positions from here may be stale
    mutable int m_removedSince = 0;                            // items removed since the index was last exact
    bool m_repeats = false;                                    // a number was listed twice since the last clear()
};

// A compact view of an order; only its list exists in the session.
struct TViewOrder
{
    QString ORD_TYPE;
    QString ORD_NO;
    QString ORD_STATUS_CD;
    QString CHARGE_TYPE;
    QString PAY_TYPE_CD;
    QString PAY_AMT;
    QString EA_ADDR;
    QString ORD_PATH_CD;
    QString CTH_WK_CODE;
    QString ADD_TIME;
    QString EA_LAT_Y;
    QString EA_LNG_X;
    QString SA_LAT_Y;
    QString SA_LNG_X;
};

using PViewOrder = std::shared_ptr<TViewOrder>;
using TViewOrders = QList<PViewOrder>;
