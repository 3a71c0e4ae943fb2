#pragma once
// Bundles of requested delivery orders ("묶음배송"), without widgets: the two lists of the bundle window
// (the bundle's members and the orders that may still join), the bundle requests ("CS01_64_V01") behind
// its three buttons, and the upkeep that keeps both lists in step with the live orders while the window is
// open. The window (frm_ord_bundle.h) binds its grids to the two models and its buttons to the handlers.
//
// The upkeep runs inside the delivery applier's batch: it only changes rows. When a batch makes the window
// close (a member left the requested state, the base order left the board), the lists are dropped at once
// and the window closes and tells the user in afterBatch(), after the batch is applied.

#include "foundation/records/records_order.h"
#include "foundation/system/services.h"
#include "orders/actions/bundlemodel.h"
#include "orders/delivery/orderservices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The bundle window is open (its lists follow the live orders).
extern bool gb_OrdBundle;

namespace kv::orders {

inline const QString kBundleProc = QStringLiteral("CS01_64_V01");
inline const QString kBundleCallType = QStringLiteral("ADM3");
inline constexpr int kBundleTimeoutMs = 30000;

inline const QString kBundleNoGroup = QStringLiteral("그룹번호가 없습니다 다시 선택해주세요");
inline const QString kBundleFailed = QStringLiteral("실패하였습니다 다시 시도해주세요");
inline const QString kBundleReselect = QStringLiteral("주문을 다시 선택해주세요");
inline const QString kBundleBaseChanged = QStringLiteral("기준이된 주문의 상태가 변경되었습니다.");
inline const QString kBundleMemberChanged = QStringLiteral("묶음 주문의 상태가 변경되었습니다.");

// The footer items of a bundle grid, in order: sums of the delivery fee and the amounts, an empty item
// under the destination, further sums, and the count of status codes.
enum BundleFooterItem
{
    FtDvryAmt,
    FtOrdAmt,
    FtDiscountAmt,
    FtSrvAmt,
    FtPayMileage,
    FtPayAmt,
    FtAddr4, // empty
    FtExCharge,
    FtMngFee,
    FtBrAddPrice,
    FtPenaltyAmt,
    FtStatusCount,
    FtItemCount
};
using BundleFooterSums = std::array<qint64, FtItemCount>;

// The footer values over the given rows of the grid (the rows it shows).
BundleFooterSums bundleFooterSums(const BundleModel &grid, const QList<int> &rows);
// The text of a footer item: the column's caption and the value formatted ",0"; empty for FtAddr4.
QString bundleFooterText(int item, const BundleFooterSums &sums);

// The parameter text of a bundle request (each value followed by the separator).
QString bundleParams(int pType, const QString &userId, const QString &userKind, const QString &grpNo,
                     const QString &order);

class OrdBundle : public QObject, public BundleUpkeep
{
    Q_OBJECT
public:
    explicit OrdBundle(QObject *parent = nullptr);
    ~OrdBundle() override;

    // The hidden fields of the window.
    QString edtGrpNo, edtOrdNo, edtDvryTypeCd, edtStLatY, edtStLngX;
    // The check-all box above the member grid.
    bool chkCtvMainAllCheck = false;

    BundleModel *members() const { return m_upper; }    // CTV_MAIN
    BundleModel *candidates() const { return m_lower; } // CTV_MAIN2
    QStringList FGrpOrdNo() const { return m_upper->ordNos(); }
    QStringList FOrdBundleOrdNo() const { return m_lower->ordNos(); }

    // Reloads the board's delivery orders after a change (the board's live load); the window's maker
    // installs it with the window.
    kv::Hook<void()> reloadOrders{"bundle.reloadOrders"};
    // Wall clock in milliseconds since 1970 (the elapsed minutes of a row); defaults to the system clock.
    std::function<qint64()> now;

    // Opening: fills both lists for the menu's order from the live orders; false (nothing to show) when
    // the order is not among them.
    bool fill(const QString &menuOrdNo, const QString &menuGrpNo, const TA1Orders &live);
    // The window was shown (true) or closed (false): gb_OrdBundle follows.
    void setShown(bool shown);
    bool isOpen() const override { return m_open; }

    // What became of one bundle request.
    enum class Answer
    {
        Done,    // the server answered with a group number (written to edtGrpNo)
        Failed,  // refused, or no group number came back
        Unknown, // no usable reply: the change may or may not have been made
        NotSent, // the request never left the console: nothing was changed
    };
    Answer funcOrdBundle(int pType, const QString &sOrdNo);
    // Tells the user of a request that did not end in Done: the unknown text when its outcome is unknown,
    // the reason it was not sent when it never left.
    void tellFailure(Answer answer) const;
    // Writes a row of either grid from the order (also the upkeep's writer).
    void proc_SetA1Order(int iRow, const PA1Order &order, BundleModel *grid);

    // Buttons.
    void btnOrdBundleAddClick();       // "추가"
    void btnOrdBundleDelClick();       // "삭제"
    void btnOrdBundleAllCancelClick(); // "전체삭제"

    // Checks.
    void chkCtvMainAllCheckMouseUp(bool checked);
    void CTV_MAINCellClick(int row);
    void CTV_MAIN2CellClick(int row);
    void memberCheckEdited(int row, bool chk);

    // Upkeep by the delivery applier.
    void upkeepUpdate(const PA1Order &order) override;
    void upkeepRemove(const QString &ordNo, bool closeWhenBase, bool candidatesOnly) override;
    void upkeepKeepOnly(const TA1Orders &live) override;
    void afterBatch() override;

signals:
    // The window is to close (it was told already, or is told right after).
    void closeRequested();

private:
    void closeWindow(const QString &box);
    void reload();
    void fillRow(BundleModel *grid, int row, const PA1Order &order);

    BundleModel *m_upper;
    BundleModel *m_lower;
    bool m_open = false;
    QString m_notSentText; // why the last bundle request was not sent
    bool m_inUpkeep = false;
    bool m_closePending = false;
    QString m_pendingBox;
};

} // namespace kv::orders
