/*
 * Drives the live board and a courier order's modify window to check that clicking a rider's
 * dispatch cell on an already dispatched order asks one question and, answered with no, sends
 * nothing. The helpers find a suitable order and count dispatch requests; the road opens the
 * order, shows the rider page, sets the answer, clicks, and compares counts taken before and
 * after. Each stage depends on the one before it, so an early failure skips the later ones and
 * still reaches the single report at the end.
 */
#include "road_redispatch.h"
#include "road_courier.h"

#include "courier/frm_accept_quick.h"
#include "foundation/records/ridergrid.h"
#include "foundation/system/messages.h"

#include <QTableView>
#include <QTest>

#include <functional>

namespace kv::road {

namespace redispatch {

// The rider page of the courier modify window.
constexpr int kRiderPage = 6;

// Whether a status is one whose rider change is asked first: dispatched or started.
inline bool hasRider(const QString &status)
{
    return status == QLatin1String("3001") || status == QLatin1String("3003");
}

// A dispatched or started courier order (types 1004 to 1007) on the live grid; empty when none shows.
inline QString dispatchedCourierOrder()
{
    const roadrun::Grid g{FRM_ORD->CTV_MAIN->model()};
    const int no = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
    const int status = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"));
    const int type = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_TYPE_CD"));
    static const QStringList courier{QStringLiteral("1004"), QStringLiteral("1005"), QStringLiteral("1006"),
                                     QStringLiteral("1007")};
    // The first matching row from the top wins: status "3001" with type "1005" is taken, while
    // "3001" with a type outside the list is passed over.
    for (int r = 0; r < g.rows(); ++r)
        if (hasRider(g.cell(r, status)) && courier.contains(g.cell(r, type)))
            return g.cell(r, no);
    return {};
}

// Status and type of the live grid's first rows, for a report.
inline QString liveRows()
{
    const roadrun::Grid g{FRM_ORD->CTV_MAIN->model()};
    const int status = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_STATUS_CD"));
    const int type = FRM_ORD->liveColumn(QStringLiteral("CTV_MAIN_TYPE_CD"));
    QStringList out;
    // At most 40 rows, each as status/type, for example "3001/1004 3003/1006", so a full board
    // doesn't swamp the report.
    for (int r = 0; r < g.rows() && r < 40; ++r)
        out << g.cell(r, status) + QLatin1Char('/') + g.cell(r, type);
    return out.join(QLatin1Char(' '));
}

// Two request codes count as a dispatch. The sum covers everything the server has logged, so it
// only means something as a difference between two calls.
inline int dispatchRequests(kvts::TestServer &server)
{
    return int(server.requests(QStringLiteral("CS01_18_V03")).size() +
               server.requests(QStringLiteral("CS01_66_V01")).size());
}

} // namespace redispatch

int courierRedispatchQuestionRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                                  const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int firstBox = boxes.shownCount();
    // The order the courier dispatch just gave a rider, else any dispatched courier order the board shows.
    QString ordNo, lastSeen;
    const QList<kvts::Request> dispatched = fx.server().requests(QStringLiteral("CS01_18_V03"));
    if (!dispatched.isEmpty()) {
        const QString last = dispatched.constLast().values.value(0);
        // The grid may show the dispatch later than the server received it, hence the polling. If
        // the status never shows, ordNo stays empty and the search of the whole board below takes
        // over.
        if (roadrun::waitPolls([&] { return redispatch::hasRider(::road::courierCell(last, "CTV_MAIN_STATUS_CD")); },
                               3))
            ordNo = last;
        lastSeen = last + QLatin1Char(' ') + ::road::courierCell(last, "CTV_MAIN_STATUS_CD") + QLatin1Char('/') +
                   ::road::courierCell(last, "CTV_MAIN_TYPE_CD");
    }
    // The predicate assigns ordNo itself, so the order found by the successful poll is the one
    // kept.
    if (ordNo.isEmpty())
        (void)roadrun::waitPolls([&] { return !(ordNo = redispatch::dispatchedCourierOrder()).isEmpty(); }, 3);
    TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
    const bool opened = !ordNo.isEmpty() && ::road::openCourierOrder(w, ordNo);
    const bool pageShown = opened && w->cxPageControl1->isTabVisible(redispatch::kRiderPage) &&
                           roadui::clickTab(w->cxPageControl1, redispatch::kRiderPage);
    QTableView *riders = opened ? w->CTV_DVRY : nullptr;
    // riders is null when the window did not open; pageShown implies opened, so the model is not
    // touched in that case.
    const bool listed = pageShown && QTest::qWaitFor([&] { return riders->model()->rowCount() > 0; }, 3000);
    // Counted after the window has opened, so the dispatch that prepared this order is not held
    // against the click.
    const int sentBefore = redispatch::dispatchRequests(fx.server());
    QString rider, asked;
    int questions = 0;
    if (listed) {
        const QModelIndex cell = riders->model()->index(0, kv::WkColEmpty);
        rider = cell.sibling(0, kv::WkColCode).data().toString();
        // The answer is set before the click because the box count is read as soon as clickCell
        // returns.
        const int before = boxes.shownCount();
        boxes.no(); // "주문 …: 배차되어 있는 상태입니다. 배송원을 변경하시겠습니까?"
        roadui::clickCell(riders, cell);
        questions = boxes.shownCount() - before;
        // Without a new box, last() would describe an earlier one, so the text is left empty.
        asked = questions > 0 ? boxes.last().text : QString();
    }
    const int sent = redispatch::dispatchRequests(fx.server()) - sentBefore;
    const bool stayed = opened && w->isVisible() && w->CTE_ORD_NO->text() == ordNo;
    add(QStringLiteral(
            "a dispatched or started courier order: a rider's \"즉시배차\" asks first, naming the order; \"아니오\" "
            "sends nothing and the window stays on the order"),
        listed && questions == 1 && asked == kv::dispatchQuestion(ordNo, QString()) && sent == 0 && stayed,
        QStringLiteral("order %1, window %2, rider page %3, rider %4; %5 boxes, asked \"%6\"; %7 dispatch "
                       "requests sent; last dispatched %9; boxes %8; live rows %10")
            .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                 pageShown ? QStringLiteral("shown") : QStringLiteral("not shown"), rider)
            .arg(questions)
            .arg(asked)
            .arg(sent)
            .arg(boxes.report(), lastSeen, ordNo.isEmpty() ? redispatch::liveRows() : QString()));
    roadui::closePageAsUser(w, boxes);
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
