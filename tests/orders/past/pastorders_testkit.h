/*
 * Builds replies of past orders from a few given values and reads finished cells back by column
 * name. A test starts from delivery or a map of its own, row spreads it over a full-width list,
 * rowText joins that list and page wraps the joined rows into JSON. The context adds what a row is
 * read against, with a fixed time and fixed payment captions, so results do not depend on the day
 * of the run.
 */
#pragma once
// Shared by the past-order logic tests: reply rows and pages of the past lists, and a grid cell by its
// column's name.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/messages.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastrows.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::orders;

namespace pastorderstest {

// rowText writes this after every value; code that splits by gs_Sep needs that global set to the
// same text.
inline const QString S = QStringLiteral("\u2502");
// A fixed instant in UTC, independent of the machine's clock and time zone, two days after the
// order date that delivery gives.
inline const QDateTime kNow(QDate(2026, 3, 20), QTime(14, 0), Qt::UTC);
using Parts = QMap<int, QString>;

// A complete reply row: every value empty but those given.
inline QStringList row(const QMap<int, QString> &values, int count = 122)
{
    QStringList v(count, QString());
    // Keys must be below count, 121 at most by default, as writing by index does not lengthen the
    // list.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        v[it.key()] = it.value();
    return v;
}

// A typical completed delivery of an unlisted path, ordered on 2026-03-18.
inline QMap<int, QString> delivery(const QString &ordNo)
{
    // Returned as a map rather than a row, so a test can change or drop single positions before
    // row fills the rest with empty texts.
    return {{0, ordNo},
            {3, QStringLiteral("7")},
            {4, QStringLiteral("1001")},
            {5, QStringLiteral("4001")},
            {6, QStringLiteral("2026-03-18 12:30:00")},
            {11, QStringLiteral("01012345678")},
            {106, QStringLiteral("0212345678")},
            {13, QStringLiteral("서울특별시 강남구 역삼동")},
            {15, QStringLiteral("3500")},
            {19, QStringLiteral("1")},
            {20, QStringLiteral("1001")},
            {21, QStringLiteral("18000")},
            {25, QStringLiteral("01099998888")},
            {26, QStringLiteral("벨 누르지 마세요")},
            {29, QStringLiteral("1001")},
            {31, QStringLiteral("홍길동")},
            {32, QStringLiteral("N")},
            {33, QStringLiteral("S001")},
            {37, QStringLiteral("123-4")},
            {58, QStringLiteral("300")},
            {110, QStringLiteral("서울")},
            {111, QStringLiteral("강남구")},
            {112, QStringLiteral("역삼동")}};
}

inline QString rowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += v + S;
    return t;
}

// Takes rows already joined, so a test can also pass a malformed row text.
inline QByteArray page(const QStringList &rowTexts, const QString &code = QStringLiteral("1"), const QString &msg = {})
{
    QJsonArray rows;
    for (const QString &r : rowTexts)
        rows.append(r);
    return QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), code},
                                     {QStringLiteral("OUT_MSG"), msg},
                                     {QStringLiteral("OUT_ROW1"), rows}})
        .toJson(QJsonDocument::Compact);
}

inline PastRowContext context()
{
    PastRowContext ctx;
    ctx.now = kNow;
    ctx.areaNames = kv::regionWords();
    // 1016 stands in both lists and 1039 only in the second, which lets a test tell the two apart.
    ctx.o3Flag1 = QStringList{QStringLiteral("1016")};
    ctx.o3Flag2 = QStringList{QStringLiteral("1039"), QStringLiteral("1016")};
    ctx.payCaption = [](const QString &code) {
        static const QHash<QString, QString> captions = {
            {QStringLiteral("1001"), QStringLiteral("현금")},
            {QStringLiteral("1002"), QStringLiteral("카드")},
            {QStringLiteral("1003"), QStringLiteral("계좌이체")},
        };
        // A code without an entry gives an empty caption.
        return captions.value(code);
    };
    return ctx;
}

// The cells must follow the order of pastDeliveryColumns, since the position found there indexes
// them. An unknown name logs a warning and gives an invalid QVariant.
inline QVariant cellOf(const QList<QVariant> &cells, const char *name)
{
    const QList<GridColumn> &cols = pastDeliveryColumns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).name == QLatin1String(name))
            return cells.at(i);
    qWarning("no column %s", name);
    return {};
}

} // namespace pastorderstest
