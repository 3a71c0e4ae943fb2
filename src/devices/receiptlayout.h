#pragma once
// The receipt texts of one order for one printer: the goods lines in their six forms, the shared text
// bodies (48 and 42 columns and the drawn receipt), and the ESC/POS copies (customer, delivery, kitchen,
// goods tickets) in 48 or 42 columns. Widths count bytes of code page 949; printer commands stand inside
// the lines as their bytes. Window-free: the print routine and the tests drive it.

#include "devices/receiptdata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

struct TPRINT_SET;

namespace kv::receipt {

namespace cmd {
inline const QString INIT_CENTRE_BIG = QStringLiteral("\x1b@\x1b"
                                                      "a\x01\x1d!\x11");
inline const QString CENTRE_BIG = QStringLiteral("\x1b"
                                                 "a\x01\x1d!\x11");
inline const QString BIG_CENTRE = QStringLiteral("\x1d!\x11\x1b"
                                                 "a\x01");
inline const QString LEFT_NORMAL = QString(QStringLiteral("\x1b"
                                                          "a")) +
                                   QChar(0) + QStringLiteral("\x1d!") + QChar(0);
inline const QString NORMAL = QStringLiteral("\x1d!") + QChar(0);
inline const QString TALL = QStringLiteral("\x1d!\x01");
inline const QString WIDE = QStringLiteral("\x1d!\x10");
inline const QString BIG = QStringLiteral("\x1d!\x11");
inline const QString FEED_CUT = QStringLiteral("\x1b"
                                               "d\x05\x1bi\x01");
} // namespace cmd

// The goods a printer prints: all, or those of its print group (a group code "0" or one that names no
// group prints every goods).
struct GoodsFilter
{
    bool active = false;
    QStringList codes;
    bool keeps(const QString &code) const { return !active || codes.contains(code); }
    // From the printer's PRT_GRP and the session's print groups.
    static GoodsFilter forPrinter(const TPRINT_SET &printer);
};

// One goods or option line in form 0 to 5 (receipt 48 / 42, kitchen 48 / 42, drawn receipt, drawn
// kitchen); a name too wide is wrapped into one entry holding CR LF.
QString goodsLine(const GoodsNode &node, int form);

// Appends the goods lines of every goods the filter keeps, and their options, to bodies 0 to 5.
void appendGoodsLines(const QVector<GoodsNode> &goods, const GoodsFilter &filter, std::array<QStringList, 7> &bodies);

// "#,##0" of the amount in text (thousands separators allowed, rounded half away from zero; 0 when it is no
// number) followed by "원".
QString money(const QString &text);
// The printed card number: first six digits and asterisks unless the number is masked already, in four
// groups of four.
QString maskCardNumber(const QString &cardNo);
// The copy number: the running number, with "-" and the modification number when that is 2 or more.
QString copyNumber(const ReceiptHeader &h);

struct ComposeInput
{
    const PrintData *data = nullptr;
    const TPRINT_SET *printer = nullptr;
    bool addressLine = false; // the store-address line of the bodies
    bool multiStore = false;  // the user serves several stores ("가맹점명" in the kitchen copy)
    GoodsFilter filter;
};

// Whether the bodies print the store-address line: for one printer asked for, its PRT_OUT_ST_ADDR is
// "1"; for all (-1), no enabled printer has it "0".
bool storeAddressLine(int iPrt, const std::array<TPRINT_SET, 4> &printers);

// Bodies 0 to 6 of a printer: receipt 48 / 42, kitchen goods 48 / 42, drawn receipt, drawn kitchen goods,
// spare. A disabled printer's bodies hold no goods lines.
std::array<QStringList, 7> composeBodies(const ComposeInput &in);

// The ESC/POS copies the printer's PRT_OUT asks for, one after another, as lines (columns 48 or 42).
QStringList escposLines(const ComposeInput &in, const std::array<QStringList, 7> &bodies, int columns);

// Lines sent each followed by CR LF, in code page 949 (commands as their bytes).
QByteArray escposBytes(const QStringList &lines);

} // namespace kv::receipt
