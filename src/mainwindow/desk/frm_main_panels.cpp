// The main window's side strip, status bar and delivery-group loads: the window side of sidepanels.h,
// statusbar.h and dvrygroups.h.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "platform/platform.h"
#include "session/desk/statusbar.h"
#include "session/lists/dvrygroups.h"
#include "session/lists/reflists_apply.h"
#include "widgets/inputs/checkcombobox.h"

#include <QDockWidget>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {

// Builds the status bar and the left side strip of the main window and keeps them up to date.
// createStatusBarAndPanels has to run before the methods that write to the panels or forward to
// the strip. Status panels are addressed by their position in kPanels, which ties that table to
// proc_Set_Stat and setDeviceStatus. The strip gets what it needs through callbacks, and its
// message signals lead back to the window's send methods. Delivery-group loads are handed on to
// kv::dvry.
struct PanelSpec
{
    const char *design;
    int width;
    int minimum;
};

// The position in this table is the panel number used in the code below: the fourth entry, "페이",
// is panel 3, which receives the money text. Inserting or moving an entry shifts those numbers,
// including the tests for 5 and 6. The text is what a panel shows until its first update.
constexpr PanelSpec kPanels[] = {{"가맹점명", 400, 200}, {"", 150, 150}, {"", 20, 20},   {"페이", 200, 200},
                                 {"충전", 150, 150},     {"", 100, 100}, {"", 200, 200}, {"Ver", 100, 100}};

} // namespace

void TFRM_MAIN::createStatusBarAndPanels()
{
    DSB_STATUS = new QStatusBar(this);
    DSB_STATUS->setObjectName(QStringLiteral("DSB_STATUS"));
    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(16);
    DSB_STATUS->setFont(font);
    int n = 0;
    for (const PanelSpec &p : kPanels) {
        auto *l = new QLabel(QString::fromUtf8(p.design), DSB_STATUS);
        l->setObjectName(QStringLiteral("DSB_STATUS_%1").arg(n));
        l->setMinimumWidth(p.minimum);
        l->resize(p.width, l->height());
        if (n == 6)
            l->setAlignment(Qt::AlignCenter);
        DSB_STATUS->addPermanentWidget(l);
        DSB_STATUS_PANELS.append(l);
        ++n;
    }
    // Panel 1 stays in the list although it is hidden: proc_Set_Stat still writes the organisation
    // code into it, and the numbers after it do not move.
    DSB_STATUS_PANELS.at(1)->hide();
    setStatusBar(DSB_STATUS);
    createCashRefresh();

    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dockMainSide"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget replaces the standard title bar; together with the missing features this
    // keeps the user from closing, moving or floating the strip.
    dock->setTitleBarWidget(new QWidget(dock));
    ATP_MAIN = new TSidePanels(dock);
    // The strip receives the address, not a copy, so it and the window work on the same tag.
    ATP_MAIN->processTimerTag = &m_processTimerTag;
    ATP_MAIN->cidHistoryFile = []() -> QString {
        // The name is worked out at each call from the platform clock, so a call after midnight
        // asks for the new day's file.
        return gs_CidPath + kv::dailyLogName(kv::platform::clock().now().date());
    };
    ATP_MAIN->replayCidCall = [this](const HEADER &call) { replayCidCall(call); };
    ATP_MAIN->cidExtension = [] { return CID_INFO.NaeSun.str(); };
    dock->setWidget(ATP_MAIN);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // The rider panel opens at the width its controls need (its lists scroll sideways within it): at the
    // size the console opens with, the work screen beside it keeps the room an intake page needs for
    // both of its columns. The user may widen it by its divider.
    resizeDocks({dock}, {ATP_MAIN->minimumSizeHint().width()}, Qt::Horizontal);
    // These two members are taken from the strip, so code that uses them must run after this
    // point.
    cccbBrName = ATP_MAIN->cccbBrName;
    cccbBrCode = ATP_MAIN->cccbBrCode;

    // The rider popup's messages go out through this window.
    connect(ATP_MAIN, &TSidePanels::cannedMessageChosen, this,
            [this](int tag, const QString &text, const QString &wkCode) { procWkMsgSend(tag, text, wkCode); });
    connect(ATP_MAIN, &TSidePanels::directMessageChosen, this, &TFRM_MAIN::N26Click);

    // The rider list's loader calls this after each load.
    kv::updateWorkerGridHook = [self = QPointer<TFRM_MAIN>(this)](bool clear) {
        // The hook is global and can outlive the window; the QPointer then reads null and a late
        // load does nothing.
        if (self)
            self->procUpdateWorkerGrid(clear);
    };
}

