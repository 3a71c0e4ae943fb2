#pragma once
// An order saved, reopened and saved again unchanged but for its remarks. The user takes a demo member's
// order on "접수" with a detail address of its own, card payment and 40 minutes of cooking, and saves it;
// opens it from the board, where the modify page shows what was saved; changes only "특이사항" and
// presses "수정". The server then holds every other value as it was first saved, and the modify save sent
// the values of the first save back.

#include "road_agentorder.h"
#include "road_common.h"
#include "road_intakework.h"
#include "road_ui.h"

#include "orders_seed.h"
#include "serverfixture.h"

#include <QGroupBox>
#include <QTableView>

namespace kv::road {

namespace roundtrip {

// A value of the new-order save and the same value in the modify save (0-based positions).
struct SentTwice
{
    const char *name;
    int saved, modified;
};

} // namespace roundtrip

int saveReopenModifyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                         const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
