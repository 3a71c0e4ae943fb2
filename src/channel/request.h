#pragma once
// The request text of a procedure call: one JSON object, members in the server's order, every value a
// string. The parameter text travels with its quotes and backslashes replaced by "&quot;" and "&#92;",
// which the server turns back; the JSON writer then escapes whatever else the values hold.

#include <QByteArray>
#include <QString>

namespace kv {

struct RequestFields
{
    QString language;  // LANGUAGE
    QString params;    // VAL, before the "&quot;"/"&#92;" substitution
    QString callType;  // CALLTYPE
    QString proc;      // REQNUM and CALLSEQ
    QString device;    // DEVICE (edition code)
    QString pageCount; // PAGECOUNT
    bool paged = false;
    QString info;      // INFO: ID, machine id and version, each followed by the separator
    QString itemCount; // ITEM_CNT, single requests only, when not empty
    QString colCount;  // COL_CNT, single requests only, when not empty
};

// The UTF-8 request text. A paged request adds "RETTYPE":"1" after PAGECOUNT for call type "SWK2" and
// never carries the item or column count.
QByteArray buildRequestText(const RequestFields &fields);

} // namespace kv
