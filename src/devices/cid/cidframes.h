#pragma once
// The frames of the caller-ID boxes plugged into the PC, decoded into the line that rang and the caller's
// number. Pure functions: no log, no state; the reader logs what it received before it decodes.

#include <QString>

namespace kv::cid {

// A decoded frame: the line as a number (0 when it names no line) and as text for the call record, and
// the caller's number (decimal digits only). ok is false when the frame is too short or lacks its marker.
struct CidLine
{
    bool ok = false;
    int line = 0;
    QString lineText;
    QString number;
};

inline constexpr QChar kCidStx(0x02);
inline constexpr QChar kCidEtx(0x03);

// Kind 0: the frame as upper-case hexadecimal text, two digits per byte. The first digit "1", "5", "9"
// or "D" gives line 1 to 4; the number is the second digit of every byte but the first and the last.
CidLine decodeBurmi(const QString &hexFrame);
// Kind 1: STX, the line digit, "I", the number, ETX.
CidLine decodeCallStar(const QString &frame);
// Kinds 2 and 3 (the driver library's text): the line is the character before the first "C" past the
// first character; the number the digits after the first STX (of the whole text without one).
CidLine decodeSeeId4(const QString &text);
// Kind 4 (the multi-line control's message): the first character is the line less one; the number the
// digits after the first STX past the first character.
CidLine decodeMulticid(const QString &message);

// Whether a kind-0 frame ends with this byte (as two upper-case hexadecimal digits).
bool isBurmiFrameEnd(const QString &twoDigits);
// Where the kind-0 frame that ends at the last byte of hexFrame starts: at the first byte whose first digit
// names the same line as the end byte's (the end byte itself when there is none before it). A frame has no
// start byte of its own; what lies before that position is not part of the frame.
qsizetype burmiFrameStart(const QString &hexFrame);

} // namespace kv::cid
