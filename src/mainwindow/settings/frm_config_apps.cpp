// The order-app and region pages of the settings window: the links with the outside order apps, the
// names each store has in them (sent to the server) and the provinces the address search covers.

#include "mainwindow/settings/frm_config.h"
#include "session/settings/config_logic.h"
#include "session/settings/settings.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/syshelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the two pages as widget trees, fills them from the session records and stores what the
// user changes. The build methods must run before loadAppPage and proc_Addr_Init, which use the
// widget pointers without checking them. The order-app check boxes and radio buttons write their
// keys at once, while account, port and store names wait for a button. Store names go to the
// server one request per changed match, and each reply is copied into ST_LIST, from which the grid
// is refilled. Region boxes change gs_AreaYN in memory until their own save button is pressed.
const QString platformOnlyMessage = QStringLiteral("플래폼 기능을 사용해야 설정할수 있습니다.");

// Returns true only when the box is ticked and CHARGE_POS_YN is exactly "N"; any other value, even
// an empty one, lets the tick stand. Unticking is never refused. On refusal the box is already
// unticked again when this returns, so the caller only has to store the off state.
bool platformRefuses(QCheckBox *box)
{
    if (!box->isChecked() || USER_INFO.CHARGE_POS_YN.str() != QLatin1String("N"))
        return false;
    func_ShowMsg(platformOnlyMessage, QStringLiteral("I"));
    // Both boxes run their click handler on toggled, so unticking here without the blocker would
    // enter the calling handler a second time.
    const QSignalBlocker block(box);
    box->setChecked(false);
    return true;
}

// The index is the region number shared with gs_AreaYN and chkAddr, and entry 0 is blank so that
// numbering starts at 1. Reordering the names would put existing Y/N flags under the wrong
// captions.
const QString provinceNames[18] = {
    QString(),
    QStringLiteral("서울"),
    QStringLiteral("경기"),
    QStringLiteral("인천"),
    QStringLiteral("강원"),
    QStringLiteral("충북"),
    QStringLiteral("충남"),
    QStringLiteral("대전"),
    QStringLiteral("세종"),
    QStringLiteral("경북"),
    QStringLiteral("경남"),
    QStringLiteral("대구"),
    QStringLiteral("울산"),
    QStringLiteral("부산"),
    QStringLiteral("전북"),
    QStringLiteral("전남"),
    QStringLiteral("광주"),
    QStringLiteral("제주"),
};

} // namespace

