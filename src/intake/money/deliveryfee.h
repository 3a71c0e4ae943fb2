#pragma once
// The delivery conditions of the intake page: the fee request ("CS01_09_V04"), sent only when its
// parameter text differs from the last one answered, the service-kind switch that parks the address for
// a takeout order and gives it back for delivery, and the delivery-group texts (status, delay,
// surcharge) and cooking-time defaults. No widgets: the page gives its field texts and shows the result.

#include "intake/page/intakecalls.h"

#include <QString>
#include <QVector>

#include <optional>

struct TDVRY_GRP_INFO;

namespace kv::intake {

inline const QString kDeliveryFeeProc = QStringLiteral("CS01_09_V04");
inline const QString kFeeAfterDispatch = QStringLiteral("배차후결정");

// The fields a fee request reads, in the order they are sent.
struct FeeInputs
{
    QString stNo;     // CTE_ST_NO
    QString dvryType; // value of CCB_O8
    QString stLatY;   // CTE_ST_MAX_Y
    QString stLngX;   // CTE_ST_MAX_X
    QString cuMapY;   // CTE_CU_MAP_Y
    QString cuMapX;   // CTE_CU_MAP_X
    QString delCnt;   // value of CCB_DEL_CNT
    QString addrOld;  // CTE_ADDR_NAME_OLD
    QString detail;   // CM_ADDR_DETAIL
    QString addrNew;  // CTE_ADDR_NAME_NEW
    QString area7;    // CTE_AREA7
    QString addr8;    // CTE_CU_ADDR_8
    QString ordCount; // edtOrdCount
};
// The parameter text; nothing when a customer coordinate is not a number, no delivery type is chosen or
// a value holds the separator.
std::optional<QString> feeParams(const FeeInputs &in);

// The order around the request.
struct FeeContext
{
    QString stAddPrice;   // edSTAddPrice: the store's support amount, added to the fee
    QString statusCd;     // GS_ST_CD
    QString wkCode;       // GS_WK_CODE
    bool delivery = true; // CRB_ORD checked
    QString feeWord;      // the edition's fee caption ("배달료")
    // A success without a fee row, or with a fee that is not an amount, counts as an unreadable reply
    // (logged, the page keeps its values) instead of a fee of 0 that the save would send.
    bool rowRequired = true;
};

// What a successful reply puts on the page.
struct FeeResult
{
    QString explanation;            // CMM_DVRY_CHARGE
    int fee = 0;                    // CSE_DEL_FEE
    std::optional<QString> baseFee; // CCE_BASE_FEE (only for a dispatched order with a rider)
    int surcharge = 0;
    double distance = 0;        // metres (CTE_DIS)
    QString distanceText;       // CLB_DIS
    QString feeCaption;         // cxLabel4
    bool surchargeLook = false; // light-red label, font size 11
};

enum class FeeOutcome
{
    NotAllowed, // fee requests are off while the page opens
    NoPosition, // no customer position or no delivery type: nothing sent
    Baseline,   // the first call kept the text without a request
    Unchanged,  // the same text was answered before: nothing sent
    Failed,     // no reply, a refusal or an unreadable reply: logged, the page keeps its values
    Applied,
};

// proc_Delivery_Charge. lastSent is the page's GS_DELIVERY_CHARGE: the text of the last request that was
// answered with success (or the baseline of the first call). A text is remembered only after a successful
// reply, so a lost or refused request is sent again by the next trigger with the same values.
// resetBaseFee is set when CCE_BASE_FEE is to show kFeeAfterDispatch.
FeeOutcome requestDeliveryFee(IntakeCalls &calls, const FeeInputs &in, const FeeContext &ctx, bool firstFlag,
                              bool allowed, QString &lastSent, FeeResult &out, bool *resetBaseFee = nullptr);

// FloatToStr(Trunc(metres) / 1000) + "Km": 1449.7 -> "1.449Km", 2000 -> "2Km".
QString distanceKmText(double metres);

// The address fields that a takeout order keeps aside.
struct AddressFields
{
    QString CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y, CM_ADDR_DETAIL;
    QString CTE_ADDR1;      // stays shown for a takeout order
    QString CTE_ADDR1_hint; // emptied for a takeout order
    QString CTE_DIS;        // metres as text
};

// The service kind's address round trip. Takeout parks the fields and empties them; delivery gives the
// parked fields back. Parking twice keeps the first address (a second takeout switch would otherwise
// park the emptied fields over it), and delivery without anything parked leaves the fields alone.
class ServiceKindAddress
{
public:
    // Takeout: the fields are kept aside and cleared (CTE_DIS "0", CTE_ADDR1 stays).
    void park(AddressFields &fields);
    // Delivery: the parked fields come back; false when nothing was parked.
    bool restore(AddressFields &fields);
    bool isParked() const { return m_parked.has_value(); }
    void clear() { m_parked.reset(); }

private:
    std::optional<AddressFields> m_parked;
};

// The group record of a delivery type code: record 0 for its own code, else the position in the outside
// list plus one; -1 when there is none.
int groupRecordOf(const QString &code, const QVector<TDVRY_GRP_INFO> &groups, const QStringList &outList);
// Column "지연": "원활" under one minute, else N "분지연".
QString delayText(int delayMinutes);
// Column "할증": "할증" CR LF charge "원" inside the surcharge window of a group with EX_YN "Y", else
// "미할증". nowHhnn is the time "hhnn".
QString surchargeText(const TDVRY_GRP_INFO &g, const QString &nowHhnn);
// func_Get_Delay_Time: the delay of the first group with that code (record 0 when none has it), 0 when
// not positive.
int groupDelay(const QString &code, const QVector<TDVRY_GRP_INFO> &groups);
// lblDelay: "+" N "분", or empty.
QString delayLabel(int delayMinutes);
// The cooking-time default of a store: READY_TIME as a whole number, 15 when it is not one.
int defaultCookingMinutes(const QString &readyTime);

} // namespace kv::intake
