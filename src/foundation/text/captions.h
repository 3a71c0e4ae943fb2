#pragma once
// What a code column shows: the caption its fixed table gives the code. One place for the fixed tables
// that the windows' code columns share; a code the table does not name shows as it came, and an empty
// code shows empty, never as a bare punctuation or a guessed word.

#include <QString>

#include <span>

namespace kv::captions {

struct Item
{
    const char *code;    // as the server sends it
    const char *caption; // UTF-8
};

// The caption of code in table; the code itself when the table does not name it; empty for empty.
QString shown(std::span<const Item> table, const QString &code);

// A customer's past orders (the intake and courier customer tabs): 1001 접수 ... 1002 대기.
QString pastOrderStatus(const QString &code);
// The user kind of an order's change history: "C" 고객, "W" 배송원, "3" 가맹점, "5" 총판, "7" 제휴본사,
// "9" 시스템, "1" 상담원.
QString historyUserKind(const QString &code);
// The sender and receiver kinds of a message: "W" 배송원, "1" 상담원, "2" 종업원, "3" 가맹점, "5" 총판,
// "6" 배송그룹, "7" 제휴본사, "9" 시스템.
QString messageGroupKind(const QString &code);
// The device kinds of a message: "C" PC, "A" 핸드폰.
QString messageDeviceKind(const QString &code);

} // namespace kv::captions
