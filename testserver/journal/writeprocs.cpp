#include "writeprocs.h"

#include "reply.h"
#include "secrets.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kvts {

namespace {

// What a write applied a second time with the same values means.
enum class Twice
{
    Duplicate, // the effect is applied again: a duplicate
    Harmless,  // nothing more changes (a confirmation, a removal, a mark, a notice of a change): never one
};

// One procedure that changes the server's records or sends something on, by what it does, with what makes
// two of its writes the same effect.
struct WriteProc
{
    QString code;
    Twice twice = Twice::Duplicate;
    // The positions of the values that name the write's effect; empty: every value. A status change names
    // the order and the status it goes to (the status it comes from, as the console saw it, does not make a
    // second change another one).
    QList<int> keyValues = {};
};

// Every write procedure, once: the lists below are taken from it.
const QList<WriteProc> &writeTable()
{
    static const QList<WriteProc> table = {
        // Orders: intake, modify, goods and add-on lines, confirmations, copies, recalculation.
        {QStringLiteral("CS01_04_V01")},                  // customer record save
        {QStringLiteral("CS01_05_V12")},                  // new order
        {QStringLiteral("CS01_06_V05")},                  // goods line
        {QStringLiteral("CS01_08_V03")},                  // add-on line
        {QStringLiteral("CS01_19_V01"), Twice::Harmless}, // order confirmation
        {QStringLiteral("CS01_22_V14")},                  // order modify
        {QStringLiteral("CS01_23_V01"), Twice::Harmless}, // delete the order's goods lines
        {QStringLiteral("CS01_27_V01")},                  // settlement cancel
        {QStringLiteral("CS01_28_V01")},                  // modify and settle again
        {QStringLiteral("CS01_30_V01")},                  // order copy
        {QStringLiteral("CS01_33_V01")},                  // new same-day order
        {QStringLiteral("CS01_38_V01")},                  // same-day modify
        {QStringLiteral("CS01_39_V01")},                  // same-day goods line
        {QStringLiteral("CS01_41_V01")},                  // same-day add-on line
        {QStringLiteral("CS01_42_V01"), Twice::Harmless}, // delete a same-day order's goods lines
        {QStringLiteral("CS01_58_V01"), Twice::Harmless}, // store order goods reset
        {QStringLiteral("CS01_59_V01")},                  // store order goods line
        {QStringLiteral("CS01_60_V01"), Twice::Harmless}, // store order confirmation
        {QStringLiteral("CS01_61_V01")},                  // store order add-on line
        {QStringLiteral("CS01_62_V01")},                  // store order modify
        // Status changes, dispatch and bundles.
        {QStringLiteral("CS01_11_V03"), Twice::Duplicate, {0, 4}}, // status change
        {QStringLiteral("CS01_12_V02")},                           // alarm confirmation with arrival minutes
        {QStringLiteral("CS01_18_V03")},                           // rider assignment
        {QStringLiteral("CS01_34_V01"), Twice::Duplicate, {0, 4}}, // same-day status change
        {QStringLiteral("CS01_45_V01")},                           // arrival at a hub
        {QStringLiteral("CS01_46_V01")},                           // same-day rider assignment
        {QStringLiteral("CS01_52_V01")},                           // bundle group registration
        {QStringLiteral("CS01_55_V01")},                           // bundle group entries
        {QStringLiteral("CS01_63_V01"), Twice::Duplicate, {0, 4}}, // store order status change
        {QStringLiteral("CS01_64_V01")},                           // bundle change
        {QStringLiteral("CS01_65_V01")},                           // bundle cancel
        {QStringLiteral("CS01_66_V01")},                           // rider assignment asking the rider's confirmation
        {QStringLiteral("CS07_35_V01")},                           // dispatch restriction change
        {QStringLiteral("CS07_39_V01")},                           // rider forced off duty
        // Money.
        {QStringLiteral("CS01_21_V03")}, // money transfer
        {QStringLiteral("CS04_03_V01")}, // withdrawal
        // Goods.
        {QStringLiteral("CS05_02_V01")},                  // goods save
        {QStringLiteral("CS05_03_V01")},                  // goods options
        {QStringLiteral("CS05_04_V01")},                  // goods sale settings
        {QStringLiteral("CS05_05_V01")},                  // goods group save
        {QStringLiteral("CS05_06_V02")},                  // a goods group's goods
        {QStringLiteral("CS05_07_V01")},                  // add-on goods
        {QStringLiteral("CS05_08_V01")},                  // order of all goods
        {QStringLiteral("CS05_10_V01")},                  // app link save
        {QStringLiteral("CS05_11_V01"), Twice::Harmless}, // option recount
        {QStringLiteral("CS05_12_V01")},                  // upload: add-on goods
        {QStringLiteral("CS05_13_V01")},                  // upload: option
        {QStringLiteral("CS05_14_V01"), Twice::Harmless}, // upload start and end marks
        {QStringLiteral("CS05_15_V01")},                  // sale state switch
        // People.
        {QStringLiteral("CS06_52_V01")}, // employee new
        {QStringLiteral("CS06_53_V01")}, // employee image
        {QStringLiteral("CS06_55_V01")}, // employee modify
        {QStringLiteral("CS06_57_V01")}, // employee pay terms
        {QStringLiteral("CS07_04_V01")}, // attendance day
        {QStringLiteral("CS07_08_V01")}, // rider image
        {QStringLiteral("CS07_09_V01")}, // contract image
        {QStringLiteral("CS07_10_V01")}, // deduction change or removal
        {QStringLiteral("CS07_11_V01")}, // deduction added
        {QStringLiteral("CS07_18_V03")}, // rider new
        {QStringLiteral("CS07_19_V03")}, // rider modify
        {QStringLiteral("CS07_20_V01")}, // rider pay terms
        {QStringLiteral("CS07_21_V02")}, // rider delivery settings
        {QStringLiteral("CS07_27_V02")}, // operator account save
        {QStringLiteral("CS07_29_V01")}, // deduction group save
        {QStringLiteral("CS07_31_V01")}, // deduction rule save
        {QStringLiteral("CS07_32_V01")}, // riders of a deduction group
        {QStringLiteral("CS07_37_V01")}, // rider grade change
        // Stores: delivery blocks and address groups.
        {QStringLiteral("CS08_03_V02")},                  // block save
        {QStringLiteral("CS08_04_V01")},                  // block priority order
        {QStringLiteral("CS08_05_V01")},                  // block points
        {QStringLiteral("CS08_07_V01")},                  // address group save
        {QStringLiteral("CS08_08_V01")},                  // address group entries
        {QStringLiteral("CS08_09_V01"), Twice::Harmless}, // delete places
        {QStringLiteral("CS08_10_V01"), Twice::Harmless}, // delete all places
        {QStringLiteral("CS08_19_V01"), Twice::Harmless}, // block change done
        // Account: devices, phone verification, password, terms.
        {QStringLiteral("CS08_12_V02")}, // registered device state
        {QStringLiteral("CS08_17_V01")}, // sends a verification code to a phone
        {QStringLiteral("CS08_18_V01")}, // password change or postponement
        {QStringLiteral("GR01_04_V01")}, // terms accepted
        {QStringLiteral("LN00_03_V01")}, // sends a verification code to a phone
        {QStringLiteral("LN00_04_V01")}, // phone number registered
        {QStringLiteral("LN00_05_V01")}, // PC registered
        // Messages.
        {QStringLiteral("MG00_02_V02")}, // answer to a message
        {QStringLiteral("MG00_03_V01")}, // message to a rider or a store
    };
    return table;
}

QStringList writeList()
{
    QStringList list;
    for (const WriteProc &w : writeTable())
        list.append(w.code);
    return list;
}

// Procedures that only read.
const QStringList &readList()
{
    static const QStringList list = {
        QStringLiteral("1"),           // store status
        QStringLiteral("999"),         // keep-alive
        QStringLiteral("CSDVRY"),      // riders
        QStringLiteral("LN02_01_V02"), // login
        QStringLiteral("LN02_02_V01"), // head offices of a system account
        QStringLiteral("LN00_06_V01"), // one notice
        QStringLiteral("MG00_01_V01"), // message poll
        // Reference lists.
        QStringLiteral("CS00_00_V01"),
        QStringLiteral("CS00_01_V02"),
        QStringLiteral("CS00_02_V01"),
        QStringLiteral("CS00_03_V01"),
        QStringLiteral("CS00_04_V02"),
        QStringLiteral("CS00_05_V01"),
        QStringLiteral("CS00_06_V04"),
        QStringLiteral("CS00_07_V05"),
        QStringLiteral("CS00_08_V01"),
        QStringLiteral("CS00_09_V01"),
        QStringLiteral("CS00_10_V01"),
        QStringLiteral("CS00_11_V01"),
        QStringLiteral("CS00_12_V01"),
        QStringLiteral("CS00_13_V04"),
        QStringLiteral("CS00_14_V01"),
        QStringLiteral("CS00_15_V01"),
        QStringLiteral("CS00_16_V01"),
        QStringLiteral("CS00_17_V02"),
        QStringLiteral("CS09_03_V01"),
        QStringLiteral("CS09_04_V01"),
        // Orders: lists, details, histories, lookups.
        QStringLiteral("CS01_01_V07"), // order lists, money balance, store status
        QStringLiteral("CS01_03_V02"), // customer lookup
        QStringLiteral("CS01_09_V04"), // delivery fee
        QStringLiteral("CS01_13_V01"), // order detail
        QStringLiteral("CS01_13_V02"), // courier order detail
        QStringLiteral("CS01_15_V01"), // discount lines
        QStringLiteral("CS01_16_V01"), // order history
        QStringLiteral("CS01_20_V02"), // transfer receivers
        QStringLiteral("CS01_25_V02"), // receipt data
        QStringLiteral("CS01_29_V02"), // address history
        QStringLiteral("CS01_32_V02"), // same-day parcels
        QStringLiteral("CS01_36_V01"), // same-day history
        QStringLiteral("CS01_37_V01"), // same-day label data
        QStringLiteral("CS01_43_V02"), // hub legs
        QStringLiteral("CS01_44_V01"), // same-day detail
        QStringLiteral("CS01_47_V01"), // card slips
        QStringLiteral("CS01_48_V01"), // store orders
        QStringLiteral("CS01_49_V02"), // past same-day parcels
        QStringLiteral("CS01_50_V02"), // past delivery orders
        QStringLiteral("CS01_51_V01"), // past store orders
        QStringLiteral("CS01_54_V01"), // bundle groups
        QStringLiteral("CS01_56_V01"), // store order detail
        QStringLiteral("CS01_57_V01"), // store order history
        // Statistics and money.
        QStringLiteral("CS02_02_V01"),
        QStringLiteral("CS02_03_V01"),
        QStringLiteral("CS02_04_V01"),
        QStringLiteral("CS02_05_V01"),
        QStringLiteral("CS02_06_V01"),
        QStringLiteral("CS02_07_V01"),
        QStringLiteral("CS02_08_V01"),
        QStringLiteral("CS02_09_V01"),
        QStringLiteral("CS04_01_V05"), // ledger
        QStringLiteral("CS04_02_V02"), // balance
        QStringLiteral("CS04_04_V02"), // ledger item detail
        QStringLiteral("CS04_05_V02"), // ledger categories
        QStringLiteral("CS06_01_V01"), // stores of a delivery group
        QStringLiteral("CS06_02_V01"), // transfer targets
        QStringLiteral("CS06_03_V01"), // unpaid
        QStringLiteral("CS06_04_V01"), // receivables
        // Goods.
        QStringLiteral("CS05_01_V02"), // goods detail
        QStringLiteral("CS05_09_V01"), // app links
        // People: loads, lists and the duplicate checks.
        QStringLiteral("CS06_50_V01"),
        QStringLiteral("CS06_51_V01"),
        QStringLiteral("CS06_54_V01"),
        QStringLiteral("CS06_56_V01"),
        QStringLiteral("CS07_01_V02"),
        QStringLiteral("CS07_02_V01"),
        QStringLiteral("CS07_03_V01"),
        QStringLiteral("CS07_05_V02"),
        QStringLiteral("CS07_06_V01"),
        QStringLiteral("CS07_07_V01"),
        QStringLiteral("CS07_14_V02"),
        QStringLiteral("CS07_15_V01"),
        QStringLiteral("CS07_16_V01"),
        QStringLiteral("CS07_17_V01"),
        QStringLiteral("CS07_22_V01"),
        QStringLiteral("CS07_23_V01"),
        QStringLiteral("CS07_24_V01"),
        QStringLiteral("CS07_25_V01"),
        QStringLiteral("CS07_26_V01"),
        QStringLiteral("CS07_28_V01"),
        QStringLiteral("CS07_30_V01"),
        QStringLiteral("CS07_33_V01"),
        QStringLiteral("CS07_34_V01"),
        QStringLiteral("CS07_36_V02"),
        QStringLiteral("CS07_38_V01"),
        QStringLiteral("CS08_14_V01"),
        QStringLiteral("CS08_15_V01"),
        // Stores and the account.
        QStringLiteral("CS08_01_V01"),
        QStringLiteral("CS08_02_V01"),
        QStringLiteral("CS08_06_V01"),
        QStringLiteral("CS08_11_V02"),
        QStringLiteral("CS08_13_V01"), // checks a verification code
        QStringLiteral("CS08_16_V01"),
        QStringLiteral("CS08_20_V02"),
        QStringLiteral("CS08_21_V01"),
        QStringLiteral("CS08_22_V01"),
    };
    return list;
}

const QSet<QString> &writeSet()
{
    static const QSet<QString> set = [] {
        QSet<QString> out;
        for (const WriteProc &w : writeTable())
            out.insert(w.code);
        return out;
    }();
    return set;
}

// Writes whose repetition changes nothing more.
const QSet<QString> &repeatableWrites()
{
    static const QSet<QString> set = [] {
        QSet<QString> out;
        for (const WriteProc &w : writeTable()) {
            if (w.twice == Twice::Harmless)
                out.insert(w.code);
        }
        return out;
    }();
    return set;
}

// Writes whose effect is named by some of their values, by position.
const QHash<QString, QList<int>> &keyPositions()
{
    static const QHash<QString, QList<int>> positions = [] {
        QHash<QString, QList<int>> out;
        for (const WriteProc &w : writeTable()) {
            if (!w.keyValues.isEmpty())
                out.insert(w.code, w.keyValues);
        }
        return out;
    }();
    return positions;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

bool isWriteProcedure(const QString &proc)
{
    return writeSet().contains(proc);
}

QStringList writeProcedures()
{
    return sorted(writeList());
}

QStringList readProcedures()
{
    return sorted(readList());
}

QString AppliedWrite::describe() const
{
    return QStringLiteral("#%1 %2/%3 [%4]")
        .arg(sequence)
        .arg(procedure, callType, maskSecretValues(procedure, values).join(kSep));
}

QString duplicateKey(const AppliedWrite &write)
{
    if (repeatableWrites().contains(write.procedure))
        return {};
    // Emptying a bundle group before it is filled again is a removal; adding an order to it is not.
    if (write.procedure == QLatin1String("CS01_55_V01") && write.values.value(0) == QLatin1String("4"))
        return {};
    QStringList parts = {write.procedure, write.callType};
    const auto positions = keyPositions().constFind(write.procedure);
    if (positions != keyPositions().cend()) {
        for (const int i : *positions)
            parts.append(write.values.value(i));
    } else {
        parts.append(write.values);
    }
    // Each part with its length: two writes whose values join alike keep keys of their own.
    QString key;
    for (const QString &part : std::as_const(parts))
        key += QString::number(part.size()) + QLatin1Char(':') + part;
    return key;
}

QString DuplicateWrite::describe() const
{
    return QStringLiteral("%1 applied again as #%2").arg(first.describe()).arg(second.sequence);
}

QList<DuplicateWrite> duplicateWrites(const QList<AppliedWrite> &writes)
{
    QList<DuplicateWrite> out;
    QHash<QString, qsizetype> firstOf; // key -> index of its first write
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const QString key = duplicateKey(writes.at(i));
        if (key.isEmpty())
            continue;
        const auto it = firstOf.constFind(key);
        if (it == firstOf.cend())
            firstOf.insert(key, i);
        else
            out.append({writes.at(*it), writes.at(i)});
    }
    return out;
}

} // namespace kvts
