#pragma once
// The client-side filters of the past-order window's delivery grid (CTV_MAIN) and store-order grid
// (CTV_TAKEOUT), the distance slider's limit and the saved column layouts of the window's three grids.
// Without widgets: the window collects its buttons, boxes and branch choice into PastFilterInputs and
// hands the lists to the grids' proxies; layouts go through GridColumns.

#include "foundation/system/inifile.h"
#include "orders/grids/gridlayouts.h"
#include "orders/sameday/samedayfilter.h"

#include <QString>
#include <QStringList>

namespace kv::orders {

struct PastFilterInputs
{
    QChar userKind; // '1' call-centre agent, '5' branch, '7' head office

    // The window's branch choice (FSELECT_BR_CODE, FSELECT_DVRY_TYPE_CD); empty: none.
    QString branch, branchDvryType;
    // Group buttons "내  소  속", "타그룹공유", "내배송그룹".
    bool ordIn = true, wkIn = false, cthWkOut = false;

    bool payAll = true, payCash = false, payCard = false, payPre = false;
    bool stAll = true;
    QStringList statuses; // tags of the status buttons that are down

    // The texts of the search boxes that count (trimmed; empty when blank or equal to the hint).
    QString stName, tel, addr, wk, ordNo;

    double distanceKm = 10; // gd_OldDistanceKm

    // The main window's store selection (GS_CHK_STNO: each code preceded by a comma) and the session's
    // stores with their branches (gsl_StNo and ST_LIST's BR_CODE, same order).
    QString chkStNo;
    QStringList storeCodes, storeBranches;
    // The session's stores from gsl_StNo and ST_LIST.
    void takeSessionStores();
};

// The lists filter1, filter2, filter3, filter5, filter6, filter7, filter8, fCuTel, fCuName, fCuAddr and
// fWkName of CTV_MAIN.
FilterLists pastMainFilterLists(const PastFilterInputs &in);
// The lists sA2Filter2, sA2Filter3, sA2Filter5 and sA2Filter7 of CTV_TAKEOUT.
FilterLists pastStoreFilterLists(const PastFilterInputs &in);

// The slider: position 0 to 9 keeps orders up to position + 1 km, position 10 any distance (9999).
double pastDistanceKm(int position);
// The slider's label: "3km", or LAN_UNLIMITED at the last position.
QString pastDistanceLabel(int position);

// Settings sections of the layouts.
inline const QString kPastMainSection = QStringLiteral("MAIN_GIRD");    // shared with the live board
inline const QString kPastSameDaySection = QStringLiteral("grdA3View"); // shared with the live board
inline const QString kPastStoreSection = QStringLiteral("CTV_TAKEOUTOLD");
inline const QString kPastCheckColumn = QStringLiteral("CTV_MAIN_CHK");

// CTV_MAIN: visibility from "ORD_COLUMN" and the system flags, then order and widths from "MAIN_GIRD";
// the check column is left where it stands, with its width and visibility.
void loadPastMainLayout(const IniFile &ini, GridColumns &cols);
void savePastMainLayout(IniFile &ini, const GridColumns &cols);

} // namespace kv::orders
