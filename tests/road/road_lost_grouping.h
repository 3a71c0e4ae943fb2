#pragma once
// The grouping window's "등록하기" when its reply is lost after the server made the group and the group list
// cannot be read either, as the demo branch user: the outcome is told unknown in the box that waits; while
// the list still fails, the next press sends nothing and tells the user to wait; once the list reads again
// the next press finds the group there and closes the panel with nothing sent. The server holds the group
// once. Returns the boxes answered.

#include <functional>

namespace kv::test {
class MsgBoxAnswerer;
class ServerFixture;
} // namespace kv::test

class QString;

namespace kv::road {

int lostGroupRegisterRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                          const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
