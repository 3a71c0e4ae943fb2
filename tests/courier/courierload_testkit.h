/*
 * Builds the server's side of a load test as text, turns loaded results back into strings for
 * comparison, and sets up the globals the courier window works with. Rows such as fullRow's go
 * through page() to become a reply, while fieldOf and settingsText let a test table name the
 * expected value as plain text. For tests against the server, ServerCourier prepares the store,
 * calls and user type; takeCourierOrder then places an order and openModify opens it by the number
 * returned. The store and code lists are globals shared by the whole test program.
 */
#pragma once
// Shared by the courier order's load tests: a complete detail row and its fields, reply pages, a courier
// store of a branch user, the modify window opened as the board opens it, and an order of the test
// server's generator in a given status.

#include "../intake/intake_testkit.h"

#include "courier/courierload.h"
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"
#include "intake/money/transferpanel.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "procs_orders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

using intaketest::RecordingCalls;
using intaketest::ScriptedCalls;
using intaketest::Session;
using namespace kv::courier;

namespace courierloadtest {

inline const QString S = QStringLiteral("\u2502");

// A complete row of an order in status 1001 of store S000004.
inline QStringList fullRow()
{
    // The list starts with all the columns present and empty, so positions not set below read as
    // empty texts and a test can change any column by its index.
    QStringList v(kDetailColumns, QString());
    v[0] = QStringLiteral("Q0001");
    v[1] = QStringLiteral("77");
    v[2] = QStringLiteral("1001");
    v[3] = QStringLiteral("2");
    v[4] = QStringLiteral("S000004");
    v[5] = QStringLiteral("퀵가게 본점");
    v[6] = QStringLiteral("0212345678");
    v[7] = QStringLiteral("C0009");
    v[8] = QStringLiteral("01022223333");
    v[11] = QStringLiteral("2026-07-02 09:30:15");
    v[12] = QStringLiteral("서류 봉투");
    v[13] = QStringLiteral("N");
    v[25] = QStringLiteral("37.4900");
    v[26] = QStringLiteral("127.0100");
    // The blanks around this and several other texts are part of the value, so a field that was
    // trimmed can be told from one that was not.
    v[27] = QStringLiteral(" 역삼동 ");
    v[28] = QStringLiteral(" 서울특별시 강남구 역삼동 736-1 ");
    v[29] = QStringLiteral(" 12층 ");
    v[30] = QStringLiteral("37.5000");
    v[31] = QStringLiteral("127.0360");
    v[33] = QStringLiteral("500");
    v[34] = QStringLiteral("3");
    v[35] = QStringLiteral("1004");
    v[37] = QStringLiteral("3000");
    v[38] = QStringLiteral("D002");
    v[39] = QStringLiteral("6500.4");
    v[40] = QStringLiteral("2");
    v[44] = QStringLiteral("11404.7");
    // Some number texts have a fraction, which tells rounding from cutting off: "499.5" rounds to
    // 500 but is cut to 499, while "6500.4" gives 6500 either way.
    v[51] = QStringLiteral("499.5");
    v[53] = QStringLiteral("B01");
    v[54] = QStringLiteral(" 서울특별시 강남구 테헤란로 152 ");
    v[55] = QStringLiteral("앱주소");
    v[57] = QStringLiteral("서울특별시");
    v[58] = QStringLiteral("강남구");
    v[62] = QStringLiteral("역삼1동");
    v[63] = QStringLiteral("테헤란로");
    v[64] = QStringLiteral("강남파이낸스");
    v[65] = QStringLiteral("736-1");
    v[66] = QStringLiteral("152");
    v[68] = QStringLiteral("H01");
    v[69] = QStringLiteral("N");
    v[70] = QStringLiteral("0");
    v[71] = QStringLiteral("01055556666");
    v[72] = QStringLiteral("01099990000");
    v[73] = QStringLiteral("서울특별시");
    v[74] = QStringLiteral("서초구");
    v[75] = QStringLiteral(" 서초동 ");
    v[76] = QStringLiteral(" 1층 로비 ");
    v[77] = QStringLiteral("서초2동");
    v[78] = QStringLiteral("반포대로");
    v[79] = QStringLiteral("출발빌딩");
    v[80] = QStringLiteral("1337-2");
    v[81] = QStringLiteral("58");
    v[82] = QStringLiteral(" 0311112222 ");
    v[83] = QStringLiteral(" 경비실 ");
    v[84] = QStringLiteral("01033334444");
    v[85] = QStringLiteral(" 안내데스크 ");
    return v;
}

// The message is the caller's choice and is not derived from the code, so a refusal without a
// message can be built too.
inline QString page(const QString &code, const QList<QStringList> &rows, const QString &msg = {})
{
    QJsonArray texts;
    // Each row becomes one string in which the last value is followed by a separator as well, so a
    // reader that splits it gets one empty piece at the end.
    for (const QStringList &r : rows)
        texts.append(QString(r.join(S) + S));
    QJsonObject p{{QStringLiteral("OUT_CODE"), code},
                  {QStringLiteral("OUT_MSG"), msg},
                  {QStringLiteral("OUT_VAL"), QString()},
                  {QStringLiteral("OUT_ROW1"), texts}};
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

// Looks a field up by name so that a table can hold the name and the expected text. Numbers are
// written out as text, and an unknown name comes back with "?" in front, so a misspelt one fails
// the comparison and shows itself.
inline QString fieldOf(const CourierDetail &d, const QString &name)
{
    if (name == QLatin1String("start.newAddr"))
        return d.start.newAddr;
    if (name == QLatin1String("start.shown"))
        return d.start.shown;
    if (name == QLatin1String("start.oldAddr"))
        return d.start.oldAddr;
    if (name == QLatin1String("dest.detail"))
        return d.dest.detail;
    if (name == QLatin1String("dest.shown"))
        return d.dest.shown;
    if (name == QLatin1String("contactTel"))
        return d.contactTel;
    if (name == QLatin1String("fee"))
        return QString::number(d.fee);
    if (name == QLatin1String("surcharge"))
        return QString::number(d.surcharge);
    if (name == QLatin1String("serviceFee"))
        return QString::number(d.serviceFee);
    if (name == QLatin1String("discount"))
        return QString::number(d.discount);
    // Gives "2026-07-02 09:30" for a date with hour "09" and minute "30". The date is optional and
    // decides alone: without it the result is "none", whatever the hour and minute hold.
    if (name == QLatin1String("orderTime"))
        return d.orderDate ? d.orderDate->toString(Qt::ISODate) + QLatin1Char(' ') + d.orderHour + QLatin1Char(':') +
                                 d.orderMinute
                           : QStringLiteral("none");
    if (name == QLatin1String("distanceText"))
        return d.distanceText;
    if (name == QLatin1String("hasSource"))
        return d.hasSourceOrder() ? QStringLiteral("yes") : QStringLiteral("no");
    return QStringLiteral("?") + name;
}

// Writes the settings in list order as name:parts, joined by semicolons, with only the parts that
// are set. A disabled button with caption "A" and tag 3 gives "name:off,A,3", and one with nothing
// set gives "name:".
inline QString settingsText(const QList<ButtonSetting> &settings)
{
    QStringList out;
    for (const ButtonSetting &s : settings) {
        QStringList parts;
        // The first test asks whether the state is set at all and the inner one what it is, so
        // "off" and unset stay distinct.
        if (s.enabled)
            parts << (*s.enabled ? QStringLiteral("on") : QStringLiteral("off"));
        if (s.caption)
            parts << *s.caption;
        if (s.fontSize)
            parts << QString::number(*s.fontSize);
        if (s.tag)
            parts << QString::number(*s.tag);
        out << s.name + QLatin1Char(':') + parts.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(';'));
}

// Only the code and the name built from it vary; the remaining values are the same for all stores
// made here.
inline TST_LIST courierStore(const QString &code)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QStringLiteral("퀵가게 ") + code;
    st.SHOP_TYPE = QStringLiteral("4");
    st.MULTI_TYPE = QStringLiteral("N");
    st.ST_SHAREYN = QStringLiteral("N");
    st.DATA_STAUS = QStringLiteral("1");
    st.TEL_TYPE_CD = QStringLiteral("1");
    st.ST_LAT_Y = QStringLiteral("37.500001");
    st.ST_LNG_X = QStringLiteral("127.020001");
    st.DVRY_TYPE_CD = QStringLiteral("D001");
    st.GOODS_SYNC_DT = QStringLiteral("20260101000000");
    return st;
}

// Replaces the global lists instead of adding to them, so a test does not see stores or codes that
// an earlier one left behind, and calling it twice gives no duplicates.
inline void prepareStore(const QString &code)
{
    ST_LIST = {courierStore(code)};
    gsl_StNo = kv::CodeList();
    gsl_StNo.append(code);
    COM_CODE_LIST.clear();
    for (const QString &c : {QStringLiteral("1"), QStringLiteral("2")}) {
        TCOM_CODE_LIST item;
        item.SY_CODE = QStringLiteral("O3");
        item.DT_CODE = c;
        item.DT_NAME = QStringLiteral("전화") + c;
        item.DT_VALUE = QStringLiteral("1");
        item.DT_VALUE2 = QStringLiteral("11 1");
        COM_CODE_LIST.append(item);
    }
}

// The modify window of that order, opened as the board opens it.
inline void openModify(TFRM_ACCEPT_QUICK &w, const QString &ordNo)
{
    // The mode fields, the order number and the tooltip's "1" are put in place first, because
    // proc_Init has to find them when it opens the order.
    w.GI_GUBUN = 1;
    w.GI_ORD = 1;
    w.CTE_ORD_NO->setText(ordNo);
    w.CTE_ORD_NO->setToolTip(QStringLiteral("1"));
    w.proc_Init();
}

// Returns the number the generator gives the new order. It is assigned inside the callback, so it
// stays empty if the callback does not run; a test should check it before opening the order.
inline QString takeCourierOrder(Session &s, const QString &status)
{
    QString ordNo;
    kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        kvts::orders::DemoOrder o;
        // The same store that ServerCourier prepares, so the order belongs to a store the window
        // knows.
        o.store.code = QStringLiteral("S000004");
        o.store.name = QStringLiteral("퀵가게 S000004");
        o.status = status;
        o.ordType = QStringLiteral("1005");
        o.tel = QStringLiteral("01022223333");
        o.address = QStringLiteral("서울특별시 강남구 역삼동 736-1");
        o.fee = 6000;
        o.saArea1 = QStringLiteral("서울특별시");
        o.saArea2 = QStringLiteral("서초구");
        o.saY = QStringLiteral("37.49");
        o.saX = QStringLiteral("127.01");
        ordNo = gen.takeOrder(o);
    });
    return ordNo;
}

// A courier store of a branch user against the test server, the window's calls recorded and the boxes
// answered by the test.
struct ServerCourier
{
    // The order of the members matters: they are all built before the constructor's body runs, so
    // the session exists before the globals are set.
    Session s;
    RecordingCalls calls;
    kv::test::MsgBoxAnswerer boxes;
    ServerCourier()
    {
        // From here on the window's calls go through the recorder, which is a member of this
        // object, so the object must outlive any window that still makes calls.
        kv::intake::setIntakeCalls(&calls);
        prepareStore(QStringLiteral("S000004"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
    }
    // The body of the destructor runs before the members are destroyed, so the global pointer is
    // cleared while the recorder still exists.
    ~ServerCourier() { kv::intake::setIntakeCalls(nullptr); }
};

} // namespace courierloadtest