QWidget *TFRM_CONFIG::buildAppPage()
{
    // Created without a parent: the caller has to place the page in the window, which then owns it
    // and everything on it.
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    auto *bm = new QGroupBox(QStringLiteral("   배달의 민족 연동 방식 :  "), w);
    bm->setObjectName(QStringLiteral("CGB_NAME"));
    auto *bl = new QHBoxLayout(bm);
    CCB_OTHER_APP_USE = new QCheckBox(bm);
    CCB_OTHER_APP_USE->setObjectName(QStringLiteral("CCB_OTHER_APP_USE"));
    CRB_DLVY_TYPE_PRT = new QRadioButton(QStringLiteral("프린터"), bm);
    CRB_DLVY_TYPE_PRT->setObjectName(QStringLiteral("CRB_DLVY_TYPE_PRT"));
    CRB_DLVY_TYPE_PRT->setChecked(true);
    CRB_DLVY_TYPE_AUTO = new QRadioButton(QStringLiteral("자동"), bm);
    CRB_DLVY_TYPE_AUTO->setObjectName(QStringLiteral("CRB_DLVY_TYPE_AUTO"));
    auto *portLabel = new QLabel(QStringLiteral("PORT"), bm);
    portLabel->setObjectName(QStringLiteral("cxLabel10"));
    appComPort = new QComboBox(bm);
    appComPort->setObjectName(QStringLiteral("CCB_COM_PORT"));
    auto *check = new QPushButton(QStringLiteral("체크"), bm);
    check->setObjectName(QStringLiteral("CBT_CHECK"));
    for (QWidget *x : {static_cast<QWidget *>(CCB_OTHER_APP_USE), static_cast<QWidget *>(CRB_DLVY_TYPE_PRT),
                       static_cast<QWidget *>(CRB_DLVY_TYPE_AUTO), static_cast<QWidget *>(portLabel),
                       static_cast<QWidget *>(appComPort), static_cast<QWidget *>(check)})
        bl->addWidget(x);
    v->addWidget(bm);

    auto *bt = new QGroupBox(QStringLiteral("   배달통 연동"), w);
    bt->setObjectName(QStringLiteral("cxGroupBox7"));
    auto *tl = new QHBoxLayout(bt);
    CKB_BT_USE = new QCheckBox(bt);
    CKB_BT_USE->setObjectName(QStringLiteral("CKB_BT_USE"));
    CTE_BT_ID = new QLineEdit(bt);
    CTE_BT_ID->setObjectName(QStringLiteral("CTE_BT_ID"));
    CTE_BT_ID->setMaxLength(20);
    CTE_BT_PW = new QLineEdit(bt);
    CTE_BT_PW->setObjectName(QStringLiteral("CTE_BT_PW"));
    CTE_BT_PW->setMaxLength(20);
    CTE_BT_PW->setEchoMode(QLineEdit::Password);
    cxButton5 = new QPushButton(QStringLiteral("저장"), bt);
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    tl->addWidget(CKB_BT_USE);
    tl->addWidget(CTE_BT_ID);
    tl->addWidget(CTE_BT_PW);
    tl->addWidget(cxButton5);
    v->addWidget(bt);

    auto *match = new QGroupBox(QStringLiteral("가맹점 매칭"), w);
    match->setObjectName(QStringLiteral("cxGroupBox9"));
    auto *ml = new QVBoxLayout(match);
    cxButton4 = new QPushButton(QStringLiteral("저장"), match);
    cxButton4->setObjectName(QStringLiteral("cxButton4"));
    ml->addWidget(cxButton4);
    CTV_TRS_ST_NAME = new QTableWidget(0, 7, match);
    CTV_TRS_ST_NAME->setObjectName(QStringLiteral("CTV_TRS_ST_NAME"));
    CTV_TRS_ST_NAME->setHorizontalHeaderLabels(
        {QStringLiteral("가맹점명"), QStringLiteral("배달의 민족 가맹점명"), QStringLiteral("요기요 가맹점명"),
         QStringLiteral("배달통 가맹점명"), QStringLiteral("BM_NO"), QStringLiteral("YG_NO"), QStringLiteral("BT_NO")});
    // Columns 4 to 6 hold the number each app has for the store. They stay hidden from the user,
    // but saveAppMatches reads them back, so they must remain in the table.
    for (int c = 4; c < 7; ++c)
        CTV_TRS_ST_NAME->setColumnHidden(c, true);
    CTV_TRS_ST_NAME->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ml->addWidget(CTV_TRS_ST_NAME);
    v->addWidget(match);

    // toggled also fires when code changes the state, so loadAppPage passes through these handlers
    // too, and through their platform check, whenever its value differs from what the box shows.
    connect(CCB_OTHER_APP_USE, &QCheckBox::toggled, this, [this] { CCB_OTHER_APP_USEClick(); });
    connect(CKB_BT_USE, &QCheckBox::toggled, this, [this] { CKB_BT_USEClick(); });
    // The port controls matter only for the printer kind, so they are hidden for the automatic
    // one. ITYPE is stored as 0 for printer and 1 for automatic, the same coding loadAppPage reads
    // from iType.
    auto kindChanged = [this, portLabel, check] {
        const bool printer = CRB_DLVY_TYPE_PRT->isChecked();
        portLabel->setVisible(printer);
        appComPort->setVisible(printer);
        check->setVisible(printer);
        kv::settings::writeNumber(kv::settings::settingsFile(), QStringLiteral("DELIVERY_SET"), QStringLiteral("ITYPE"),
                                  printer ? 0 : 1);
    };
    // clicked reacts to the user only. When loadAppPage selects a radio button nothing is written,
    // and for that reason it has to set the visibility of the port controls itself.
    connect(CRB_DLVY_TYPE_PRT, &QRadioButton::clicked, this, kindChanged);
    connect(CRB_DLVY_TYPE_AUTO, &QRadioButton::clicked, this, kindChanged);
    connect(check, &QPushButton::clicked, this, [this] {
        const QStringList ports = COM_CID_INFO2[2].slList;
        // An empty list leaves the combo as it is, so a check that finds no ports does not wipe
        // the current choice.
        if (!ports.isEmpty()) {
            appComPort->clear();
            appComPort->addItems(ports);
        }
    });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    return w;
}

