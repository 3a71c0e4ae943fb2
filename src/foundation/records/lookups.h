#pragma once
// Lookups over the reference lists and small shared routines many windows call: common codes, stores,
// head offices and branches, status texts and colours of the map pages, reply fields, address and
// receipt texts. Plain functions over the session's globals; none keeps state.

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// The caption (kind 0), value (1) or second value (2) of the first common code of the system code and
// detail code; empty for another kind or when no such code exists.
QString func_ComCodeValue(const QString &syCode, const QString &dtCode, int kind);

// True when text equals one of the items exactly.
bool func_StrInArray(const QString &text, const QStringList &items);

// "#RRGGBB" of the colour.
QString func_ColorToHtml(const QColor &colour);

// The status captions and fixed map colours of the waiting, requested, assigned and departed states;
// empty for any other status.
QString func_StatusName(const QString &statusCode);
QString func_StatusColor(const QString &statusCode);

// A reply field as text: empty when missing or null, otherwise its text form, trimmed.
QString func_JsonStr(const QJsonObject &object, const QString &field);

namespace kv {
// A JSON value's text form, untrimmed: "" for null, whole numbers without a fraction.
QString jsonValueText(const QJsonValue &value);
} // namespace kv

// The address without its leading region word when it has more than two words ("서울 강남구 역삼동" ->
// "강남구 역삼동"; with four or more words the first two go). Other addresses come back unchanged.
QString func_TrimAddrRegion(const QString &address);

// The display text of an address from its parts: "t1 t2 [t3]" (plain, or without a fourth part) or
// "t4[t3]"; the extra text is appended when it is not already there (blanks ignored).
QString func_MakeAddrText(const QString &a1, const QString &a2, const QString &a3, const QString &a4,
                          const QString &extra, bool plain);

// The text broken into receipt lines: the first line ends past 26 code page 949 bytes, later ones past
// 33, each ended line followed by LF.
QString func_WrapReceiptText(const QString &text);

// Rows of the reference lists by code; -1 when the code is unknown or its row does not exist.
int func_StIndex(const QString &stCode);
int func_HdIndex(const QString &hdCode);
// The head office and branch rows of a branch code (the first head office that has it); false when none.
bool func_FindBranch(const QString &brCode, int &hdIndex, int &brIndex);
// Name of a branch by its code alone; empty when unknown.
QString func_BranchNameByCode(const QString &brCode);

// The row of ST_LIST of the first delivery store (type 1: shop types "1" to "3") or courier customer
// (type 2: "4" to "6"); -1 for another type or when none exists.
int func_FindStoreByShopType(int type);

// The row of GRP_PRINT whose code equals the group number; -1 when none.
int func_GrpPrintIndex(const QString &code);
