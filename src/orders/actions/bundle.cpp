#include "orders/actions/bundle.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"

#include <QDateTime>
#include <QLocale>

#include <cstdlib>
#include <stdexcept>
#include <utility>

bool gb_OrdBundle = false;

namespace kv::orders {

namespace {

QString userKind()
{
    const QString type = USER_INFO.USER_TYPE_CD.str();
    return type.left(1);
}

// Minutes shown by "hh:nn" of a time span: whole minutes within one day.
int clockMinutes(qint64 spanMs)
{
    const qint64 minutes = std::llabs(spanMs) / 60000;
    return int(minutes % (24 * 60));
}

} // namespace

QString bundleParams(int pType, const QString &userId, const QString &userKind, const QString &grpNo,
                     const QString &order)
{
    QString t;
    for (const QString &v : {QString::number(pType), userId, userKind, grpNo, order})
        t += v + gs_Sep;
    return t;
}

// ---- OrdBundle ----

OrdBundle::OrdBundle(QObject *parent)
    : QObject(parent), now([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_upper(new BundleModel(QStringLiteral("CTV_MAIN"), this)),
      m_lower(new BundleModel(QStringLiteral("CTV_MAIN2"), this))
{
    connect(m_upper, &BundleModel::checkEdited, this, &OrdBundle::memberCheckEdited);
}

OrdBundle::~OrdBundle()
{
    if (m_open)
        gb_OrdBundle = false;
}

void OrdBundle::setShown(bool shown)
{
    m_open = shown;
    gb_OrdBundle = shown;
    if (shown)
        chkCtvMainAllCheck = false;
}

bool OrdBundle::fill(const QString &menuOrdNo, const QString &menuGrpNo, const TA1Orders &live)
{
    m_upper->clear();
    m_lower->clear();
    edtGrpNo.clear();
    const PA1Order base = live.find(menuOrdNo);
    if (!base)
        return false;
    if (!base->ORD_GRP_NO().isEmpty())
        edtGrpNo = base->ORD_GRP_NO();
    edtOrdNo = base->ORD_NO();
    edtDvryTypeCd = base->DVRY_TYPE_CD();
    edtStLatY = base->SA_LAT_Y();
    edtStLngX = base->SA_LNG_X();
    fillRow(m_upper, m_upper->appendRow(), base);
    for (const PA1Order &o : live.items()) {
        if (!o || o->ORD_NO() == edtOrdNo)
            continue;
        if (!menuGrpNo.isEmpty() && !edtGrpNo.isEmpty() && o->ORD_GRP_NO() == edtGrpNo) {
            const int r = m_upper->indexOf(o->ORD_NO());
            fillRow(m_upper, r >= 0 ? r : m_upper->appendRow(), o);
        } else if (o->ORD_GRP_NO().isEmpty() && o->ORD_STATUS_CD() == QLatin1String("2001")) {
            const int r = m_lower->indexOf(o->ORD_NO());
            fillRow(m_lower, r >= 0 ? r : m_lower->appendRow(), o);
        }
    }
    return true;
}

// Writes a row without the member checks (the opener's fill and the moves between the grids, which the
// window's own checks follow with the next live row).
void OrdBundle::fillRow(BundleModel *grid, int row, const PA1Order &order)
{
    BundleRow r;
    const TA1ORDER &o = *order;
    r.order = order;
    r.chk = grid == m_upper && chkCtvMainAllCheck;
    r.ordNo = o.ORD_NO();
    r.status = o.ORD_STATUS_CD();
    r.grpNo = o.ORD_GRP_NO();
    r.stName = o.ORD_ST_NAME();
    r.pickupReady = o.PICKUP_READY_TYPE();
    r.addr4 = o.DERIVED().addr();
    r.manualGrpYn = o.MANUAL_GRP_YN();
    r.ordView = r.manualGrpYn == QLatin1String("Y") ? QStringLiteral("1") : QStringLiteral("0");
    r.stDvryTypeCd = o.ST_DVRY_TYPE_CD();
    r.saLatY = o.SA_LAT_Y();
    r.saLngX = o.SA_LNG_X();
    r.distance = o.DERIVED().distanceKm;
    r.dvryAmt = o.GetDvryOrder() ? o.DVRY_AMT : 0;
    if (!o.ORD_DATE().isEmpty()) {
        // An unreadable request time counts as now.
        const qint64 t = now();
        const qint64 since = o.tReadyChangeDate == TA1ORDER::kNoTime ? t : o.tReadyChangeDate;
        r.addTime = clockMinutes(t - since);
    }
    QString ready = func_StatusMinText(o.ORD_STATUS_CD(), o.ORD_DATE(), o.READY_TIME(), QString(), 1);
    ready.remove(QStringLiteral("분"));
    bool ok = false;
    const int minutes = ready.trimmed().toInt(&ok);
    r.readyTime = ok ? QString::number(minutes) : QString();
    grid->setRow(row, r);
}

void OrdBundle::proc_SetA1Order(int iRow, const PA1Order &order, BundleModel *grid)
{
    if (!order) {
        proc_WriteLog(QStringLiteral("proc_SetA1Order ERR"));
        return;
    }
    if (grid == m_upper) {
        const bool base = order->ORD_NO() == edtOrdNo;
        if (base && (order->ORD_STATUS_CD() != QLatin1String("2001") || order->ORD_GRP_NO() != edtGrpNo)) {
            closeWindow(kBundleBaseChanged);
            return;
        }
        if (order->ORD_STATUS_CD() != QLatin1String("2001")) {
            closeWindow(kBundleMemberChanged);
            return;
        }
    }
    fillRow(grid, iRow, order);
}

void OrdBundle::closeWindow(const QString &box)
{
    if (!m_open)
        return;
    // From here on nothing touches the lists again.
    m_open = false;
    gb_OrdBundle = false;
    if (m_inUpkeep) {
        m_closePending = true;
        m_pendingBox = box;
        return;
    }
    if (!box.isEmpty())
        func_ShowMsg(box, QStringLiteral("I"));
    emit closeRequested();
}

void OrdBundle::reload()
{
    kv::callService(reloadOrders, "bundle.reloadOrders");
}

OrdBundle::Answer OrdBundle::funcOrdBundle(int pType, const QString &sOrdNo)
{
    QString order = sOrdNo;
    if (pType == 0) {
        order.clear();
        for (const QString &no : m_upper->ordNos())
            order += no + QLatin1Char(',');
        order += sOrdNo + QLatin1Char(',');
    }
    if (pType == 1 && edtGrpNo.isEmpty()) {
        // Adding needs the bundle's number: the user is told and nothing is sent.
        closeWindow(kBundleNoGroup);
        return Answer::Failed;
    }
    const QString params = bundleParams(pType, USER_INFO.ID, userKind(), pType == 0 ? QString() : edtGrpNo, order);
    const Outcome outcome = callForOutcome(go_TcpClient, kBundleProc, kBundleCallType, params, kBundleTimeoutMs);
    if (!outcome.done())
        proc_WriteLog(outcome.logLine(kBundleProc));
    // No reply, or one that is no result: the bundle may or may not have changed.
    if (outcome.unknown())
        return Answer::Unknown;
    if (!outcome.sent) {
        m_notSentText = outcome.userText();
        return Answer::NotSent;
    }
    if (outcome.refused())
        return Answer::Failed;
    const ServerReply &reply = outcome.reply;
    for (int r = 0; r < reply.rowCount(1); ++r) {
        const QString grp =
            reply.rowIsObject(1, r) ? reply.rowColumns(1, r).value(0) : reply.rowText(1, r).split(gs_Sep).value(0);
        if (grp.isEmpty() || grp == QLatin1String("0"))
            return Answer::Failed;
        edtGrpNo = grp;
    }
    return Answer::Done;
}

void OrdBundle::tellFailure(Answer answer) const
{
    if (answer == Answer::NotSent)
        func_ShowMsg(m_notSentText, notDoneBoxKind());
    else if (answer != Answer::Done)
        func_ShowMsg(answer == Answer::Unknown ? unknownOutcomeText() : kBundleFailed, notDoneBoxKind());
}

void OrdBundle::btnOrdBundleAddClick()
{
    if (!m_open)
        return;
    bool ok = true;
    for (int r = m_lower->rowCount() - 1; r >= 0 && ok; --r) {
        if (!m_lower->row(r).chk)
            continue;
        const QString ordNo = m_lower->row(r).ordNo;
        const PA1Order o = go_A1Orders.find(ordNo);
        if (!o)
            continue;
        const int members = m_upper->rowCount();
        Answer answer = Answer::Done;
        if (members == 1)
            answer = funcOrdBundle(0, ordNo);
        else if (members > 1)
            answer = funcOrdBundle(1, ordNo);
        ok = answer == Answer::Done;
        if (!m_open)
            break; // refused: the window closed
        if (!ok) {
            tellFailure(answer);
            break;
        }
        if (m_upper->indexOf(ordNo) < 0)
            fillRow(m_upper, m_upper->appendRow(), o);
        m_lower->removeRowAt(r);
    }
    reload();
}

void OrdBundle::btnOrdBundleDelClick()
{
    if (!m_open || edtGrpNo.isEmpty())
        return;
    if (m_upper->rowCount() == 1) {
        closeWindow(kBundleReselect);
        return;
    }
    bool ok = true;
    bool baseRemoved = false;
    for (int r = m_upper->rowCount() - 1; r >= 0 && ok; --r) {
        if (!m_upper->row(r).chk)
            continue;
        const QString ordNo = m_upper->row(r).ordNo;
        const PA1Order o = go_A1Orders.find(ordNo);
        if (!o)
            continue;
        const Answer answer = funcOrdBundle(2, ordNo);
        ok = answer == Answer::Done;
        if (!ok) {
            tellFailure(answer);
            break;
        }
        if (m_lower->indexOf(ordNo) < 0)
            fillRow(m_lower, m_lower->appendRow(), o);
        m_upper->removeRowAt(r);
        baseRemoved = baseRemoved || ordNo == edtOrdNo;
    }
    if (baseRemoved && m_upper->rowCount() > 1) {
        const BundleRow &first = m_upper->row(0);
        edtOrdNo = first.ordNo;
        edtDvryTypeCd = first.stDvryTypeCd;
        edtStLatY = first.saLatY;
        edtStLngX = first.saLngX;
    }
    if (m_upper->rowCount() < 2)
        closeWindow(QString());
    reload();
}

void OrdBundle::btnOrdBundleAllCancelClick()
{
    if (!m_open || edtGrpNo.isEmpty())
        return;
    if (m_upper->rowCount() == 1)
        closeWindow(kBundleReselect); // the bundle is still dissolved below
    const Answer answer = funcOrdBundle(3, QString());
    if (answer == Answer::Done)
        closeWindow(QString());
    else
        tellFailure(answer);
    reload();
}

void OrdBundle::chkCtvMainAllCheckMouseUp(bool checked)
{
    chkCtvMainAllCheck = checked;
    for (int r = 0; r < m_upper->rowCount(); ++r)
        m_upper->setChecked(r, checked);
}

void OrdBundle::CTV_MAINCellClick(int row)
{
    if (row < 0 || row >= m_upper->rowCount())
        return;
    const bool chk = !m_upper->row(row).chk;
    m_upper->setChecked(row, chk);
    memberCheckEdited(row, chk);
}

void OrdBundle::CTV_MAIN2CellClick(int row)
{
    if (row < 0 || row >= m_lower->rowCount())
        return;
    m_lower->setChecked(row, !m_lower->row(row).chk);
}

void OrdBundle::memberCheckEdited(int, bool chk)
{
    if (!chk)
        chkCtvMainAllCheck = false;
}

// ---- Upkeep ----

namespace {

// Marks the time the upkeep runs inside a batch; boxes wait for afterBatch.
struct UpkeepScope
{
    bool &flag;
    explicit UpkeepScope(bool &f) : flag(f) { flag = true; }
    ~UpkeepScope() { flag = false; }
    UpkeepScope(const UpkeepScope &) = delete;
    UpkeepScope &operator=(const UpkeepScope &) = delete;
};

} // namespace

void OrdBundle::upkeepUpdate(const PA1Order &order)
{
    if (!m_open || !order)
        return;
    UpkeepScope scope(m_inUpkeep);
    const QString ordNo = order->ORD_NO();
    const int up = m_upper->indexOf(ordNo);
    if (ordNo == edtOrdNo) {
        if (up >= 0)
            proc_SetA1Order(up, order, m_upper);
        return;
    }
    if (!order->ORD_GRP_NO().isEmpty()) {
        if (order->ORD_GRP_NO() == edtGrpNo) {
            // A grouped order is no candidate any more.
            const int low = m_lower->indexOf(ordNo);
            if (low >= 0)
                m_lower->removeRowAt(low);
            proc_SetA1Order(up >= 0 ? up : m_upper->appendRow(), order, m_upper);
        } else if (up >= 0) {
            m_upper->removeRowAt(up);
        } else {
            m_lower->removeRowAt(m_lower->indexOf(ordNo));
        }
        return;
    }
    if (up >= 0) {
        // Left the bundle: back among the candidates.
        m_upper->removeRowAt(up);
        const int low = m_lower->indexOf(ordNo);
        fillRow(m_lower, low >= 0 ? low : m_lower->appendRow(), order);
        return;
    }
    const int low = m_lower->indexOf(ordNo);
    proc_SetA1Order(low >= 0 ? low : m_lower->appendRow(), order, m_lower);
}

void OrdBundle::upkeepRemove(const QString &ordNo, bool closeWhenBase, bool candidatesOnly)
{
    if (!m_open)
        return;
    UpkeepScope scope(m_inUpkeep);
    if (closeWhenBase && ordNo == edtOrdNo) {
        closeWindow(QString());
        return;
    }
    if (!candidatesOnly) {
        const int up = m_upper->indexOf(ordNo);
        if (up >= 0) {
            m_upper->removeRowAt(up);
            return;
        }
    }
    m_lower->removeRowAt(m_lower->indexOf(ordNo));
}

void OrdBundle::upkeepKeepOnly(const TA1Orders &live)
{
    if (!m_open)
        return;
    UpkeepScope scope(m_inUpkeep);
    for (BundleModel *grid : {m_upper, m_lower})
        for (int r = grid->rowCount() - 1; r >= 0; --r)
            if (!live.contains(grid->row(r).ordNo) && grid->row(r).ordNo != edtOrdNo)
                grid->removeRowAt(r);
    if (!live.contains(edtOrdNo))
        closeWindow(QString());
}

void OrdBundle::afterBatch()
{
    if (!m_closePending)
        return;
    m_closePending = false;
    const QString box = std::exchange(m_pendingBox, QString());
    // The window goes first; the box is shown by free functions only, since the window (and this object
    // with it) may be freed while the box waits.
    emit closeRequested();
    if (!box.isEmpty())
        func_ShowMsg(box, QStringLiteral("I"));
}

} // namespace kv::orders

namespace kv::orders {

namespace {

// The commission column: the fee of a delivery once it is dispatched, picked up or completed.
qint64 footerMngFee(const TA1ORDER &o)
{
    if (!o.GetDvryOrder())
        return 0;
    bool ok = false;
    int st = o.ORD_STATUS_CD().toInt(&ok);
    if (!ok)
        st = 1001;
    return st == 3001 || st == 3003 || st == 4001 ? o.DVRY_MNG_FEE : 0;
}

} // namespace

BundleFooterSums bundleFooterSums(const BundleModel &grid, const QList<int> &rows)
{
    BundleFooterSums s{};
    for (int r : rows) {
        if (r < 0 || r >= grid.rowCount())
            continue;
        const BundleRow &row = grid.row(r);
        s[FtDvryAmt] += row.dvryAmt;
        if (!row.status.isEmpty())
            ++s[FtStatusCount];
        if (!row.order)
            continue;
        const TA1ORDER &o = *row.order;
        s[FtOrdAmt] += o.ORD_AMT;
        s[FtDiscountAmt] += o.DISCOUNT_AMT;
        s[FtSrvAmt] += o.SRV_AMT;
        s[FtPayMileage] += o.PAY_MILEAGE;
        s[FtPayAmt] += o.PAY_AMT;
        s[FtExCharge] += o.DVRY_EX_CHARGE;
        s[FtMngFee] += footerMngFee(o);
        s[FtBrAddPrice] += o.DVRY_BR_ADD_PRICE;
        s[FtPenaltyAmt] += o.PENALTY_AMT;
    }
    return s;
}

QString bundleFooterText(int item, const BundleFooterSums &sums)
{
    if (item < 0 || item >= FtItemCount || item == FtAddr4)
        return {};
    const TEDITION &ed = kv::currentEdition();
    auto word = [](const QString &w, const char16_t *fallback) {
        return w.isEmpty() ? QString::fromUtf16(fallback) : w;
    };
    QString caption;
    switch (item) {
    case FtDvryAmt:
        caption = word(ed.dvryFeeWord, u"배달료");
        break;
    case FtOrdAmt:
        caption = QStringLiteral("상품금액");
        break;
    case FtDiscountAmt:
        caption = QStringLiteral("할인료");
        break;
    case FtSrvAmt:
        caption = QStringLiteral("봉사료");
        break;
    case FtPayMileage:
        caption = word(ed.moneyWord, u"머니");
        break;
    case FtPayAmt:
        caption = QStringLiteral("결제총액");
        break;
    case FtExCharge:
        caption = QStringLiteral("할증요금");
        break;
    case FtMngFee:
        caption = word(ed.dvryCommWord, u"배달수수료");
        break;
    case FtBrAddPrice:
        caption = QStringLiteral("총판지원금");
        break;
    case FtPenaltyAmt:
        caption = QStringLiteral("배차취소패널티");
        break;
    case FtStatusCount:
        caption = QStringLiteral("상태");
        break;
    default:
        break;
    }
    return caption + QLatin1Char(' ') + QLocale(QLocale::English).toString(sums[item]);
}

} // namespace kv::orders
