#pragma once
// Shared order data for the receipt tests: one delivery order with two goods (the first with an option),
// the printer settings the cases start from, and print-data reply pages built from column values.

#include "devices/receiptdata.h"
#include "foundation/records/records_devices.h"
#include "foundation/text/cp949.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace receipttest {

inline kv::receipt::PrintData baseOrder()
{
    kv::receipt::PrintData d;
    kv::receipt::ReceiptHeader &h = d.header;
    h.ordNo = QStringLiteral("20261212000123");
    h.todayNo = QStringLiteral("17");
    h.addNo = QStringLiteral("1");
    h.acpTime = QStringLiteral("12-12 11:05");
    h.takeYn = QStringLiteral("배달");
    h.orderType = QStringLiteral("배달 (전화)");
    h.amt = QStringLiteral("23000");
    h.downAmt = QStringLiteral("1000");
    h.service = QStringLiteral("500");
    h.remainAmt = QStringLiteral("22500");
    h.payGubun = QStringLiteral("도착지결제");
    h.payType = QStringLiteral("카드");
    h.stBizNum = QStringLiteral("123-45-67890");
    h.stName = QStringLiteral("벨토치킨");
    h.stCeo = QStringLiteral("김대표");
    h.stAddr = QStringLiteral("서울 강남구 테헤란로 1");
    h.stTel = QStringLiteral("02-1234-5678");
    h.cuTel = QStringLiteral("010-2345-6789");
    h.memo = QStringLiteral("문 앞에 두세요");
    h.address = QStringLiteral("서울 강남구 역삼동 10-1 101호");
    h.endCount = QStringLiteral("3");
    h.storeName = QStringLiteral("벨토치킨 역삼점");
    h.status = QStringLiteral("1001");
    kv::receipt::GoodsNode chicken{QStringLiteral("G101"), QStringLiteral("후라이드 치킨"), 18000, 1, 18000, 171, {}};
    chicken.options.append({QStringLiteral("AD01"), QStringLiteral(" +치즈볼 추가"), 1000, 1, 1000, 171, {}});
    d.goods.append(chicken);
    d.goods.append({QStringLiteral("G900"), QStringLiteral("콜라 1.25L"), 2000, 2, 4000, 172, {}});
    return d;
}

inline TPRINT_SET basePrinter(const QString &out)
{
    TPRINT_SET p;
    p.Use_yn = true;
    p.IGubun = 1;
    p.iType = 1;
    p.PRT_OUT = out;
    p.PRT_OUT_ST_ADDR = QStringLiteral("1");
    p.GOODS_BIG = QStringLiteral("0");
    p.MEMO_BIG = QStringLiteral("0");
    p.BIZNAME = QStringLiteral("1");
    p.CEONAME = QStringLiteral("1");
    p.BIZNO = QStringLiteral("1");
    p.BM_NO_PRT = QStringLiteral("0");
    p.PRT_GRP = QStringLiteral("0");
    return p;
}

// Printer bytes as readable text: control bytes as {XX}, CR LF as a line break, the rest decoded from
// code page 949. Two different byte strings of valid text never read the same.
inline QString render(const QByteArray &bytes)
{
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') {
            out += QLatin1Char('\n');
            i += 2;
        } else if (b < 0x20 || b == 0x7f || b == '{') {
            out += QStringLiteral("{%1}").arg(b, 2, 16, QLatin1Char('0')).toUpper();
            ++i;
        } else if (b < 0x80) {
            out += QLatin1Char(static_cast<char>(b));
            ++i;
        } else {
            qsizetype j = i;
            while (j < bytes.size() && static_cast<unsigned char>(bytes.at(j)) >= 0x80)
                ++j;
            out += kv::cp949::decode(bytes.mid(i, j - i));
            i = j;
        }
    }
    return out;
}

// One reply row: "C_n" keys with their values.
inline QJsonObject row(const QMap<int, QString> &v)
{
    QJsonObject o;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        o.insert(QStringLiteral("C_") + QString::number(it.key()), it.value());
    return o;
}

// The order row of a delivery order paid on arrival by card (pay type "2"), with the given order number.
inline QMap<int, QString> headerValues(const QString &ordNo)
{
    return {{0, ordNo},
            {1, QStringLiteral("17")},
            {3, QStringLiteral("1")},
            {4, QStringLiteral("2026-12-12 11:05:00")},
            {6, QStringLiteral("1001")},
            {7, QStringLiteral("N")},
            {9, QStringLiteral("23000")},
            {10, QStringLiteral("1000")},
            {11, QStringLiteral("1")},
            {12, QStringLiteral("2")},
            {13, QStringLiteral("22000")},
            {17, QStringLiteral("벨토치킨")},
            {20, QStringLiteral("0212345678")},
            {23, QStringLiteral("01023456789")},
            {33, QStringLiteral("  문 앞  ")},
            {36, QStringLiteral("1")}};
}

// A print-data reply page: the order row (none when empty), the goods rows and the option rows.
inline QString page(const QMap<int, QString> &header, const QList<QMap<int, QString>> &goods = {},
                    const QList<QMap<int, QString>> &options = {}, const QString &code = QStringLiteral("1"))
{
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("주문 없음")}};
    QJsonArray h, g, p;
    if (!header.isEmpty())
        h.append(row(header));
    for (const auto &x : goods)
        g.append(row(x));
    for (const auto &x : options)
        p.append(row(x));
    o.insert(QStringLiteral("OUT_ROW1"), h);
    o.insert(QStringLiteral("OUT_ROW2"), g);
    o.insert(QStringLiteral("OUT_ROW3"), p);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace receipttest