void TFRM_CONFIG::loadAppPage()
{
    CCB_OTHER_APP_USE->setChecked(DELIVERY_SET_REC.Use_yn); // refuses here too when the platform is off
    const bool printer = DELIVERY_SET_REC.iType == 0;
    (printer ? CRB_DLVY_TYPE_PRT : CRB_DLVY_TYPE_AUTO)->setChecked(true);
    // The label and the check button are locals of buildAppPage without members, so they are
    // looked up by object name. The page must already sit inside cxTabSheet8, and renaming one of
    // these objects would silently leave it out.
    for (const char *name : {"cxLabel10", "CCB_COM_PORT", "CBT_CHECK"})
        if (auto *x = cxTabSheet8->findChild<QWidget *>(QString::fromLatin1(name)))
            x->setVisible(printer);
    appComPort->clear();
    if (!COM_CID_INFO2[2].slList.isEmpty()) {
        appComPort->addItems(COM_CID_INFO2[2].slList);
        // The combo is not editable, so this selects the stored port only if it is in the list;
        // otherwise the selection made by addItems stays.
        appComPort->setCurrentText(COM_CID_INFO2[2].COMNAME.str());
    }
    CKB_BT_USE->setChecked(USER_SET.BT_USE != 0);
    // Set explicitly because the toggled handler does not run when the box already has the wanted
    // state: with BT_USE 0 and a box still unticked, the fields would otherwise stay visible.
    CTE_BT_ID->setVisible(USER_SET.BT_USE != 0);
    CTE_BT_PW->setVisible(USER_SET.BT_USE != 0);
    CTE_BT_ID->setText(USER_SET.BT_ID.str());
    CTE_BT_PW->setText(USER_SET.BT_PW.str());
    loadAppGrid();
}

// Rebuilds the grid from ST_LIST, dropping anything typed but not saved.
void TFRM_CONFIG::loadAppGrid()
{
    CTV_TRS_ST_NAME->setRowCount(0);
    // gsl_StNo and ST_LIST are parallel lists, and the loop stops at the shorter one: 5 codes with
    // 3 records give 3 rows.
    for (qsizetype i = 0; i < gsl_StNo.size() && i < ST_LIST.size(); ++i) {
        const TST_LIST &st = ST_LIST[i];
        const int r = CTV_TRS_ST_NAME->rowCount();
        CTV_TRS_ST_NAME->insertRow(r);
        const QString cells[7] = {st.ST_CODE.str(), st.BM_NAME,     st.YG_NAME,    st.BT_NAME,
                                  st.BM_NO.str(),   st.YG_NO.str(), st.BT_NO.str()};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The first column shows the store name but carries the store code under UserRole.
            // saveAppMatches finds the record by that code, so the name is display only and cannot
            // be edited.
            if (c == 0) {
                item->setData(Qt::DisplayRole, st.ST_NAME);
                item->setData(Qt::UserRole, st.ST_CODE.str());
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            CTV_TRS_ST_NAME->setItem(r, c, item);
        }
    }
}

void TFRM_CONFIG::CCB_OTHER_APP_USEClick()
{
    // The refused box was unticked with its signals blocked, so no further toggled call will store
    // the off state; it is written here.
    if (platformRefuses(CCB_OTHER_APP_USE)) {
        kv::settings::writeYesNo(kv::settings::settingsFile(), QStringLiteral("DELIVERY_SET"), QStringLiteral("USE_YN"),
                                 false);
        return;
    }
    kv::settings::writeYesNo(kv::settings::settingsFile(), QStringLiteral("DELIVERY_SET"), QStringLiteral("USE_YN"),
                             CCB_OTHER_APP_USE->isChecked());
}

void TFRM_CONFIG::CKB_BT_USEClick()
{
    // platformRefuses must come first because it may untick the box. A refused tick gives on =
    // false, which hides both fields and stores 0.
    const bool on = !platformRefuses(CKB_BT_USE) && CKB_BT_USE->isChecked();
    CTE_BT_ID->setVisible(on);
    CTE_BT_PW->setVisible(on);
    kv::settings::writeNumber(kv::settings::settingsFile(), QStringLiteral("User"), QStringLiteral("BT_USE"),
                              on ? 1 : 0);
}

// Stores the account of the second group box. Both values are trimmed and cut to 20 characters,
// the same limit the edit fields have.
void TFRM_CONFIG::cxButton5Click()
{
    auto &ini = kv::settings::settingsFile();
    const QString id = CTE_BT_ID->text().trimmed().left(20);
    const QString pw = CTE_BT_PW->text().trimmed().left(20);
    // With both fields blank the link is switched off; if at least one is filled, the current
    // BT_USE is kept.
    const int use = id.isEmpty() && pw.isEmpty() ? 0 : USER_SET.BT_USE;
    bool saved = kv::settings::writeNumber(ini, QStringLiteral("User"), QStringLiteral("BT_USE"), use);
    // The write stands before "&& saved" so that it is still attempted after an earlier one
    // failed. The other way round, short-circuiting would skip the remaining values.
    saved = kv::settings::writeSetting(ini, QStringLiteral("User"), QStringLiteral("BT_ID"), id) && saved;
    saved = kv::settings::writeSetting(ini, QStringLiteral("User"), QStringLiteral("BT_PW"), pw) && saved;
    tellSaved(saved);
}

