#include "road_offduty.h"

namespace kv::road {

// The rider of the rider table with that code, or null.
const TMyWorker *riderOfCode(const QString &code)
{
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (w.WkCode == code)
            return &w;
    return nullptr;
}

// What "강제 퇴근" must send for a rider: code, "0002" and his position.
QString offDutyValues(const TMyWorker &w)
{
    return QStringList{w.WkCode, QStringLiteral("0002"), w.WkLatY.str(), w.WkLanX.str()}.join(QLatin1Char('|'));
}

// One board: a rider without connection put at work on the server, his row of `grid` (its cells read by
// cellAt) clicked until "강제 퇴근" shows; its click, and the request and the rider list that follow.
void offDutyOnBoard(kv::test::ServerFixture &fx, const QString &board, QTableView *grid, QPushButton *leave,
                    const std::function<QString(int, const QString &)> &cellAt, const RoadAdd &add)
{
    const QString title = board + QStringLiteral(": a click on a rider at work without connection shows \"강제 퇴근\"; "
                                                 "its click sends him off duty and the next rider list says so");
    // The riders' attendance changes with the day: a rider without connection is put at work on the server
    // and kept so until the board is done (a rider the desk sends off duty then stays so), and the day holds
    // still from the moment the board shows him at work.
    KeptDesk kept(fx);
    const QString keptRider =
        riderToKeep(deskRiders(), {}, [](const TMyWorker &w) { return QString(w.ConnectYN) == QLatin1String("N"); });
    const bool keptAtWork = kept.keepAtWork(keptRider);
    QString rider, wanted;
    QAbstractItemModel *m = grid->model();
    const auto findRider = [&] {
        for (int r = 0; keptAtWork && r < m->rowCount() && rider.isEmpty(); ++r) {
            const QString code = cellAt(r, QStringLiteral("CTV_DVRY_WK_CODE"));
            if (code != keptRider)
                continue;
            const TMyWorker *w = riderOfCode(code);
            // At work as the rider table and the board's row both say (a click on a rider off work is refused).
            if (!w || w->WkAttendCD != QLatin1String("0001") || QString(w->ConnectYN) != QLatin1String("N") ||
                cellAt(r, QStringLiteral("CTV_DVRY_ATTEND")) != QLatin1String("0001"))
                continue;
            fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
            int col = 0;
            while (grid->isColumnHidden(col))
                ++col;
            const QModelIndex at = m->index(r, col);
            grid->scrollTo(at);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            // A rider selected before is let go by the click: the next click selects him again.
            if (!QTest::qWaitFor([&] { return leave->isVisible(); }, 1500))
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            if (QTest::qWaitFor([&] { return leave->isVisible(); }, 1500)) {
                rider = code;
                wanted = offDutyValues(*w);
            } else {
                fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
            }
        }
        return !rider.isEmpty();
    };
    (void)roadrun::waitPolls(findRider, 10);
    if (rider.isEmpty()) {
        QStringList riders;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
            riders << w.WkCode + QLatin1Char(':') + w.WkAttendCD + QLatin1Char('/') + QString(w.ConnectYN);
        add(title, false,
            QStringLiteral("rider \"%1\" kept at work on the server %2; no rider of %3 rows shows the button; "
                           "riders %4")
                .arg(keptRider, keptAtWork ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(m->rowCount())
                .arg(riders.join(QLatin1Char(' '))));
        return;
    }
    // The day holds still until the next board: a rider sent off duty is not brought back to work by it.
    const int sent = int(fx->requests(QStringLiteral("CS07_39_V01")).size());
    QTest::mouseClick(leave, Qt::LeftButton);
    QStringList values;
    for (const kvts::Request &r : fx->requests(QStringLiteral("CS07_39_V01")).mid(sent))
        values << r.values.join(QLatin1Char('|'));
    const bool off = roadrun::waitPolls(
        [&] {
            const TMyWorker *w = riderOfCode(rider);
            return w && w->WkAttendCD == QLatin1String("0002");
        },
        3);
    const TMyWorker *w = riderOfCode(rider);
    add(title, values == QStringList{wanted} && !leave->isVisible() && off,
        QStringLiteral("rider %1: sent [%2], wanted [%3]; button %4; the rider list now says %5")
            .arg(rider, values.join(QStringLiteral("] [")), wanted,
                 leave->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                 w ? w->WkAttendCD : QStringLiteral("(no rider)")));
    fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
}

int offDutyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString kind = USER_SET.ViewWorkControlType.str();
    roadrun::chooseBoardKind(boxes, QStringLiteral("3"));
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    if (QTest::qWaitFor([] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000)) {
        TFRM_WORK_CONTROL2 *map = FRM_WORK_CONTROL2;
        QTableView *grid = map->CTV_DVRY;
        const auto cellAt = [grid](int r, const QString &name) {
            const QAbstractItemModel *m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
                    return m->index(r, c).data(Qt::EditRole).toString();
            return QString();
        };
        (void)QTest::qWaitFor([grid] { return grid->model()->rowCount() > 0; }, 10000);
        offDutyOnBoard(fx, QStringLiteral("the map board"), grid, map->panels()->btnLeave, cellAt, add);
        map->hide();
    } else {
        add(QStringLiteral("the map board opens"), false, QString());
    }
    roadrun::chooseBoardKind(boxes, QStringLiteral("2"));
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    if (QTest::qWaitFor([] { return FRM_WORK_CONTROL && FRM_WORK_CONTROL->isVisible(); }, 5000)) {
        TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
        kv::dispatch::ClassicBoard &b = w->board();
        const auto cellAt = [&b](int r, const QString &name) {
            return b.riderRows.text(b.riderProxy.sourceRowAt(r), name);
        };
        (void)QTest::qWaitFor([w] { return w->CTV_DVRY->model()->rowCount() > 0; }, 10000);
        offDutyOnBoard(fx, QStringLiteral("the classic board"), w->CTV_DVRY, w->btnLeave, cellAt, add);
        w->hide();
    } else {
        add(QStringLiteral("the classic board opens"), false, QString());
    }
    roadrun::chooseBoardKind(boxes, kind);
    fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    return boxes.shownCount() - before;
}

} // namespace kv::road
