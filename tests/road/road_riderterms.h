#pragma once
// A rider of the list in the person editor, as the demo branch user: the rider with the longest cash history is
// focused in "배송원 관리" and the hidden "배송원 수정" opens him (pressed as the program does); his address is
// changed and saved, his pay terms saved on "추가정보", and "내역" pages through his cash history with ">>". The
// rider opened again shows what the server kept. Returns the boxes answered.

#include "people/history/frm_ppl_history.h"
#include "road_employee.h"
#include "road_people.h"

#include <QTableView>

namespace kv::road {

int riderTermsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                   const std::function<void(const QString &, bool, const QString &)> &add);

} // namespace kv::road
