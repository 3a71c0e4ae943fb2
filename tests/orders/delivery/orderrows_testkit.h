#pragma once
// Shared by the live order rows' tests: an order record made from a row's values, random number and stamp
// texts to read against the general routines, and a text set among digits.

#include "../orderfixtures.h"
#include "foundation/text/datetime.h"
#include "foundation/text/hangul.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/orderlists.h"
#include "orders/delivery/ordermodel.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <cstring>
#include <optional>

using namespace kv::orders;
using namespace kv::test;

namespace orderrowstest {

inline PA1Order record(const QStringList &values)
{
    auto o = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*o, values);
    refreshDerived(*o);
    return o;
}

// Texts from a fixed seed that read as numbers, nearly do, or plainly do not: digits with signs, blanks,
// points, exponents and the bytes on either side of the digits, long runs of digits, decimals, bytes of
// other scripts and broken UTF-8.
inline QByteArrayList randomNumberTexts(quint32 seed, int count)
{
    QRandomGenerator g(seed);
    const QByteArray alphabets[] = {"0123456789", "0123456789-+ .", "0123456789-+ .eE\t\n:/x",
                                    "\x80\xff\xc3\xa9\xea\xb0\x80"};
    QByteArrayList out;
    for (int k = 0; k < count; ++k) {
        QByteArray t;
        if (g.bounded(2) == 0) {
            const QByteArray &a = alphabets[g.bounded(4)];
            for (int n = g.bounded(14); n > 0; --n)
                t += a.at(g.bounded(int(a.size())));
        } else {
            if (g.bounded(3) == 0)
                t += '-';
            for (int n = 1 + g.bounded(16); n > 0; --n)
                t += char('0' + g.bounded(10));
            if (g.bounded(2) == 0) {
                t += '.';
                for (int n = g.bounded(16); n > 0; --n)
                    t += char('0' + g.bounded(10));
            }
            if (g.bounded(6) == 0)
                t[g.bounded(int(t.size()))] = "x. -+/:\x80"[g.bounded(8)];
        }
        out << t;
    }
    return out;
}

// Date-times from a fixed seed around the server's layout: any numbers in its places (days and hours out
// of range), other bytes between the date and the time, cut anywhere, a byte changed, letters after it.
inline QByteArrayList randomStampTexts(quint32 seed, int count)
{
    QRandomGenerator g(seed);
    QByteArrayList out;
    for (int k = 0; k < count; ++k) {
        QByteArray t = QStringLiteral("%1-%2-%3%4%5:%6:%7.%8")
                           .arg(g.bounded(10000), 4, 10, QLatin1Char('0'))
                           .arg(g.bounded(14), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(33), 2, 10, QLatin1Char('0'))
                           .arg(QLatin1Char(" TX"[g.bounded(3)]))
                           .arg(g.bounded(26), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(62), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(62), 2, 10, QLatin1Char('0'))
                           .arg(g.bounded(1000), 3, 10, QLatin1Char('0'))
                           .toLatin1();
        if (g.bounded(2) == 0)
            t.truncate(g.bounded(int(t.size()) + 1));
        if (g.bounded(3) == 0 && !t.isEmpty())
            t[g.bounded(int(t.size()))] = "0123456789-:. T/\x80\xff"[g.bounded(18)];
        if (g.bounded(4) == 0)
            t += "xyz";
        out << t;
    }
    return out;
}

// The bytes of a text set among digits, as a value lies among its neighbours in a row: a reader that
// looked outside its text would read them.
inline QByteArrayView amongDigits(QByteArray &holder, const QByteArray &text)
{
    holder = QByteArray("98765432109876") + text + QByteArray("12345678901234");
    return QByteArrayView(holder).sliced(14, text.size());
}

} // namespace orderrowstest
