#pragma once
// The address tree's building blocks: the region list, the per-province data files (lines in the
// two-letter form of code page 949 text) and the server's newer address rows. A district is found by name
// through the region's index, so a district met again later (a second run in a data file, a server row)
// gets its entries appended to the same record.

#include "foundation/records/records_reference.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv::addr {

// Inserts text into a sorted list unless it is already there.
void insertSorted(QStringList &list, const QString &text);

// The district of region named name, created (appended to ADDR2, its name added to SL_ADDR2) when new.
TADDR_2 &district(TADDR_1 &region, const QString &name);

// The first region of tree named name, or -1.
int regionIndex(const QVector<TADDR_1> &tree, const QString &name);

// Reads the region list (code page 949 text, fields separated by "|") into tree, appending regions in
// the order the list introduces them. Returns the number of lines taken.
int readRegionList(QVector<TADDR_1> &tree, const QByteArray &content);

// Adds one address line (fields already split at "|") to region: finds its district (an empty district
// counts only in "세종", where the region name stands for it), appends the entry and raises
// USER_SET.WORD_ADDR_NO. withAddr13 reads field 16 (server rows). False when the line was not taken.
bool addEntry(TADDR_1 &region, const QStringList &fields, bool withAddr13);

// How many lines of a data file were taken, passed over (no district) and refused (too few fields).
struct FileCounts
{
    int taken = 0;
    int skipped = 0;
    int malformed = 0;
};
// Reads one province data file (each line in the two-letter form) into region.
FileCounts readDataFile(TADDR_1 &region, const QByteArray &content);

// One data line as the files hold it: fields joined by "|", code page 949, two letters per byte.
QByteArray encodeDataLine(const QStringList &fields);

// The address lines of the pages of the newer-addresses reply: every row's values un-escaped and joined
// again, each followed by "|". A failing or unreadable page is logged under proc and ends the walk.
QStringList serverLines(const QString &proc, const QStringList &pages);

// Appends the server's lines to ADDR_LIST: a line whose region is not in the tree, or whose province is
// switched off (by the region's name), is skipped. Returns the number of lines taken.
int applyServerLines(const QStringList &lines);

// The second address shortened (its first two blank-separated words dropped when it has three or more)
// and joined to the shortened address in brackets, without repeating it.
QString joinShort(const QString &address, const QString &second);

} // namespace kv::addr
