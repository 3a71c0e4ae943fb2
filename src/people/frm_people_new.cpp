// The people work screen's frame: creation, tabs, rights and the set-up of every tab.

#include "people/frm_people_new.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "people/accounts/userstab.h"
#include "people/deduct/wkgrptab.h"
#include "people/editor/frm_ppl_mng.h"
#include "people/frm_ppl_attend.h"
#include "people/keptwindow.h"
#include "people/peoplecommon.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

// Sets up the people work screen and holds the helpers its tabs share. The constructor first
// creates the pages and their controls, then applies the rights of grade 2, and lastly lets
// proc_InitScreen fill the pickers and choose the opening tab; this order matters because the
// later steps use pointers that the build methods assign. The branch handlers leave the chosen
// branch and its master store in the FPPL_ strings, which the searches read afterwards. Searches
// reach the server through services() and runSearch, and personFilter turns a tab's boxes into a
// row filter.
TFRM_PEOPLE_NEW *FRM_PEOPLE_NEW = nullptr;

namespace {

// The values are page indexes of pageControl, so their order must match the captions list in the
// constructor: TabRiders is 0 and takes the first caption, TabLimit is 6 and takes the seventh. A
// new tab needs an entry at the same position in both.
enum Tab
{
    TabRiders,
    TabAttend,
    TabRecord,
    TabWkGrp,
    TabEquipment,
    TabUsers,
    TabLimit
};

} // namespace

TFRM_PEOPLE_NEW::TFRM_PEOPLE_NEW(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PEOPLE_NEW"));
    setWindowTitle(QStringLiteral("직원"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    pageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; width: 136px; }"));
    layout->addWidget(pageControl);
    const QStringList captions = {QStringLiteral("배송원 관리"), QStringLiteral("배송원 출근표"),
                                  QStringLiteral("배송원 실적"), QStringLiteral("배송원 차감그룹"),
                                  QStringLiteral("장비관리"),    QStringLiteral("사용자"),
                                  QStringLiteral("배차제한")};
    QList<QWidget *> pages;
    for (const QString &caption : captions) {
        auto *page = new QWidget(pageControl);
        pageControl->addTab(page, caption);
        pages << page;
    }
    // The build methods assign the control members, such as CBT_EXCEL0 and the branch pickers, so
    // they have to run before the rights and the tags below touch them. The equipment page gets no
    // controls here and is hidden in proc_InitScreen.
    buildRidersTab(pages.at(TabRiders));
    buildAttendTab(pages.at(TabAttend));
    buildRecordTab(pages.at(TabRecord));
    buildLimitTab(pages.at(TabLimit));
    for (QWidget *page : {pages.at(TabWkGrp), pages.at(TabUsers)})
        page->setLayout(new QVBoxLayout);
    m_wkGrpTab = new kv::people::WkGrpTab(pages.at(TabWkGrp));
    pages.at(TabWkGrp)->layout()->addWidget(m_wkGrpTab);
    m_usersTab = new kv::people::UsersTab(pages.at(TabUsers));
    pages.at(TabUsers)->layout()->addWidget(m_usersTab);
    // Both tabs load when first shown.
    connect(pageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        // A property that was never set reads as false, so the first visit loads. The mark is set
        // before the load starts, so coming back to the tab does not load again. The connection
        // exists before proc_InitScreen runs, so the choice of the opening tab there can already
        // trigger a first load.
        if (tab == TabWkGrp && !m_wkGrpTab->property("loaded").toBool()) {
            m_wkGrpTab->setProperty("loaded", true);
            m_wkGrpTab->initBranches();
        } else if (tab == TabUsers && !m_usersTab->property("loaded").toBool()) {
            m_usersTab->setProperty("loaded", true);
            m_usersTab->btnUserSearchClick();
        }
    });

    // Rights of grade 2: the downloads, the operator-account tab and the deduction-group hand-over.
    const bool grade2 = func_HasAuthGrade(2);
    CBT_EXCEL0->setEnabled(grade2);
    CBT_EXCEL2->setEnabled(grade2);
    CBT_EXCEL1->setEnabled(grade2);
    cxButton7->setVisible(grade2);
    // proc_InitScreen sets the visibility of the other six tabs but not of this one, so the choice
    // made here stands.
    pageControl->setTabVisible(TabUsers, grade2);

    // The branch pickers of the riders and attendance tabs load nothing while the set-up fills them.
    cbPeopleAdminDvryBR->setTag(1);
    cbPeopleAttendBR->setTag(1);
    proc_InitScreen();
    cbPeopleAdminDvryBR->setTag(0);
    cbPeopleAttendBR->setTag(0);
}

TFRM_PEOPLE_NEW::~TFRM_PEOPLE_NEW()
{
    // The screen's closing releases the windows it keeps (tag 99, then close); the person editor takes its
    // own popups with it.
    kv::people::releaseWindow(std::exchange(m_dayEditor, nullptr));
    // std::exchange empties the member before the window is released, so code that asks for
    // personEditor() during the close gets null and not a dying window.
    kv::people::releaseWindow(std::exchange(m_personEditor, nullptr));
    // The global is cleared only if it points to this instance; destroying another instance leaves
    // it alone.
    if (FRM_PEOPLE_NEW == this)
        FRM_PEOPLE_NEW = nullptr;
}

// The result can be null, so callers test it and stop before using it.
kv::people::PeopleServices *TFRM_PEOPLE_NEW::services() const
{
    return kv::people::peopleServicesOrReport();
}