void TFRM_CONFIG::cxButton4Click()
{
    saveAppPort();
    saveAppMatches();
}

void TFRM_CONFIG::saveAppPort()
{
    // Stored before the refill below, since clearing the combo loses the selection.
    kv::settings::writeSetting(kv::settings::settingsFile(), QStringLiteral("DELIVERY_SET"), QStringLiteral("COMNAME"),
                               appComPort->currentText().left(100));
    if (COM_CID_INFO2[2].Use_yn.str() == QLatin1String("1") && DELIVERY_SET_REC.iType == 0) {
        // Looks for the port list up to 11 times with a delay after each empty look. If the list
        // is there at once nothing is waited for, and if it never arrives the combo keeps its
        // content.
        for (int i = 0; i < 11; ++i) {
            if (!COM_CID_INFO2[2].slList.isEmpty()) {
                appComPort->clear();
                appComPort->addItems(COM_CID_INFO2[2].slList);
                break;
            }
            // The window keeps answering while the list is awaited; it may be closed meanwhile.
            const QPointer<TFRM_CONFIG> alive(this);
            proc_Delay(100);
            if (!alive)
                return;
        }
    }
}

// Works in two passes: the first checks every name, the second sends the changed ones. A match the
// server turns down does not stop the others, whereas an unknown outcome ends the whole send.
void TFRM_CONFIG::saveAppMatches()
{
    // A name holding the value separator would shift every later value of its request: refuse the save
    // before anything is sent.
    for (int r = 0; r < CTV_TRS_ST_NAME->rowCount(); ++r)
        for (int c = 1; c <= 3; ++c) {
            const QString text = CTV_TRS_ST_NAME->item(r, c) ? CTV_TRS_ST_NAME->item(r, c)->text() : QString();
            const QString problem = kv::config::requestValueProblem(QStringLiteral("가맹점명"), text);
            if (!problem.isEmpty()) {
                func_ShowMsg(problem, QStringLiteral("I"));
                return;
            }
        }

    const QString proc = QStringLiteral("CS05_02_V01");
    for (int r = 0; r < CTV_TRS_ST_NAME->rowCount(); ++r) {
        auto cell = [this, r](int c) {
            auto *item = CTV_TRS_ST_NAME->item(r, c);
            return item ? item->text().trimmed() : QString();
        };
        const QString code =
            CTV_TRS_ST_NAME->item(r, 0) ? CTV_TRS_ST_NAME->item(r, 0)->data(Qt::UserRole).toString() : QString();
        // The record is found by store code, not by row number, and a row whose code is no longer
        // in the list is skipped.
        const qsizetype at = gsl_StNo.indexOf(code);
        if (at < 0 || at >= ST_LIST.size())
            continue;
        TST_LIST &st = ST_LIST[at];
        // One app's share of a row: what the grid holds now, a copy of the recorded name to
        // compare with, and pointers to the record fields a successful reply updates. This lets
        // one loop serve all three apps.
        struct App
        {
            QString kind, no, name, stored;
            kv::FixedText<5> *storeNo;
            QString *storeName;
        };
        // Each kind code belongs to a fixed pair of columns: "1" to 4 and 1, "2" to 5 and 2, "3"
        // to 6 and 3. They must follow the column order of loadAppGrid.
        const App apps[3] = {{QStringLiteral("1"), cell(4), cell(1), st.BM_NAME, &st.BM_NO, &st.BM_NAME},
                             {QStringLiteral("2"), cell(5), cell(2), st.YG_NAME, &st.YG_NO, &st.YG_NAME},
                             {QStringLiteral("3"), cell(6), cell(3), st.BT_NAME, &st.BT_NO, &st.BT_NAME}};
        for (const App &app : apps) {
            const auto action = kv::config::matchAction(app.no, app.name, app.stored);
            if (action == kv::config::MatchAction::None)
                continue;
            const bool insert = action == kv::config::MatchAction::Insert;
            QString params;
            // The values are positional and each is followed by the separator, the last one
            // included. A new match for the second app sends the user ID, "1", an empty number,
            // the store code, "2" and the name; a change sends "2" and the known number instead.
            for (const QString &value : {USER_INFO.ID, insert ? QStringLiteral("1") : QStringLiteral("2"),
                                         insert ? QString() : app.no, code, app.kind, app.name})
                params += value + gs_Sep;
            const kv::Outcome o = kv::callForOutcome(go_TcpClient, proc, QStringLiteral("ADM1"), params, 30000);
            if (o.unknown()) {
                // The server may hold the match, under a number this console never learnt and has no list to
                // read it back from: the name is kept as sent, so a second save does not insert it again. The
                // send ends here; the rows not sent keep what was typed.
                *app.storeName = app.name;
                proc_WriteLog(o.logLine(proc));
                func_ShowMsg(kv::unknownNotReadAgainText(), kv::notDoneBoxKind());
                return;
            }
            if (o.done()) {
                // A new match gets its number from the reply, cut to the 5 characters the record
                // field holds. A change keeps the number it already has.
                if (insert)
                    *app.storeNo = o.reply.val().left(5);
                *app.storeName = app.name;
            } else {
                // The record is left untouched, so the refill at the end brings back the earlier
                // name for this match.
                proc_WriteLog(o.logLine(proc));
                func_ShowMsg(o.sent ? LAN_FAIL + QStringLiteral("\n") + o.msg : o.userText(), o.boxKind());
            }
        }
    }
    func_ShowMsg(QStringLiteral("모두 전송했습니다"), QStringLiteral("I"));
    // Puts the newly received numbers into the hidden columns; without it the next save would
    // still read the empty ones.
    loadAppGrid();
}

