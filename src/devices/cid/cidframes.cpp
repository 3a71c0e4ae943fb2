/*
 * Turns one caller-ID frame of each box kind into a CidLine. Each decoder first checks the length
 * or marker and returns ok as false when that fails; then it finds the line and passes the part
 * that holds the number through digitsOf. For kind 0 the two frame helpers come first: one
 * recognises the end byte, the other finds where the frame begins, and decodeBurmi expects the
 * text already cut to that range.
 */
#include "devices/cid/cidframes.h"

namespace kv::cid {

namespace {

// Keeps ASCII digits only, so separators, padding and digits of other scripts vanish: "02-123"
// gives "02123".
QString digitsOf(QStringView text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d.append(c);
    return d;
}

int digitOr(QChar c, int fallback)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : fallback;
}

} // namespace

bool isBurmiFrameEnd(const QString &twoDigits)
{
    return twoDigits == QLatin1String("1F") || twoDigits == QLatin1String("5F") || twoDigits == QLatin1String("9F") ||
           twoDigits == QLatin1String("DF");
}

// Steps by whole bytes, two characters at a time. For "A051525F" the end byte names "5"; "A0" does
// not match, "51" does, so the result is 2 and the caller cuts off "A0".
qsizetype burmiFrameStart(const QString &hexFrame)
{
    if (hexFrame.size() < 2)
        return 0;
    const QChar line = hexFrame.at(hexFrame.size() - 2);
    qsizetype at = 0;
    while (at + 2 < hexFrame.size() && hexFrame.at(at) != line)
        at += 2;
    return at;
}

CidLine decodeBurmi(const QString &hexFrame)
{
    CidLine out;
    // Two bytes are only the first and the last, with no number digit between them.
    if (hexFrame.size() <= 4)
        return out;
    out.ok = true;
    switch (hexFrame.at(0).toUpper().unicode()) {
    case '1':
        out.line = 1;
        break;
    case '5':
        out.line = 2;
        break;
    case '9':
        out.line = 3;
        break;
    case 'D':
        out.line = 4;
        break;
    default:
        out.line = 0;
        break;
    }
    out.lineText = QString::number(out.line);
    // Drop the first and the last byte; of every byte between, its second digit.
    QString second;
    // For "505051525F" the bytes between are 50, 51 and 52, which give "012".
    for (qsizetype i = 2; i + 3 < hexFrame.size(); i += 2)
        second.append(hexFrame.at(i + 1));
    out.number = digitsOf(second);
    return out;
}

CidLine decodeCallStar(const QString &frame)
{
    CidLine out;
    if (frame.size() <= 4 || frame.at(2) != QLatin1Char('I'))
        return out;
    out.ok = true;
    out.line = digitOr(frame.at(1), 1);
    out.lineText = QString::number(out.line);
    // The four characters taken off are the STX, the line, the "I" and the ETX.
    out.number = digitsOf(QStringView(frame).mid(3, frame.size() - 4));
    return out;
}

CidLine decodeSeeId4(const QString &text)
{
    CidLine out;
    // The search starts at 1 so that a character for the line always stands before the "C".
    const qsizetype c = text.indexOf(QLatin1Char('C'), 1);
    if (c < 1)
        return out;
    out.ok = true;
    const QChar lineChar = text.at(c - 1);
    out.line = digitOr(lineChar, 1);
    // The raw character is kept as text even when it is no digit and the line number falls back to
    // 1.
    out.lineText = QString(lineChar);
    const qsizetype stx = text.indexOf(kCidStx);
    out.number = digitsOf(stx >= 0 ? QStringView(text).mid(stx + 1) : QStringView(text));
    return out;
}

CidLine decodeMulticid(const QString &message)
{
    CidLine out;
    const qsizetype stx = message.indexOf(kCidStx, 1);
    if (stx < 1)
        return out;
    out.ok = true;
    out.line = digitOr(message.at(0), 0) + 1;
    out.lineText = QString::number(out.line);
    out.number = digitsOf(QStringView(message).mid(stx + 1));
    return out;
}

} // namespace kv::cid
