// The past-order window's filters of the delivery and store-order grids, the distance slider, the
// one-time preparation and the saved column layouts of the three grids.

#include "orders/past/frm_ord_old.h"

#include "orders/grids/headergestures.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/inifile.h"
#include "foundation/text/datetime.h"
#include "orders/grids/gridcolumns_view.h"
#include "orders/past/pastfilters.h"
#include "session/lists/codetables.h"
#include "session/lists/storelists.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

// Turns the header's buttons, boxes and slider into grid filters, and keeps the slider position
// and column layouts in the ini file. filterInputs gathers the header's state, and proc_Filter
// derives from it the lists for the delivery and store proxies, then recounts. The distance
// travels through the global below: the slider code writes it and filterInputs reads it. While
// proc_Load_Grid restores columns, m_loadingLayouts keeps the save routines from writing them
// back.
double gd_OldDistanceKm = 10.0;

void TFRM_ORD_OLD::setupFilters()
{
    TrackBar1->setRange(0, 10);
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int p) { TrackBar1PropertiesChange(p); });
    new kv::orders::HeaderGestureSaves(CTV_MAIN, [this] { proc_Save_Grid(); });
    // The saved slider position, as the program sets it at start (default 9, 10 km).
    const int pos = go_IniFile ? go_IniFile->ReadInteger(QStringLiteral("ORD_OLD"), QStringLiteral("DISPOS"), 9) : 9;
    {
        // With signals on, setValue would run TrackBar1PropertiesChange, which writes the ini file
        // and filters. They are blocked, so the distance and its label are set by hand below. The
        // clamp keeps a stored value inside the slider's range: 25 becomes 10 and -3 becomes 0.
        const QSignalBlocker block(TrackBar1);
        TrackBar1->setValue(std::clamp(pos, 0, 10));
    }
    gd_OldDistanceKm = kv::orders::pastDistanceKm(TrackBar1->value());
    lbDvryDistance->setText(kv::orders::pastDistanceLabel(TrackBar1->value()));
}

void TFRM_ORD_OLD::TrackBar1PropertiesChange(int position)
{
    // The global has to change before proc_Filter runs, because filterInputs reads the distance
    // from there and not from the slider.
    gd_OldDistanceKm = kv::orders::pastDistanceKm(position);
    lbDvryDistance->setText(kv::orders::pastDistanceLabel(position));
    if (go_IniFile)
        go_IniFile->WriteString(QStringLiteral("ORD_OLD"), QStringLiteral("DISPOS"), QString::number(position));
    proc_Filter();
}

kv::orders::PastFilterInputs TFRM_ORD_OLD::filterInputs() const
{
    kv::orders::PastFilterInputs in;
    in.userKind = kv::userKind(USER_INFO.USER_TYPE_CD);
    in.branch = FSELECT_BR_CODE;
    in.branchDvryType = FSELECT_DVRY_TYPE_CD;
    in.ordIn = CBT_ORD_IN->isChecked();
    in.wkIn = CBT_WK_IN->isChecked();
    in.cthWkOut = CBT_CTH_WK_OUT->isChecked();
    in.payAll = CBT_PAY_ALL->isChecked();
    in.payCash = CBT_PAY_CASH->isChecked();
    in.payCard = CBT_PAY_CARD->isChecked();
    in.payPre = CBT_PAY_PRE->isChecked();
    in.stAll = CBT_ST_ALL->isChecked();
    // Each checked status button adds the code in its "Tag" property, so several statuses can be
    // chosen together.
    for (QPushButton *b : statusButtons())
        if (b->isChecked())
            in.statuses << b->property("Tag").toString();
    in.stName = boxText(CTE_CU_NAME);
    in.tel = boxText(CTE_CU_TEL);
    in.addr = boxText(CTE_CU_ADDR);
    in.wk = boxText(CTE_WK_NAME);
    in.ordNo = boxText(CTE_ORD_NO);
    in.distanceKm = gd_OldDistanceKm;
    in.chkStNo = gs_ChkStNo;
    in.takeSessionStores();
    return in;
}

void TFRM_ORD_OLD::proc_Filter()
{
    using namespace kv::orders;
    const PastFilterInputs in = filterInputs();
    // A grid without rows is skipped and its proxy keeps the lists set earlier; they are replaced
    // by the next call that finds rows.
    if (m_mainModel->rowCount() > 0) {
        for (const auto &[key, list] : pastMainFilterLists(in))
            m_mainFilter->setList(key, list);
        m_mainFilter->apply();
    }
    if (m_takeoutModel->rowCount() > 0) {
        for (const auto &[key, list] : pastStoreFilterLists(in))
            m_takeoutFilter->setList(key, list);
        m_takeoutFilter->apply();
    }
    // The recount comes after both proxies have been applied, and also runs when both grids are
    // empty.
    proc_Chk_Cnt();
}