QWidget *TFRM_CONFIG::buildRegionPage()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    auto *g = new QGroupBox(QStringLiteral(" 주소검색 지역  "), w);
    g->setObjectName(QStringLiteral("gbConfigAddr"));
    auto *grid = new QGridLayout(g);
    for (int n = 1; n <= 17; ++n) {
        auto *box = new QCheckBox(provinceNames[n], g);
        // The number is padded to two digits, so region 3 becomes chkAddr03.
        box->setObjectName(QStringLiteral("chkAddr%1").arg(n, 2, 10, QLatin1Char('0')));
        box->setProperty("Tag", n);
        connect(box, &QCheckBox::toggled, this,
                [n](bool on) { gs_AreaYN[size_t(n)] = on ? QStringLiteral("Y") : QStringLiteral("N"); });
        // Fills column by column with six rows each: region 1 lands in row 0, column 0, region 7
        // in row 0, column 1, and region 17 in row 4, column 2.
        grid->addWidget(box, (n - 1) % 6, (n - 1) / 6);
        chkAddr[size_t(n)] = box;
    }
    v->addWidget(g);
    btnConfigAddrSave = new QPushButton(QStringLiteral("저장"), w);
    btnConfigAddrSave->setObjectName(QStringLiteral("btnConfigAddrSave"));
    connect(btnConfigAddrSave, &QPushButton::clicked, this, [this] { btnConfigAddrSaveClick(); });
    v->addWidget(btnConfigAddrSave);
    auto *note = new QLabel(QStringLiteral("※설정 변경 후 프로그램 다시 시작해야 적용됩니다"), w);
    note->setObjectName(QStringLiteral("cxLabel28"));
    v->addWidget(note);
    v->addStretch();
    return w;
}

// Ticks the boxes whose flag is "Y"; any other value counts as off. When GUBUN is "T", the regions
// named by regionDisabledInTestMode are forced off and locked.
void TFRM_CONFIG::proc_Addr_Init()
{
    const bool testMode = USER_INFO.GUBUN.str() == QLatin1String("T");
    for (int n = 1; n <= 17; ++n) {
        QCheckBox *box = chkAddr[size_t(n)];
        box->setChecked(gs_AreaYN[size_t(n)] == QLatin1String("Y"));
        if (testMode && kv::config::regionDisabledInTestMode(n)) {
            box->setChecked(false);
            // Written directly because unticking a box that is already unticked emits no toggled
            // signal, and a flag that was neither "Y" nor "N" would stay as it was.
            gs_AreaYN[size_t(n)] = QStringLiteral("N");
            box->setEnabled(false);
        }
    }
}

void TFRM_CONFIG::btnConfigAddrSaveClick()
{
    // Success has its own text because the new regions apply only after a restart; tellSaved is
    // used for the failure alone.
    if (func_SaveAddrInfo(USER_INFO.GUBUN.str()))
        func_ShowMsg(
            QStringLiteral("주소검색에 사용되는 지역 정보가 변경되었습니다.\r\n프로그램을 다시 시작해야 적용됩니다."),
            QStringLiteral("I"));
    else
        tellSaved(false);
}