kv::people::PersonFilter TFRM_PEOPLE_NEW::personFilter(kv::ImageComboBox *status, QLineEdit *name, QLineEdit *phone,
                                                       QLineEdit *eno) const
{
    kv::people::PersonFilter f;
    // An empty picker value is replaced by kStatusAll, so a picker without a choice does not
    // filter on an empty status.
    f.status = status->value().isEmpty() ? kv::people::kStatusAll : status->value();
    f.name = name->text();
    f.phone = phone->text();
    f.eno = eno->text();
    return f;
}

// The result says that load was called, not that it brought data: a load that failed inside the
// callback still gives true. Callers handle missing rows in their callback and use the result only
// to decide whether to filter again.
bool TFRM_PEOPLE_NEW::runSearch(QPushButton *button, const std::function<void(kv::people::PeopleServices &)> &load)
{
    kv::people::PeopleServices *s = services();
    if (!s)
        return false;
    // The load runs between these two calls, so the button cannot start a second search while the
    // first is still waiting.
    button->setEnabled(false);
    load(*s);
    button->setEnabled(true);
    return true;
}

// Leaves the first status selected. The riders and performance tabs listen to activated, which a
// change made by code does not emit, so filling their pickers starts no filtering.
void TFRM_PEOPLE_NEW::fillStatusPicker(kv::ImageComboBox *picker)
{
    picker->clear();
    for (const auto &item : kv::people::personStatusItems())
        picker->addImageItem(item.first, item.second);
    picker->setCurrentIndex(0);
}

// Runs in the constructor while the riders and attendance branch pickers have tag 1. Their
// handlers, called at the end, rely on that tag to skip loading.
void TFRM_PEOPLE_NEW::proc_InitScreen()
{
    FPPL_ADMIN_SELECT_BR_CODE.clear();
    FPPL_ADMIN_SELECT_ST_CODE.clear();
    FPPL_RECORD_SELECT_BR_CODE.clear();
    FPPL_RECORD_SELECT_ST_CODE.clear();
    FPPL_ATTEND_SELECT_BR_CODE.clear();
    FPPL_ATTEND_SELECT_ST_CODE.clear();
    FPPL_WK_LIMIT_BR_CODE.clear();
    FPPL_WK_LIMIT_ST_CODE.clear();
    FPPL_WK_LIMIT_WK_CODE.clear();
    FPPL_WK_LIMIT_DVRY_CODE.clear();

    pageControl->setTabVisible(TabRecord, false);
    pageControl->setTabVisible(TabEquipment, false);
    // One of the two flags is enough: with DVRY_MNG_YN "N" and BR_DVRY_YN "Y" the three delivery
    // tabs are shown. A value other than "Y" counts as no.
    const bool dvry =
        USER_INFO.DVRY_MNG_YN.str() == QLatin1String("Y") || USER_INFO.BR_DVRY_YN.str() == QLatin1String("Y");
    for (int tab : {int(TabRiders), int(TabAttend), int(TabWkGrp)})
        pageControl->setTabVisible(tab, dvry);
    pageControl->setTabVisible(TabLimit, true);

    fillStatusPicker(CCB_STATUS0);
    fillStatusPicker(CCB_STATUS1);
    fillStatusPicker(CCB_STATUS2);

    // Year and month of the sheet: the year silently, then the current month, which loads the sheet.
    const QDate today = kv::wallNow().date();
    CICB_COMMUTE_YEAR->setTag(1);
    CICB_COMMUTE_YEAR->clear();
    // The current year is included: in 2025 the list has nine entries, from "2017" to "2025".
    for (int y = 2017; y <= today.year(); ++y)
        CICB_COMMUTE_YEAR->addImageItem(QString::number(y), QString::number(y) + QStringLiteral("년"));
    CICB_COMMUTE_YEAR->setValue(QString::number(today.year()));
    CICB_COMMUTE_YEAR->setTag(0);
    CICB_COMMUTE_MONTH->setTag(1);
    CICB_COMMUTE_MONTH->clear();
    // The value has two digits but the caption does not: March is "03" with the caption "3월". The
    // setValue call below pads the same way, otherwise it would find no entry.
    for (int m = 1; m <= 12; ++m)
        CICB_COMMUTE_MONTH->addImageItem(QString::number(m).rightJustified(2, QLatin1Char('0')),
                                         QString::number(m) + QStringLiteral("월"));
    // Adding items to an empty combo box selects the first one. Without this reset, setting "01"
    // in January would change nothing, no signal would come and the sheet would not load.
    CICB_COMMUTE_MONTH->setCurrentIndex(-1);
    CICB_COMMUTE_MONTH->setTag(0);
    CICB_COMMUTE_MONTH->setValue(QString::number(today.month()).rightJustified(2, QLatin1Char('0')));

    // Has to follow the visibility calls above, because it reads the result of the one for the
    // riders tab.
    pageControl->setCurrentIndex(pageControl->isTabVisible(TabRiders) ? TabRiders : TabUsers);

    // A picker's first item is selected before its value is set, so each picker is filled quietly and
    // its change handled once with the first branch chosen.
    for (kv::ImageComboBox *picker :
         {cbPeopleAdminDvryBR, cbPeopleAttendBR, cbPeopleRecordBR, cbPeopleWkLimitBR, ccbWKLimitRegBrList}) {
        // The blocker lasts for one pass of the loop. Signals blocked meanwhile are dropped, not
        // delivered later, which is why the handlers are called by hand below.
        const QSignalBlocker quiet(picker);
        proc_FillMyBranchCombo(picker, QString(), false);
    }
    // With the tag still at 1 this call sets the branch and store codes but asks for no riders;
    // they come with the first search or branch change.
    adminBranchChanged();
    attendBranchChanged();
    recordBranchChanged();
    loadLimitBranchRiders();
    buildRegisterStores();
}
