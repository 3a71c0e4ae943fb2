// The incoming-call routine's intake path: the store of the call, the page it opens and what it shows.

#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "foundation/edition.h"
#include "foundation/globals.h"
#include "foundation/inifile.h"
#include "foundation/programfolder.h"
#include "intake/frm_accept.h"
#include "intake/frm_acp.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QTabWidget>
#include <QTest>

namespace {

TST_LIST store(const char *code, const char *name, const char *tel, const char *status, const char *shop)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QString::fromUtf8(name);
    st.ST_TEL = tel;
    st.DATA_STAUS = status;
    st.SHOP_TYPE = shop;
    st.ST_SHAREYN = "N";
    st.MULTI_TYPE = "N";
    st.GOODS_SYNC_DT = "20260101000000"; // goods loaded: no request
    return st;
}

struct Rig
{
    kv::test::TempProgramFolder folder;
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    TFRM_MAIN *main = nullptr;

    Rig()
    {
        kvts::demoaddr::writeProgramFolder(folder.path());
        kv::resetGlobals();
        gi_EditionIndex = 32;
        USER_INFO.GUBUN = QStringLiteral("R");
        kv::platform::setClock(&clock);
        kv::platform::setProcesses(&processes);
        kv::platform::setFonts(&fonts);
        kv::platform::setRegistry(&registry);
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::loginHook = nullptr;
        main = new TFRM_MAIN;
        FRM_CHR_MAIN = new TFRM_CHR_MAIN;
        main->addWorkScreen(FRM_CHR_MAIN);
        FRM_ACP = new TFRM_ACP;
        main->addWorkScreen(FRM_ACP);
        for (int i = 0; i < 5; ++i) {
            FRM_ACP_LIST[size_t(i)] = new TFRM_ACCEPT(FRM_ACP);
            FRM_ACP_LIST[size_t(i)]->hide();
        }
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.UserAuthGrade = 3;
        ST_LIST = {store("S000001", "첫가게", "0212340000", "1", "1"),
                   store("S000002", "정지가게", "025551234", "2", "1"),
                   store("S000003", "퀵고객", "0311112222", "1", "4")};
        gsl_StNo.clear();
        for (const TST_LIST &st : ST_LIST)
            gsl_StNo.append(st.ST_CODE.str());
        gs_CurForm = QStringLiteral("FRM_ORD");
    }
    ~Rig()
    {
        main->proc_SubFormClose(0);
        delete main;
        FRM_CHR_MAIN = nullptr;
        FRM_ACP = nullptr;
        FRM_ACP_LIST.fill(nullptr);
        ST_LIST.clear();
        gsl_StNo.clear();
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
    }
};

} // namespace

class TstIntakeCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // An unknown caller opens the first free page for the first store, with the caller's number in it.
    void anUnknownCallerOpensThePageOfTheFirstStore()
    {
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
        TFRM_ACCEPT *w = FRM_ACP_LIST[0];
        QVERIFY(!w->isHidden());
        QCOMPARE(w->GI_GUBUN, 0);
        QCOMPARE(w->GI_ORD, 1);
        QCOMPARE(w->GI_ACP_NUM, 0);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), QStringLiteral("01012345678"));
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 0);
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(w->CTE_ST_NAME->text(), QStringLiteral("첫가게"));
        QCOMPARE(w->cxGroupBox17Tag, 0);
        QCOMPARE(w->CTE_CU_TEL->text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(w->edtCuTel->text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(w->cxPageControl1->currentIndex(), 1); // the delivery groups
        QVERIFY(w->GB_LOAD);
        QVERIFY(w->GB_CAL_CHARGE);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        QCOMPARE(boxes.shownCount(), 0);
    }

    // A call from a suspended store's own phone names the store, opens on the store list and has no
    // customer number.
    void aSuspendedStoreIsNamedAndTheStoreListShown()
    {
        Rig rig;
        FRM_ACP->cxPageControl1->setTabVisible(0, true); // the first tab is taken
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        rig.main->proc_New_Cid(QStringLiteral("02-555-1234"), QString());
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("E"));
        QCOMPARE(boxes.last().text, QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요"));
        TFRM_ACCEPT *w = FRM_ACP_LIST[0];
        QVERIFY(!w->isHidden());
        QCOMPARE(w->Tag, 1);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(1), QStringLiteral("02-555-1234"));
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000002"));
        QVERIFY(w->CTE_CU_TEL->text().isEmpty());
        QCOMPARE(w->cxPageControl1->currentIndex(), 0);
    }

    // A courier store's call opens the first free courier window on its page, with the store and the number.
    void aCourierStoreCallOpensTheCourierWindow()
    {
        Rig rig;
        for (int i = 5; i < 10; ++i) {
            FRM_ACP_QUICK[size_t(i)] = new TFRM_ACCEPT_QUICK(FRM_ACP);
            FRM_ACP_QUICK[size_t(i)]->hide();
        }
        FRM_ACP_QUICK[5]->show(); // the first courier window is taken
        FRM_ACP->cxPageControl1->setTabVisible(6, true);
        kv::test::MsgBoxAnswerer boxes;
        rig.main->proc_New_Cid(QStringLiteral("0311112222"), QString());
        TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[6];
        QVERIFY(!w->isHidden());
        QVERIFY(FRM_ACP_LIST[0]->isHidden());
        QCOMPARE(w->GI_GUBUN, 0);
        QCOMPARE(w->GI_ACP_NUM, 6);
        QCOMPARE(w->Tag, 7);
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 7);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(7), QStringLiteral("0311112222"));
        QCOMPARE(w->CTE_ST_NO->text(), QStringLiteral("S000003"));
        QCOMPARE(w->CTE_ST_NAME->text(), QStringLiteral("퀵고객"));
        QCOMPARE(w->cbOrdType->currentData().toString(), QStringLiteral("1005"));
        QVERIFY(w->GB_LOAD);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        for (TFRM_ACCEPT_QUICK *&q : FRM_ACP_QUICK) {
            delete q;
            q = nullptr;
        }
    }

    // A courier customer's call, a user below grade 3 and five open pages open no intake page.
    void callsThatOpenNoPage()
    {
        {
            Rig rig;
            rig.main->proc_New_Cid(QStringLiteral("0311112222"), QString());
            QVERIFY(FRM_ACP_LIST[0]->isHidden());
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        }
        {
            Rig rig;
            USER_INFO.USER_TYPE_CD = QStringLiteral("5004");
            USER_INFO.UserAuthGrade = 4;
            rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
            QVERIFY(FRM_ACP_LIST[0]->isHidden());
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD"));
        }
        {
            Rig rig;
            for (TFRM_ACCEPT *w : FRM_ACP_LIST) {
                w->show();
                w->CTE_CU_NAME->setText(QStringLiteral("통화중"));
            }
            rig.main->proc_New_Cid(QStringLiteral("01012345678"), QString());
            for (TFRM_ACCEPT *w : FRM_ACP_LIST)
                QCOMPARE(w->CTE_CU_NAME->text(), QStringLiteral("통화중")); // no page was reset
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        }
    }
};

QTEST_MAIN(TstIntakeCall)
#include "tst_intakecall.moc"
