#pragma once
// The demo's synthetic address names: a few provinces with their districts, towns and places, written
// by us for the demo and the tests. The same set fills the console's "DOC" folder (the plain region list
// and the per-province files in the two-letters-per-byte form of code page 949 text), the test server's
// newer-addresses list and its address-search endpoint.

#include <QList>
#include <QString>
#include <QStringList>

namespace kvts::demoaddr {

// One address name: the sixteen fields of a data line (0 number ... 15 word address).
using Line = QStringList;

// Switch numbers of the provinces the demo switches on.
QList<int> enabledProvinces();
// The region list's lines (fields: unused, region, district, town, road).
QList<QStringList> regionList();
// The data file lines of a province (switch number 1..17); empty for a province without names.
QList<Line> provinceLines(int province);
// Every data file line of every province, in number order.
QList<Line> allFileLines();
// Names the server holds beyond the files (numbers above theirs); some carry field 16 (ADDR_13).
QList<Line> newerLines();

// The console's form of a data line: fields joined by "|", code page 949, two capital letters per byte.
QByteArray encodeLine(const Line &fields);
// Code page 949 bytes of text.
QByteArray toCp949(const QString &text);

// Writes <programFolder>/DOC/addr1.dat, ADDR_nn.dat and TADDR_nn.dat for the provinces with names, and
// <programFolder>/addr_info.ini with the switches of enabledProvinces() on, for both server modes (an
// existing addr_info.ini is kept).
// Returns false (and an error text) when a file cannot be written.
bool writeProgramFolder(const QString &programFolder, QString *error = nullptr);

} // namespace kvts::demoaddr