void TFRM_ORD_OLD::proc_init()
{
    // The "all" buttons hand their state to their members without filtering (Tag 1).
    for (QPushButton *b : {CBT_ST_ALL, CBT_SRV_ALL, CBT_ORD_ALL, CBT_WK_ALL, CBT_CTH_WK_ALL, CBT_PAY_ALL}) {
        b->setProperty("Tag", 1);
        groupButtonClick(b);
        b->setProperty("Tag", 0);
    }
    groupButtonClick(btnSameAll);
    // The code columns show the names of the main window's code lists.
    const kv::CodePickers &codes = kv::codePickers();
    // The inner function holds the code list by reference, so a caption follows later changes to
    // the list; the list must live as long as the models use it.
    auto namesOf = [](const kv::CodeItems &items) {
        return [&items](const QString &code) { return kv::codeItemText(items, code); };
    };
    for (const char *group : {"CTV_MAIN_DRVY_TYPE_CD", "CTV_MAIN_ST_DVRY_TYPE_CD", "CTV_MAIN_CTH_DVRY_TYPE_CD"})
        m_mainModel->setCodeCaption(QLatin1String(group), namesOf(codes.CCB_O8));
    m_mainModel->setCodeCaption(QStringLiteral("CTV_MAIN_ORD_PATH_CD"), namesOf(codes.CCB_O3));
    m_takeoutModel->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_PATH_CD"), namesOf(codes.CCB_O3));
    m_mainModel->setCodeCaption(QStringLiteral("CTV_MAIN_TYPE_CD"), namesOf(codes.CCB_O1));
    m_takeoutModel->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_TYPE"), namesOf(codes.CCB_O1));
    m_mainModel->setCodeCaption(QStringLiteral("CTV_MAIN_VAN_TYPE_CD"), namesOf(codes.CCB_VAN));
    // The window's own order-path list: "전체" first, then the main window's paths.
    {
        // Signals stay blocked while the list is rebuilt, so that clearing, filling and selecting
        // do not reach the box's handlers as user choices.
        const QSignalBlocker block(CCB_O3);
        CCB_O3->clear();
        CCB_O3->addImageItem(QString(), QStringLiteral("전체"));
        for (const kv::CodeItem &item : codes.CCB_O3)
            CCB_O3->addImageItem(item.value, item.description, item.tag);
        CCB_O3->setCurrentIndex(0);
    }
    // The day changes at 05:00, not at midnight. At 03:00 on the 10th, one day and five hours back
    // is 22:00 on the 8th, so the 8th is preset; at 06:00 it is 01:00 on the 9th, so the 9th is.
    const QDateTime start = kv::wallNow().addDays(-1).addSecs(-5 * 3600);
    CDE_FROM->setDate(start.date());
    CDE_TO->setDate(start.date());
    CLB_DAYTERM->setText(QStringLiteral("어제"));
}

void TFRM_ORD_OLD::proc_Load_Grid()
{
    if (!go_IniFile)
        return;
    m_loadingLayouts = true;
    kv::orders::ViewColumns main(CTV_MAIN);
    kv::orders::loadPastMainLayout(*go_IniFile, main);
    kv::orders::ViewColumns sameDay(grdA3View);
    kv::orders::loadGridLayout(*go_IniFile, kv::orders::kPastSameDaySection, sameDay);
    kv::orders::ViewColumns store(CTV_TAKEOUT);
    kv::orders::loadGridLayout(*go_IniFile, kv::orders::kPastStoreSection, store);
    m_loadingLayouts = false;
}

void TFRM_ORD_OLD::proc_Save_Grid()
{
    if (!go_IniFile || m_loadingLayouts)
        return;
    kv::orders::ViewColumns cols(CTV_MAIN);
    kv::orders::savePastMainLayout(*go_IniFile, cols);
    // The reload request has to follow the save, or a reader of the ini file would still find the
    // old layout.
    if (m_services)
        m_services->reloadGridColumns();
}

// Saves the store grid's columns under their own section and, unlike proc_Save_Grid, asks for no
// reload.
void TFRM_ORD_OLD::proc_Save_StoreGrid()
{
    if (!go_IniFile || m_loadingLayouts)
        return;
    kv::orders::ViewColumns cols(CTV_TAKEOUT);
    kv::orders::saveGridLayout(*go_IniFile, kv::orders::kPastStoreSection, cols);
}

void TFRM_ORD_OLD::procSameDaySaveGrid()
{
    if (!go_IniFile || m_loadingLayouts)
        return;
    kv::orders::ViewColumns cols(grdA3View);
    kv::orders::saveGridLayout(*go_IniFile, kv::orders::kPastSameDaySection, cols);
}