void TFRM_MAIN::setDeviceStatus(const QString &text, int colour)
{
    // value() gives null when the list has no entry 5, so a status that comes before the bar is
    // built is dropped.
    QLabel *panel = DSB_STATUS_PANELS.value(5);
    if (!panel)
        return;
    static const char *const backgrounds[] = {"white", "yellow", "red"};
    panel->setText(text);
    // The colour is an index: 1 gives yellow and 2 red, while values outside 0 to 2, such as -1 or
    // 7, fall back to white.
    panel->setStyleSheet(QStringLiteral("background-color: %1;")
                             .arg(QLatin1String(backgrounds[colour >= 0 && colour <= 2 ? colour : 0])));
}

void TFRM_MAIN::applyStartupRights(bool sidePanels)
{
    applyMenuRights();
    // The strip lives in its dock: below grade 3 neither shows.
    if (ATP_MAIN) {
        ATP_MAIN->setVisible(sidePanels);
        // The strip's parent is the dock. Hiding the strip alone would leave an empty dock taking
        // up room at the left.
        if (QWidget *dock = ATP_MAIN->parentWidget())
            dock->setVisible(sidePanels);
    }
}

// Gathers the user and edition data into one input, lets statusTexts decide the wording, and only
// then writes to the panels. Call it again whenever that data changes, since the panels hold plain
// text.
void TFRM_MAIN::proc_Set_Stat()
{
    kv::status::Input in;
    in.userTypeCd = USER_INFO.USER_TYPE_CD.str();
    in.groupName = USER_INFO.GRP_NAME;
    in.hd = USER_INFO.HD.str();
    in.br = USER_INFO.BR.str();
    in.vbankName = USER_INFO.VBank_Name;
    in.vbank = USER_INFO.VBank.str();
    in.moneyWord = kv::currentEdition().moneyWord;
    in.hasGrade2 = func_HasAuthGrade(2);
    in.grpCash = USER_INFO.GRP_CASH.str();
    in.cashOstd = USER_INFO.CASH_OSTD.str();
    // The test edition is recognised as the first entry of the edition table, so the order of that
    // table matters here.
    in.testEdition = gs_ProductId == EDITION_TABLE().at(0).productId;
    in.userTypeName = USER_INFO.USER_TYPE_NAME;
    in.version = gs_Version;
    const kv::status::Texts t = kv::status::statusTexts(in);
    // When orgSet is false, panels 0 and 1 keep their earlier text; the others are rewritten at
    // every call.
    if (t.orgSet) {
        DSB_STATUS_PANELS.at(0)->setText(t.org);
        DSB_STATUS_PANELS.at(1)->setText(t.orgCode);
    }
    DSB_STATUS_PANELS.at(4)->setText(t.deposit);
    DSB_STATUS_PANELS.at(3)->setText(t.money);
    DSB_STATUS_PANELS.at(6)->setText(t.kind);
    // The empty style takes away a red background left by an earlier call.
    DSB_STATUS_PANELS.at(6)->setStyleSheet(t.kindRed ? QStringLiteral("background-color: red;") : QString());
    DSB_STATUS_PANELS.at(7)->setText(t.version);
}

// This and the next three methods require the strip that createStatusBarAndPanels makes.
void TFRM_MAIN::procDvryBRSelectAddList()
{
    ATP_MAIN->procDvryBRSelectAddList();
}

void TFRM_MAIN::procDvryBRSelectWkCount()
{
    ATP_MAIN->procDvryBRSelectWkCount();
}

void TFRM_MAIN::procDvryWkCountDisplay()
{
    ATP_MAIN->procDvryWkCountDisplay();
}

// Also reached through updateWorkerGridHook after each load of the rider list.
void TFRM_MAIN::procUpdateWorkerGrid(bool bClearFlag)
{
    ATP_MAIN->procUpdateWorkerGrid(bClearFlag);
}

void TFRM_MAIN::proc_Dvry_List_Init()
{
    kv::dvry::proc_Dvry_List_Init();
}

void TFRM_MAIN::proc_Dvry_info()
{
    kv::dvry::proc_Dvry_info();
}

// A server message that asks for one group to be reloaded arrives here through
// MessageSide::reloadDvryGroup, with the type code and row it names.
void TFRM_MAIN::proc_Dvry_List_MSG(const QString &sDvryCD, int iIdx)
{
    kv::dvry::proc_Dvry_List_MSG(sDvryCD, iIdx);
}
