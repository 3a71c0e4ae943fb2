#pragma once
// The status bar's texts without the window: organisation, money, deposit account, user kind and version.

#include <QString>

namespace kv::status {

struct Input
{
    QString userTypeCd, groupName, hd, br;
    QString vbankName, vbank;
    QString moneyWord;         // the edition's money word
    bool hasGrade2 = false;    // the balance itself is shown only with grade 2
    QString grpCash, cashOstd; // as received; non-numbers count as 0
    bool testEdition = false;  // the console runs the test edition
    QString userTypeName;
    QString version;
};

struct Texts
{
    bool orgSet = false; // false: panels 0 and 1 keep their design texts
    QString org, orgCode;
    QString money;
    QString deposit;
    QString kind;
    bool kindRed = false;
    QString version;
};

Texts statusTexts(const Input &in);

// "#,##0" of an integer.
QString groupThousands(qint64 value);

} // namespace kv::status
