#pragma once
// The block and place roads of "가맹점": a block clicked draws its points, "설정블록 전체보기(정상)" draws every
// block; the last block moved first with "처음" and "우선순위저장" pressed; on "내가게명칭" two places checked
// and deleted with "삭제", then every place with "전체삭제".

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "road_journal.h"
#include "road_stores.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "stores/blocks/blockpage.h"
#include "stores/frm_storeinfo.h"
#include "stores/places/storenamespage.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace kv::road {

namespace blocks {

using Check = std::function<void(const QString &, bool, const QString &)>;

void points(kv::test::ServerFixture &fx, kv::stores::BlockPage *page, const Check &add);

int places(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const Check &add);

} // namespace blocks

int blocksPlacesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const blocks::Check &add);

} // namespace kv::road
