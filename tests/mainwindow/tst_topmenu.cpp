// The top menu: the rights table by user kind and grade, the intake slot choice, the home and
// administrator addresses, the board switch rules, and the window's switching offscreen.

#include "../intake/intake_testkit.h"
#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "dispatch/frm_work_control.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/questions.h"
#include "foundation/system/standins.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/remarkspanel.h"
#include "mainwindow/desk/deskhooks.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/settings/frm_config.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/past/frm_ord_old.h"
#include "people/frm_people_new.h"
#include "platform/fonts.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "session/desk/topmenu.h"
#include "session/lists/codetables.h"
#include "stores/frm_product.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QUrlQuery>

using namespace kv::menu;

namespace {

// A whole console for one test: a program folder of its own, fake platform services, the main
// window and the global screen pointers filled as the tests need them. It lives on the test's
// stack. The destructor body deletes the window while the fakes still exist, since members are
// destroyed only after that body has run.
struct Rig
{
    // Declared first, so it is destroyed last: the folder outlives the other members and the
    // window deleted in the destructor.
    kv::test::TempProgramFolder folder;
    kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30))};
    kv::platform::FakeProcesses processes;
    kv::platform::FakeFonts fonts;
    kv::platform::FakeRegistry registry;
    // Owned by the rig and deleted in its destructor. A test that deletes it would cause a second
    // delete.
    TFRM_MAIN *main = nullptr;

    // The order matters. The globals are reset before the edition, the user and the screens are
    // set, so that these values stay, and the fakes are installed before the window is built, so
    // that its constructor already meets them.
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
        // The update host is a loopback address, so whatever reads this entry is kept on the test
        // machine.
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1"));
        kv::loginHook = nullptr;
        main = new TFRM_MAIN;
        FRM_CHR_MAIN = new TFRM_CHR_MAIN;
        main->addWorkScreen(FRM_CHR_MAIN);
        FRM_ACP = new TFRM_ACP;
        main->addWorkScreen(FRM_ACP);
        // The array index is the intake slot number that chooseIntakeSlot gives. Delivery windows
        // take 0 to 4 and stand on pages 0 to 4; courier windows take 5 to 9 and stand on pages 6
        // to 10. Slot 6, for example, is FRM_ACP_QUICK[6] on page 7. The cast is there because the
        // arrays are indexed with size_t.
        for (int i = 0; i < 5; ++i)
            FRM_ACP_LIST[size_t(i)] = new TFRM_ACCEPT(FRM_ACP);
        for (int i = 5; i < 10; ++i)
            FRM_ACP_QUICK[size_t(i)] = new TFRM_ACCEPT_QUICK(FRM_ACP);
        // The two edit windows fill the gaps in the page numbers: the delivery one at index 0 goes
        // on page 5, the courier one at index 1 on page 11.
        FRM_MOD_LIST[0] = new TFRM_ACCEPT(FRM_ACP);
        FRM_MOD_QUICK[1] = new TFRM_ACCEPT_QUICK(FRM_ACP);
        // Qt shows a child together with its parent unless the child was hidden explicitly.
        // Without this loop the windows still lying directly on the intake screen would appear
        // with it, and the tests that look for a hidden or opened slot would mean nothing.
        for (QWidget *w : FRM_ACP->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (qobject_cast<TFRM_ACCEPT *>(w) || qobject_cast<TFRM_ACCEPT_QUICK *>(w))
                w->hide();
        // The default user is a branch user of grade 3. Tests that need other rights call setUser
        // again with the window already built.
        setUser(QStringLiteral("5003"));
    }
    // The screens made on demand are closed first, while the main window is still there to do it.
    // The global pointers are cleared after the delete because they would otherwise point at
    // widgets that went with the window. The platform pointers are cleared last because the fakes
    // behind them die with the rig.
    ~Rig()
    {
        main->proc_SubFormClose(0);
        delete main;
        FRM_CHR_MAIN = nullptr;
        FRM_ACP = nullptr;
        FRM_ACP_LIST.fill(nullptr);
        FRM_ACP_QUICK.fill(nullptr);
        FRM_MOD_LIST.fill(nullptr);
        FRM_MOD_QUICK.fill(nullptr);
        kv::platform::setClock(nullptr);
        kv::platform::setProcesses(nullptr);
        kv::platform::setFonts(nullptr);
        kv::platform::setRegistry(nullptr);
    }
    // Sets the type code and the grade together so that they cannot disagree: the grade is the
    // number after the first digit, so "5003" gives "003" and then 3. It is static because it
    // touches just the globals.
    static void setUser(const QString &type)
    {
        USER_INFO.USER_TYPE_CD = type;
        USER_INFO.UserAuthGrade = type.mid(1).toInt();
    }
    // Looks the button up by its object name and gives null when the window has no such button.
    QToolButton *button(const char *name) const { return main->findChild<QToolButton *>(QLatin1String(name)); }
};

// Where a control is cut on screen: its text wider than the control, or the control (partly) outside
// what its parents show, scrolled away included. Controls without text, grids and their cells, and
// controls of hidden pages are not looked at.
QString cutReason(QWidget *w, QWidget *screen)
{
    // An empty result means "not cut". The walk starts at the parent, so it skips cells, cell
    // editors and the small buttons of a tab bar. A grid itself passes this loop and leaves
    // further down, because no branch gives it a text.
    for (QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QTabBar *>(p))
            return {};
    QString text;
    int need = 0;
    const QFontMetrics fm(w->font());
    // Width is measured line by line, since a caption with line breaks needs just the room of its
    // longest line: "ab\nabcd" counts as wide as "abcd".
    const auto widest = [&fm](const QString &t) {
        int n = 0;
        for (const QString &line : t.split(QLatin1Char('\n')))
            n = std::max(n, fm.horizontalAdvance(line));
        return n;
    };
    // The ampersand that marks a shortcut key is not drawn, so it is taken out of a copy of the
    // text before measuring. Push and tool buttons need their text and 4 px more. Check boxes and
    // radio buttons also draw an indicator, so their own size hint is used instead.
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        text = b->text().remove(QLatin1Char('&'));
        need =
            qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w) ? widest(text) + 4 : b->sizeHint().width();
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        // Wrapped and rich text has no single line width to compare with. A need of 0 switches the
        // width tests off for it, while the height and the hidden part are still looked at.
        text = l->text();
        if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
            need = 0;
        else
            need = widest(text) + 2 * l->margin() + 2 * l->frameWidth();
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // The current entry alone is measured; longer entries in the drop-down list do not count.
        text = c->currentText();
        need = widest(text) + 16;
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // A filled field can be scrolled with the cursor, so its content is not measured: the text
        // stays empty and the function returns below. A placeholder cannot be scrolled, so it has
        // to fit.
        text = e->text().isEmpty() ? e->placeholderText() : QString();
        need = text.isEmpty() ? 0 : widest(text) + 8;
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        text = g->title();
        need = widest(text) + 8;
    }
    // Controls without text leave here, as do the classes that none of the branches above handles.
    if (text.trimmed().isEmpty())
        return {};
    // The three values are put in by one arg call, so a percent sign inside a caption is not taken
    // for a place marker. The messages below keep to this as well: they append a separately filled
    // string to the name instead of calling arg on the joined text.
    const QString name = QStringLiteral("%1 \"%2\" (%3)")
                             .arg(w->objectName(), text.left(20), QLatin1String(w->metaObject()->className()));
    // From here on the control is at least as wide as its need, which the last test of this
    // function builds on.
    if (w->width() < need)
        return name + QStringLiteral(" %1 px wide for %2 px of text").arg(w->width()).arg(need);
    // Compared with the height of one line, also for text of several lines. Group boxes are left
    // out of this test.
    if (!qobject_cast<QGroupBox *>(w) && w->height() < fm.height())
        return name + QStringLiteral(" %1 px high for %2 px of text").arg(w->height()).arg(fm.height());
    // What the parents show of it, up to the screen (a scroll area's viewport shows only its part).
    QRect shown = w->rect();
    // At each step the rectangle moves into the parent's coordinates and is clipped to the parent.
    // A button 100 px wide at x 950 in a parent 1000 px wide keeps 50 px. The last step clips to
    // the screen itself.
    for (QWidget *c = w; c != screen && c->parentWidget(); c = c->parentWidget()) {
        shown.translate(c->pos());
        shown &= c->parentWidget()->rect();
    }
    QRect whole = w->rect();
    whole.moveTopLeft(w->mapTo(screen, QPoint(0, 0)));
    // Width and height are judged differently. Across, the text has to be in view, so a button 200
    // px wide that needs 80 passes with 100 showing. Down, half of the control is enough: of 30
    // px, 15 pass and 14 fail.
    if (shown.width() < std::min(whole.width(), need) || shown.height() < whole.height() / 2)
        return name + QStringLiteral(" shows %1 x %2 of %3 x %4")
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(whole.width())
                          .arg(whole.height());
    return {};
}

// The part of a control its parents show, in the coordinates of screen (scrolled away is not shown).
QRect shownPart(QWidget *w, QWidget *screen)
{
    // The same clipping as in cutReason, but the rectangle itself is returned. It is as large as
    // the control just when no parent cuts anything off, and empty when nothing of the control is
    // in view.
    QRect shown = w->rect();
    for (QWidget *c = w; c != screen && c->parentWidget(); c = c->parentWidget()) {
        shown.translate(c->pos());
        shown &= c->parentWidget()->rect();
    }
    return shown;
}

// Visibility goes first: a hidden button reads "hidden" whatever its enabled flag says, so the
// table does not pin that flag for hidden buttons.
QString rightsText(const ButtonRight &r)
{
    return r.visible ? (r.enabled ? QStringLiteral("on") : QStringLiteral("off")) : QStringLiteral("hidden");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests of the menu rules call the kv::menu functions without a window.
// The others build a Rig of their own, so the screens and globals of one test do not reach the
// next.
class TstTopMenu : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test and therefore before a Rig is built.
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Each expected text holds eleven words, one per button in the order named in the comment
    // below. A new button needs its word at the same place here and in the list that
    // rightsByUserKind joins.
    void rightsByUserKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("sameDay");
        QTest::addColumn<bool>("brDvry");
        QTest::addColumn<bool>("dvryMng");
        // intake board past product config admin calculate worker myInfo statistic workControl
        QTest::addColumn<QString>("expected");
        QTest::newRow("head office grade 1") << "7001" << 0 << false << true << "on on on on on on on on on on on";
        // Against the grade 1 row, the lower grade, here without the delivery manager flag, turns
        // admin, calculate and statistic off and hides the work control.
        QTest::newRow("head office grade 3")
            << "7003" << 0 << false << false << "on on on on on off off on on off hidden";
        QTest::newRow("branch grade 2, same-day 1")
            << "5002" << 1 << true << false << "on on on on on off on on on on on";
        // The same branch grade as the row above with all three switches turned round. Two words
        // differ: intake goes from on to off and the work control from on to hidden.
        QTest::newRow("branch grade 2, no same-day")
            << "5002" << 0 << false << true << "off on on on on off on on on on hidden";
        // Agents and stores lose calculate, worker and myInfo altogether, while statistic stays
        // visible but off.
        QTest::newRow("agent grade 3") << "1003" << 1 << false << false
                                       << "on on on on on off hidden hidden hidden off hidden";
        QTest::newRow("store grade 4") << "3004" << 1 << false << false
                                       << "off on off off off off hidden hidden hidden off hidden";
    }
    void rightsByUserKind()
    {
        QFETCH(QString, type);
        QFETCH(int, sameDay);
        QFETCH(bool, brDvry);
        QFETCH(bool, dvryMng);
        QFETCH(QString, expected);
        RightsInput in;
        in.userTypeCd = type;
        // The grade is taken from the type code in the same way as Rig::setUser does it, so a row
        // needs to give the code alone.
        in.authGrade = type.mid(1).toInt();
        in.sameDayNormalType = sameDay;
        in.branchDispatch = brDvry;
        in.dvryManager = dvryMng;
        const Rights r = menuRights(in);
        // Joined into one text, so a failure prints the whole row of buttons and not just the
        // first wrong one.
        const QStringList got{rightsText(r.intake),    rightsText(r.board),      rightsText(r.pastOrders),
                              rightsText(r.product),   rightsText(r.config),     rightsText(r.admin),
                              rightsText(r.calculate), rightsText(r.worker),     rightsText(r.myInfo),
                              rightsText(r.statistic), rightsText(r.workControl)};
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
        // Home, refresh and remote are on in each row of the table. Print follows the printer
        // switch: off while that is not set, and on for the same user once it is.
        QVERIFY(r.home.enabled && r.refresh.enabled && r.remote.enabled);
        QVERIFY(!r.print.enabled);
        in.printerInUse = true;
        QVERIFY(menuRights(in).print.enabled);
    }

    void intakeSlotTakesFirstClosedWindowAndFirstHiddenPage()
    {
        // One entry per page of the intake screen, true where the page is already shown. The
        // second argument of chooseIntakeSlot has five entries, one per window of the asked kind,
        // true where the window is open.
        QList<bool> tabs(12, false);
        tabs[0] = tabs[2] = true;
        // Windows 0 and 2 open: the next is slot 1 on page 1, captioned 접수2.
        SlotChoice c = chooseIntakeSlot(false, {true, false, true, false, false}, tabs);
        QCOMPARE(c.slot, 1);
        QCOMPARE(c.page, 1);
        QCOMPARE(c.caption, QStringLiteral("접수2"));
        // Courier: slots 5..9 on pages 6..10, captions 접수6..접수10.
        tabs[6] = true;
        // The window list counts from 0 for couriers too: entry 1 is the first closed one, which
        // is slot 5 + 1 = 6. Page 6 is taken, so page 7 is used, and the caption number is the
        // slot plus one.
        c = chooseIntakeSlot(true, {true, false, false, false, false}, tabs);
        QCOMPARE(c.slot, 6);
        QCOMPARE(c.page, 7);
        QCOMPARE(c.caption, QStringLiteral("접수7"));
        // All five open: nothing new opens.
        QCOMPARE(chooseIntakeSlot(false, QList<bool>(5, true), tabs).slot, -1);

        // The number stands for the screen an intake window was opened from: 2 for the past
        // orders, 1 for the order board, 0 for others such as the settings. The window keeps it in
        // GI_ORD, as intakeOpensSlotsInOrder shows.
        QCOMPARE(returnScreenFor(QStringLiteral("FRM_ORD_OLD")), 2);
        QCOMPARE(returnScreenFor(QStringLiteral("FRM_ORD")), 1);
        QCOMPARE(returnScreenFor(QStringLiteral("FRM_CONFIG")), 0);
        // The first argument stands for delivery and the second for courier. Having both leads to
        // a question, and having neither falls back to delivery. An answer of 2 to that question
        // means that nothing is opened.
        QCOMPARE(intakeKind(true, true), IntakeKind::Ask);
        QCOMPARE(intakeKind(false, true), IntakeKind::Courier);
        QCOMPARE(intakeKind(false, false), IntakeKind::Delivery);
        QCOMPARE(intakeKindFromAnswer(2), IntakeKind::None);
    }

    void homeAddressEncodesEveryValue()
    {
        HomeInput in;
        in.baseUrl = QStringLiteral("http://127.0.0.1/home.asp");
        in.userTypeCd = QStringLiteral("5002");
        in.id = QStringLiteral("kim&lee");
        in.name = QStringLiteral("  ");
        // Each special character here would damage a query if it were sent raw: the ampersand
        // would start a new item, the number sign would begin the fragment, and a plus may be read
        // as a space.
        in.groupName = QStringLiteral("A&B #1+서울 지점");
        in.hd = QStringLiteral("H0001");
        in.br = QStringLiteral("B000001");
        // This differs from the branch's store code on purpose, so the check of ST_CODE can tell
        // which of the two was sent.
        in.st = QStringLiteral("S000009");
        in.brStCode = QStringLiteral("S000001");
        const QString url = homePageUrl(in);
        // A raw number sign would cut off the rest of the query without an error, so the whole
        // address is searched before it is taken apart.
        QVERIFY2(!url.contains(QLatin1Char('#')) && !url.contains(QLatin1Char(' ')), qPrintable(url));
        const QUrlQuery q(QUrl(url).query());
        QCOMPARE(q.queryItemValue(QStringLiteral("GRP_NAME"), QUrl::FullyDecoded), in.groupName);
        // A blank name gives the group name; a branch user sends the branch's store code.
        QCOMPARE(q.queryItemValue(QStringLiteral("USER_NAME"), QUrl::FullyDecoded), in.groupName);
        QCOMPARE(q.queryItemValue(QStringLiteral("USER_ID"), QUrl::FullyDecoded), in.id);
        QCOMPARE(q.queryItemValue(QStringLiteral("ST_CODE")), QStringLiteral("S000001"));
        // queryItemValue gives an empty text for an item that is missing as well as for one that
        // is empty. The item count below therefore adds what this check cannot tell.
        QCOMPARE(q.queryItemValue(QStringLiteral("MULTI_TYPE")), QString());
        QCOMPARE(q.queryItems().size(), 8);
    }

    void adminAddressAndBoards()
    {
        // With no parts the address is empty, and a single part is used as it is. When the second
        // and the fourth are both given, the fourth wins.
        QCOMPARE(adminPageUrl({}, {}, {}, {}), QString());
        QCOMPARE(adminPageUrl(QStringLiteral("p2"), {}, {}, {}), QStringLiteral("p2"));
        QCOMPARE(adminPageUrl(QStringLiteral("p2"), QStringLiteral("a"), {}, QStringLiteral("c")), QStringLiteral("c"));
        // An empty message means that the user kind is not held back; head office users get the
        // reason as a text to show.
        QCOMPARE(adminBlockedMessage(QStringLiteral("7001")),
                 QStringLiteral("소속 제휴본사의 상태가 정상인 경우에만 접근가능합니다."));
        QCOMPARE(adminBlockedMessage(QStringLiteral("1001")), QString());
        // Map to order-driven keeps the map board; rider or map frees the order-driven board.
        const BoardSwitch toOrder = boardSwitch(boardForType(QStringLiteral("1")));
        QVERIFY(toOrder.freeRider && toOrder.freeMap && !toOrder.freeOrder);
        QVERIFY(boardSwitch(boardForType(QStringLiteral("2"))).freeOrder);
        QVERIFY(boardSwitch(boardForType(QStringLiteral("3"))).freeOrder);
        // The result is the object name that Rig::button could look up. The work control gives an
        // empty name, so a caller has to expect that no button belongs to a screen.
        QCOMPARE(buttonForScreen(QStringLiteral("FRM_ORD")), QStringLiteral("cxButton5"));
        QCOMPARE(buttonForScreen(QStringLiteral("FRM_WORK_CONTROL")), QString());
    }

    // Every top-menu screen is built: the only stand-ins the main window holds are the caller-ID and
    // telephony facilities this platform lacks.
    void builtScreensAreNoStandIns()
    {
        Rig rig;
        QCOMPARE(kv::standIns(),
                 (QStringList{"devices.callerIdLibrary", "devices.multiLineControl", "devices.telephonyControl"}));
    }

    void screensAreCreatedOnceAndSwitched()
    {
        Rig rig;
        // The rig builds just the home and intake screens. Goods and settings are made on the
        // first click, which is why their pointers are still null here.
        QVERIFY(!FRM_PRODUCT && !FRM_CONFIG);
        kv::test::MsgBoxAnswerer boxes; // the built goods screen tells nothing
        rig.main->btnMainTopProductClick();
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_PRODUCT"));
        QVERIFY(FRM_PRODUCT);
        QCOMPARE(rig.main->pnlMainBoard->currentWidget(), FRM_PRODUCT);
        // Kept as a plain address, to show after the next switch that the same object came back.
        QWidget *first = FRM_PRODUCT;
        rig.main->cxButton7Click();
        QCOMPARE(rig.main->pnlMainBoard->currentWidget(), FRM_CONFIG);
        QCOMPARE(FRM_CONFIG->initCount(), 1);
        rig.main->btnMainTopProductClick();
        QCOMPARE(FRM_PRODUCT, first); // kept, not made again
        // Sets the pressed state of the menu buttons from the screen now in front: goods is in
        // front, so its button is pressed and that of the settings is not.
        rig.main->proc_TopMenuButtonDownFalse(true);
        QVERIFY(rig.button("btnMainTopProduct")->isChecked());
        QVERIFY(!rig.button("cxButton7")->isChecked());
        rig.main->cxButton7Click();
        // Still 1 after the second visit: the settings are initialised when they are made, not
        // when they are shown again.
        QCOMPARE(FRM_CONFIG->initCount(), 1);

        // Without grade 4 the home button is pressed whatever screen is in front.
        Rig::setUser(QStringLiteral("5005"));
        rig.main->proc_TopMenuButtonDownFalse(true);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(rig.button("cxButton3")->isChecked());

        // Closing clears the global pointers along with the screens. The rig's destructor calls
        // this once more, so it has to work when nothing is left to close.
        rig.main->proc_SubFormClose(0);
        QVERIFY(!FRM_PRODUCT && !FRM_CONFIG);
    }

    // Each work screen, with the main window's frame (menu, side panels, status bar) around the board, fits a
    // 1600 x 1000 screen: what a screen cannot show scrolls inside it instead of enlarging the main window.
    void workScreensFitTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        // The row name doubles as the key that keptScreen uses to make the screen. The permanent
        // screens below are not made that way, which their row names tell.
        for (const char *kept :
             {"FRM_CONFIG", "FRM_PEOPLE_NEW", "FRM_CALCULATE", "FRM_PRODUCT", "FRM_STOREINFO", "FRM_STATISTICS"})
            QTest::newRow(kept) << QString::fromLatin1(kept);
        QTest::newRow("FRM_CHR_MAIN (permanent)") << QStringLiteral("FRM_CHR_MAIN");
        QTest::newRow("FRM_ACP (permanent)") << QStringLiteral("FRM_ACP");
        QTest::newRow("FRM_ORD (permanent)") << QStringLiteral("FRM_ORD");
        QTest::newRow("FRM_ORD_OLD (permanent)") << QStringLiteral("FRM_ORD_OLD");
    }
    void workScreensFitTheScreen()
    {
        QFETCH(QString, screen);
        // The boards are the main window's pages: deleted with it.
        const auto boardsGone = qScopeGuard([] {
            FRM_ORD = nullptr;
            FRM_ORD_OLD = nullptr;
        });
        // The rig is declared after the guard above, and locals are destroyed in reverse order.
        // The window therefore goes first, with its boards, and the two pointers are cleared
        // afterwards, also when a check returns early.
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        // Home and intake exist since the rig was built, the two boards are made here and handed
        // to the window, and the remaining names go through keptScreen.
        QWidget *w = nullptr;
        if (screen == QLatin1String("FRM_CHR_MAIN"))
            w = FRM_CHR_MAIN;
        else if (screen == QLatin1String("FRM_ACP"))
            w = FRM_ACP;
        else if (screen == QLatin1String("FRM_ORD"))
            rig.main->addWorkScreen(w = FRM_ORD = new TFRM_ORD);
        else if (screen == QLatin1String("FRM_ORD_OLD"))
            rig.main->addWorkScreen(w = FRM_ORD_OLD = new TFRM_ORD_OLD);
        else
            w = rig.main->keptScreen(screen);
        QVERIFY(w);
        rig.main->showWorkScreen(w);
        QCOMPARE(rig.main->pnlMainBoard->currentWidget(), w); // the screen itself, not a wrapper
        // A layout has to respect both the hint and a minimum set by hand, so the larger of the
        // two is taken separately for width and height.
        const auto wants = [](const QWidget *x) { return x->minimumSizeHint().expandedTo(x->minimumSize()); };
        // The frame is what the window needs beyond its board. As an example, a window asking for
        // 1500 x 900 around a board asking for 1200 x 800 has a frame of 300 x 100. A screen
        // asking for 1250 x 850 then totals 1550 x 950 and passes.
        const QSize frame = wants(rig.main) - wants(rig.main->pnlMainBoard);
        const QSize total = frame + wants(w);
        QVERIFY2(total.width() <= 1600 && total.height() <= 1000,
                 qPrintable(QStringLiteral("frame %1 x %2 + screen %3 x %4")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(wants(w).width())
                                .arg(wants(w).height())));
    }

    // At 1600 x 1000 no control of a work screen is cut: each shows its whole text, and none lies outside
    // what the screen shows (nor behind a scroll bar).
    void workScreenControlsAreWhole_data()
    {
        // The same screens as in the size test, and then the intake screen with a page open. The
        // three added values are cases handled in the test body, not names that keptScreen knows.
        workScreensFitTheScreen_data();
        QTest::newRow("FRM_ACP with a delivery page") << QStringLiteral("FRM_ACP delivery");
        QTest::newRow("FRM_ACP with a courier page") << QStringLiteral("FRM_ACP courier");
        QTest::newRow("FRM_ACP with a courier edit page") << QStringLiteral("FRM_ACP courier edit");
    }
    void workScreenControlsAreWhole()
    {
        QFETCH(QString, screen);
        const auto boardsGone = qScopeGuard([] {
            FRM_ORD = nullptr;
            FRM_ORD_OLD = nullptr;
        });
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        QWidget *w = nullptr;
        if (screen == QLatin1String("FRM_CHR_MAIN")) {
            w = FRM_CHR_MAIN;
        } else if (screen == QLatin1String("FRM_ACP")) {
            w = FRM_ACP;
        } else if (screen == QLatin1String("FRM_ACP delivery")) {
            // With a delivery store alone the intake button asks nothing and opens the first
            // delivery page.
            gb_HasDeliveryStore = true;
            rig.main->cxButton1Click();
            w = FRM_ACP;
        } else if (screen == QLatin1String("FRM_ACP courier")) {
            // With both kinds of store the button asks. The answer has to be queued before the
            // click, because the box is answered while the click is still running; 7 chooses the
            // courier.
            gb_HasDeliveryStore = true;
            gb_HasCourierStore = true;
            boxes.answer(7);
            rig.main->cxButton1Click();
            w = FRM_ACP;
        } else if (screen == QLatin1String("FRM_ACP courier edit")) {
            // The courier window on its edit page, as an order's load leaves it: the status bar and a group.
            TFRM_ACCEPT_QUICK *edit = FRM_MOD_QUICK[1];
            FRM_ACP->placeOnPage(11, edit);
            FRM_ACP->cxPageControl1->setTabVisible(11, true);
            FRM_ACP->cxPageControl1->setCurrentIndex(11);
            // The rig hid this window explicitly, so bringing its page to the front is not enough
            // to show it.
            edit->setVisible(true);
            edit->CGB_ACC->setVisible(false);
            // The actions of the edit state stand in this group in place of CGB_ACC. Its inner
            // group boxes are gone through one by one further down.
            edit->CGB_MOD->setVisible(true);
            w = FRM_ACP;
        } else if (screen == QLatin1String("FRM_ORD")) {
            rig.main->addWorkScreen(w = FRM_ORD = new TFRM_ORD);
        } else if (screen == QLatin1String("FRM_ORD_OLD")) {
            rig.main->addWorkScreen(w = FRM_ORD_OLD = new TFRM_ORD_OLD);
        } else {
            w = rig.main->keptScreen(screen);
        }
        QVERIFY(w);
        rig.main->showWorkScreen(w);
        // The screen gets the board's place in a main window laid out at 1600 x 1000 (beside its menu, side
        // panels and status bar); it is shown by itself, so that the main window starts nothing.
        rig.main->resize(1600, 1000);
        // The main window is not shown here, so Qt would put the layout off. Forcing it now makes
        // the board's size below the one that belongs to the new window size.
        rig.main->layout()->invalidate();
        rig.main->layout()->activate();
        const QSize place = rig.main->pnlMainBoard->size();
        // The board is remembered because the screen is about to lose its parent and with it its
        // owner. The guard is declared after the rig, so it runs earlier and gives the screen back
        // in time to be deleted with the window, even when a check fails in between.
        QWidget *board = w->parentWidget();
        const auto back = qScopeGuard([w, board] { w->setParent(board); });
        w->setParent(nullptr);
        w->resize(place);
        // Taking the parent away turns the screen into a hidden window of its own, so it has to be
        // shown again. Visibility and final sizes can be relied on once it is exposed.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        QStringList cut;
        // Nor does a part of the screen hide the right of its controls behind a sideways scroll.
        const auto sideways = [w, &cut](const QString &prefix) {
            // Compares the content with the viewport, so content 900 px wide in a viewport of 850
            // is reported even if the part out of sight holds no text.
            for (QScrollArea *area : w->findChildren<QScrollArea *>())
                if (area->isVisible() && area->widget() && area->widget()->width() > area->viewport()->width())
                    cut << prefix + QStringLiteral("%1 shows %2 of its %3 px wide controls")
                                        .arg(area->objectName())
                                        .arg(area->viewport()->width())
                                        .arg(area->widget()->width());
        };
        // Pending layout work is finished before anything is measured. Then come the width the
        // screen asks for, each visible control, and the sideways scrolling. Controls that are
        // windows of their own are left out, since they do not lie on the screen.
        const auto collect = [w, place, &cut, &sideways](const QString &prefix) {
            QCoreApplication::processEvents();
            if (w->minimumSizeHint().width() > place.width())
                cut << prefix + QStringLiteral("the screen asks for %1 px of the board's %2")
                                    .arg(w->minimumSizeHint().width())
                                    .arg(place.width());
            for (QWidget *c : w->findChildren<QWidget *>())
                if (c->isVisible() && !c->isWindow())
                    if (const QString why = cutReason(c, w); !why.isEmpty())
                        cut << prefix + why;
            sideways(prefix);
        };
        if (screen == QLatin1String("FRM_ACP courier edit")) {
            // Each status shows its own group of actions beside the status strip.
            const QList<QGroupBox *> groups = FRM_MOD_QUICK[1]->CGB_MOD->findChildren<QGroupBox *>();
            // Without this check a missing set of groups would let the loop below run zero times
            // and the test pass without having looked at anything.
            QVERIFY(groups.size() >= 7);
            for (QGroupBox *shown : groups) {
                // Just one group is visible at a time, as the groups share the place beside the
                // status strip; together they would squeeze each other and give false reports.
                for (QGroupBox *g : groups)
                    g->setVisible(g == shown);
                collect(shown->objectName() + QStringLiteral(": "));
            }
        } else {
            collect(QString());
            // Every page of the screen's tabs, the nested ones in front of their page.
            std::function<void(QWidget *, const QString &)> walk = [&](QWidget *in, const QString &path) {
                // findChildren also goes down into nested tab widgets. One that is not visible
                // when its turn comes is passed over, because its controls have no valid place on
                // the screen.
                for (QTabWidget *tabs : in->findChildren<QTabWidget *>()) {
                    if (!tabs->isVisible() || tabs->parentWidget() == nullptr)
                        continue;
                    // The front page was already measured by collect, so the loop leaves it out.
                    // It is put back afterwards, so that tab widgets lying on it are visible again
                    // when their turn comes.
                    const int front = tabs->currentIndex();
                    for (int i = 0; i < tabs->count(); ++i) {
                        // Pages whose tab is hidden or disabled are left out, as the user cannot
                        // reach them by a click.
                        if (i == front || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                            continue;
                        // The page has to come to the front first, since isVisible is false for
                        // controls on a page behind. The events processed below let its layout
                        // settle before the measuring.
                        tabs->setCurrentIndex(i);
                        const QString here = path + tabs->tabText(i).trimmed() + QStringLiteral(": ");
                        QCoreApplication::processEvents();
                        for (QWidget *c : tabs->widget(i)->findChildren<QWidget *>())
                            if (c->isVisible() && !c->isWindow())
                                if (const QString why = cutReason(c, w); !why.isEmpty())
                                    cut << here + why;
                        sideways(here);
                    }
                    tabs->setCurrentIndex(front);
                }
            };
            walk(w, QString());
        }
        // The findings are collected and reported together, so one run lists all of them with the
        // size they were measured at.
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QStringLiteral("%1 cut at %2 x %3:\n").arg(cut.size()).arg(w->width()).arg(w->height()) +
                            cut.join(QLatin1Char('\n'))));
    }

    // At the size the console opens with, an intake page and a modify page show 특이사항 and, on their
    // history tab, every status indicator and every button of each status group ("취소" among them) whole,
    // with no scrolling.
    void pagesFitTheOpeningSize_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("intake page") << false;
        QTest::newRow("modify page") << true;
    }
    void pagesFitTheOpeningSize()
    {
        QFETCH(bool, modify);
        Rig rig;
        kv::test::MsgBoxAnswerer boxes;
        gb_HasDeliveryStore = true;
        // The size is read before the window is shown and compared again once the page is open: a
        // page that needs more room would enlarge the window, and the checks below would then pass
        // at the wrong size.
        const QSize opening = rig.main->size();
        QVERIFY(opening.width() <= 1280 && opening.height() <= 820);
        rig.main->Tag = 1; // shown again, not for a start: no login
        rig.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.main));
        TFRM_ACCEPT *page = nullptr;
        if (modify) {
            // The edit page is put in place by hand, so no order has to be loaded. The other case
            // goes through the intake button, which takes slot 0 because no window is open yet.
            page = FRM_MOD_LIST[0];
            FRM_ACP->placeOnPage(5, page);
            FRM_ACP->cxPageControl1->setTabVisible(5, true);
            FRM_ACP->cxPageControl1->setCurrentIndex(5);
            page->setVisible(true);
            rig.main->showWorkScreen(FRM_ACP);
        } else {
            rig.main->cxButton1Click();
            page = FRM_ACP_LIST[0];
        }
        QVERIFY(page && page->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(rig.main->size(), opening);
        const QString where = QStringLiteral(" on a page %1 x %2").arg(page->width()).arg(page->height());
        // Stricter than cutReason: here each pixel of the control has to be in view, not just its
        // text and half of its height.
        const auto whole = [page](QWidget *w) { return shownPart(w, page).size() == w->size(); };
        // The left column shows whole: no scroll bar hides a part of it.
        auto *left = page->findChild<QScrollArea *>(QStringLiteral("pnlLeftColumnScroll"));
        QVERIFY(left);
        // A scroll bar with a maximum of 0 has nothing to scroll, which means that the content
        // fits the viewport in that direction.
        QVERIFY2(left->verticalScrollBar()->maximum() == 0 && left->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("the left column wants %1 x %2 in %3 x %4")
                                .arg(left->widget()->minimumSizeHint().width())
                                .arg(left->widget()->minimumSizeHint().height())
                                .arg(left->viewport()->width())
                                .arg(left->viewport()->height()) +
                            where));
        QLineEdit *remarks = page->findChild<QLineEdit *>(QStringLiteral("CM_ETC"));
        QVERIFY(remarks);
        QVERIFY2(remarks->isVisible() && whole(remarks), qPrintable(QStringLiteral("특이사항 shows %1 x %2 of %3 x %4")
                                                                        .arg(shownPart(remarks, page).width())
                                                                        .arg(shownPart(remarks, page).height())
                                                                        .arg(remarks->width())
                                                                        .arg(remarks->height()) +
                                                                    where));

        // The history tab is looked up by its caption, so the test does not depend on the position
        // of the tab.
        for (int t = 0; t < page->cxPageControl1->count(); ++t)
            if (page->cxPageControl1->tabText(t) == QStringLiteral("상세이력"))
                page->cxPageControl1->setCurrentIndex(t);
        const QStringList groups{"CGB_ST1001", "CGB_ST1002", "CGB_ST2001", "CGB_ST3001",
                                 "CGB_ST3003", "CGB_ST4001", "CGB_ST5001"};
        for (const QString &name : groups) {
            // Shows one status group and hides the other six, the state a page has for an order
            // with that status.
            for (const QString &other : groups)
                page->findChild<QGroupBox *>(other)->setVisible(other == name);
            QCoreApplication::processEvents();
            QGroupBox *box = page->findChild<QGroupBox *>(name);
            QVERIFY(box->isVisible());
            QStringList cut;
            int cancels = 0;
            // The search starts at the group's parent, so the status indicators beside the group
            // are measured together with the group's own buttons.
            for (QPushButton *b : box->parentWidget()->findChildren<QPushButton *>()) {
                if (!b->isVisible())
                    continue;
                cancels += b->text() == QStringLiteral("취소") ? 1 : 0;
                // Two separate conditions: a button can lie fully in view and still be too narrow
                // for its caption.
                if (!whole(b) || b->width() < b->fontMetrics().horizontalAdvance(b->text()))
                    cut << QStringLiteral("%1 %2 (%3 of %4 px)")
                               .arg(b->objectName(), b->text())
                               .arg(shownPart(b, page).width())
                               .arg(b->width());
            }
            QVERIFY2(cut.isEmpty(),
                     qPrintable(name + QStringLiteral(": cut ") + cut.join(QStringLiteral(", ")) + where));
            // The indicator "취소" always, and the group's own "취소" where it has one.
            QVERIFY2(cancels >= 1, qPrintable(name));
        }
        // hide() sends no close event, unlike close(), so the question about unsaved work plays no
        // part here.
        rig.main->hide();
    }

    void intakeOpensSlotsInOrder()
    {
        Rig rig;
        gb_HasDeliveryStore = true;
        // Pretends that the past orders are in front. The first page therefore gets 2 in GI_ORD.
        // The click itself moves gs_CurForm to the intake screen, so the second page gets 0.
        gs_CurForm = QStringLiteral("FRM_ORD_OLD");
        rig.main->cxButton1Click();
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));
        // isHidden is asked and not isVisible: the main window is not shown in this test, so
        // isVisible would be false for an opened page too.
        QVERIFY(!FRM_ACP_LIST[0]->isHidden());
        QCOMPARE(FRM_ACP_LIST[0]->GI_ORD, 2);
        QCOMPARE(FRM_ACP_LIST[0]->GI_ACP_NUM, 0);
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(0), QStringLiteral("접수1"));
        QVERIFY(FRM_ACP->cxPageControl1->isTabVisible(0));
        QVERIFY(rig.button("cxButton1")->isEnabled());
        QVERIFY(rig.button("cxButton1")->isChecked());

        rig.main->cxButton1Click();
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(1), QStringLiteral("접수2"));
        QCOMPARE(FRM_ACP_LIST[1]->GI_ORD, 0); // opened from the intake host itself

        // Both kinds: the answer chooses; neither answer opens nothing and enables the button again.
        gb_HasCourierStore = true;
        {
            // The answerer lives for this one click, so its answer cannot reach a later question.
            // The 2 counts as neither kind, and the first courier window stays closed.
            kv::test::MsgBoxAnswerer boxes;
            boxes.answer(2);
            rig.main->cxButton1Click();
        }
        QVERIFY(FRM_ACP_QUICK[5]->isHidden());
        QVERIFY(rig.button("cxButton1")->isEnabled());
        {
            kv::test::MsgBoxAnswerer boxes;
            // The 7 chooses the courier. Two delivery pages are open by now, but the kinds are
            // counted separately: the first courier slot is 5, on page 6, with the caption number
            // 6.
            boxes.answer(7);
            rig.main->cxButton1Click();
        }
        QVERIFY(!FRM_ACP_QUICK[5]->isHidden());
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(6), QStringLiteral("접수6"));
    }

    void modifyPutsTheOrderOnItsPage()
    {
        Rig rig;
        // The caption is made from this list: the code S000002 is looked up and its text "가게 2" is
        // joined with the fourth argument "7", which gives the tab text checked below.
        FRM_ACP->CCB_O2->addItem(QStringLiteral("가게 1"), QStringLiteral("S000001"));
        FRM_ACP->CCB_O2->addItem(QStringLiteral("가게 2"), QStringLiteral("S000002"));
        rig.main->proc_Ord_Modify(QStringLiteral("O123"), QStringLiteral("S000002"), QStringLiteral("x"),
                                  QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("G1"));
        TFRM_ACCEPT *w = FRM_MOD_LIST[0];
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(5), QStringLiteral("수정[가게 2-7]"));
        // The third argument was "x", which is no number, and GI_ORD becomes 1. The courier call
        // below passes "2", and there the value arrives as 2.
        QCOMPARE(w->GI_ORD, 1); // not a number
        QCOMPARE(w->GI_GUBUN, 1);
        QCOMPARE(w->CTE_ORD_NO->text(), QStringLiteral("O123"));
        QCOMPARE(w->edtShareGroup->text(), QStringLiteral("G1"));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 5);
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP"));

        rig.main->proc_Ord_Modify_Quick(QStringLiteral("Q9"), QStringLiteral("S000001"), QStringLiteral("2"),
                                        QStringLiteral("3"));
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(11), QStringLiteral("수정[가게 1-3]"));
        QCOMPARE(FRM_MOD_QUICK[1]->GI_ORD, 2);

        // Without grade 3 the delivery modify does nothing.
        Rig::setUser(QStringLiteral("5004"));
        // The page is still shown from the first call. Hiding it beforehand makes the last check
        // tell whether the refused call opened it again.
        FRM_ACP->cxPageControl1->setTabVisible(5, false);
        rig.main->proc_Ord_Modify(QStringLiteral("O1"), {}, {}, {}, {}, {});
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(5));
    }

    // Another order opened for modify (a board double-click, a message link) over the modify page while
    // it holds typed work asks first: "아니오" keeps the page with its order and typed work, "예" opens the
    // other order. The same for the courier modify window.
    void reopeningAModifyPageAsksFirst_data()
    {
        QTest::addColumn<bool>("courier");
        QTest::newRow("delivery modify page") << false;
        QTest::newRow("courier modify window") << true;
    }
    void reopeningAModifyPageAsksFirst()
    {
        QFETCH(bool, courier);
        Rig rig;
        // One call for both kinds of order with the same values, so the checks below hold for
        // either row. The two window methods differ in the last two arguments, which stay empty
        // here.
        const auto open = [&](const QString &ordNo) {
            if (courier)
                rig.main->proc_Ord_Modify_Quick(ordNo, QStringLiteral("1001"), QStringLiteral("1"),
                                                QStringLiteral("3"));
            else
                rig.main->proc_Ord_Modify(ordNo, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("3"),
                                          QString(), QString());
        };
        // The field pointers are taken before the first opening and stay good throughout, because
        // the rig's one edit window per kind is used again for each order.
        QLineEdit *ordNo = courier ? FRM_MOD_QUICK[1]->CTE_ORD_NO : FRM_MOD_LIST[0]->CTE_ORD_NO;
        QLineEdit *remarks =
            courier ? FRM_MOD_QUICK[1]->CM_ETC : FRM_MOD_LIST[0]->findChild<QLineEdit *>(QStringLiteral("CM_ETC"));
        open(QStringLiteral("P2601010001"));
        QCOMPARE(ordNo->text(), QStringLiteral("P2601010001"));
        {
            kv::test::MsgBoxAnswerer boxes; // untouched: no question
            open(QStringLiteral("P2601010001"));
            QCOMPARE(boxes.shownCount(), 0);
        }
        // setText does not count as typing for Qt and sends no textEdited signal. The question
        // that follows shows that the page notices a changed content all the same.
        remarks->setText(QStringLiteral("벨 누르지 마세요"));
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.no();
            open(QStringLiteral("P2601010002"));
            // Compares the whole list, so a second question, or another box beside it, would fail
            // as well.
            QCOMPARE(boxes.texts(), QStringList{kv::kDiscardChangesQuestion});
        }
        QCOMPARE(ordNo->text(), QStringLiteral("P2601010001"));
        QCOMPARE(remarks->text(), QStringLiteral("벨 누르지 마세요"));
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), courier ? 11 : 5);
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.yes();
            open(QStringLiteral("P2601010002"));
            QCOMPARE(boxes.shownCount(), 1);
        }
        // The same field now holds the other number: after "예" the order is replaced on the page
        // in use.
        QCOMPARE(ordNo->text(), QStringLiteral("P2601010002"));
    }

    // The modify page's tab names the order's status and number, from the status codes.
    void modifyCaptionNamesTheStatus()
    {
        Rig rig;
        // The list on the screen is emptied so that the name in the caption cannot come from its
        // items. It has to be found in the code table filled on the next line.
        FRM_ACP->CCB_O2->clear();
        kv::codePickers().CCB_O2 = kv::builtInOrderStatusItems();
        const QString requested = kv::codeItemText(kv::codePickers().CCB_O2, QStringLiteral("2001"));
        // If the code had no text, the last check would compare with a caption without a status
        // name and prove nothing.
        QVERIFY(!requested.isEmpty());
        rig.main->proc_Ord_Modify(QStringLiteral("O123"), QStringLiteral("2001"), QStringLiteral("1"),
                                  QStringLiteral("7"), QString(), QString());
        QCOMPARE(FRM_ACP->cxPageControl1->tabText(5), QStringLiteral("수정[") + requested + QStringLiteral("-7]"));
    }

    // An order whose detail the server refuses is not opened: the server's message is shown, no edit page
    // stands for the order and the screen stays where it was. The same for a courier order.
    void refusedDetailOpensNothing()
    {
        Rig rig;
        // Stands in for the server calls and records the boxes shown. It is declared before the
        // guard that uninstalls it, so the guard runs first and the global pointer does not
        // outlive the object.
        intaketest::ScriptedCalls calls;
        calls.pageTexts = {QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"주문 정보가 없습니다.\"}")};
        kv::intake::setIntakeCalls(&calls);
        const auto restore = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        // Puts the home screen in front, which gives the checks below a known screen to which
        // nothing may have changed.
        rig.main->proc_Load_Main(0);
        rig.main->proc_Ord_Modify(QStringLiteral("P2601010001"), QStringLiteral("4001"), QStringLiteral("2"),
                                  QStringLiteral("1"), QString(), QString());
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(5));
        QVERIFY(FRM_MOD_LIST[0]->isHidden());
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(!calls.boxes.isEmpty());
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:주문 정보가 없습니다."));

        // Emptied so that the message of the delivery order cannot satisfy the check for the
        // courier order.
        calls.boxes.clear();
        rig.main->proc_Ord_Modify_Quick(QStringLiteral("P2601010005"), QStringLiteral("4001"), QStringLiteral("2"),
                                        QStringLiteral("5"));
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(11));
        QVERIFY(FRM_MOD_QUICK[1]->isHidden());
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(!calls.boxes.isEmpty());
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:주문 정보가 없습니다."));
    }

    // Typed work is not dropped without a question: "닫기" of an intake page and closing the console ask
    // (the question of unsaved changes); "아니오" keeps everything open. A page without typed work
    // closes at once.
    void closingAsksBeforeDroppingTypedWork()
    {
        Rig rig;
        rig.main->Tag = 1; // shown again, not for a start: no login
        rig.main->show();
        // This test sets no store flag. As intakeKind(false, false) gives delivery, the click
        // opens slot 0 without a question.
        rig.main->cxButton1Click();
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        QVERIFY(page->isVisible());
        QVERIFY(!page->hasUnsavedWork());
        QVERIFY(!rig.main->func_HasUnsavedIntakeWork());
        // Real key presses, so the page learns of the change in the way it does with a user.
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), QStringLiteral("01012345678"));
        QVERIFY(page->hasUnsavedWork());
        {
            kv::test::MsgBoxAnswerer boxes;
            // Two answers for two questions: the first for the page's close button, the second for
            // closing the main window. The list of texts below expects the same question twice.
            boxes.no().no();
            page->CBT_CLOSE->click();
            QVERIFY(page->isVisible());
            // close() returns false when the window refuses the close event, which is how "아니오"
            // keeps the console open.
            QVERIFY(!rig.main->close());
            QVERIFY(rig.main->isVisible());
            QCOMPARE(boxes.texts(), QStringList(2, kv::kDiscardChangesQuestion));
        }
        {
            kv::test::MsgBoxAnswerer boxes;
            boxes.yes();
            page->CBT_CLOSE->click();
            // Both have to go: the window is hidden and its tab disappears, so chooseIntakeSlot
            // can give the slot out again.
            QVERIFY(page->isHidden());
            QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(0));
        }
        // A page opened and left untouched closes without a question.
        rig.main->cxButton1Click();
        // Slot 0 was freed above, so the same window is used once more. That it closes without a
        // question also shows that the number typed earlier no longer counts as unsaved work.
        QVERIFY(FRM_ACP_LIST[0]->isVisible());
        {
            kv::test::MsgBoxAnswerer boxes;
            FRM_ACP_LIST[0]->CBT_CLOSE->click();
            QCOMPARE(boxes.shownCount(), 0);
        }
        QVERIFY(FRM_ACP_LIST[0]->isHidden());
        rig.main->hide();
    }

    void homeButtonLoadsTheEncodedAddress()
    {
        Rig rig;
        gs_UrlMainHome = QStringLiteral("http://127.0.0.1/main.asp");
        USER_INFO.GRP_NAME = QStringLiteral("R&D 지점");
        QString loaded;
        // The hook catches the address in place of a page load. It holds a reference to a local
        // variable, so it is taken off again right after the click, before a failing check could
        // leave the function.
        kv::desk::loadHomePageHook = [&](const QString &u) { loaded = u; };
        rig.main->cxButton3Click();
        kv::desk::loadHomePageHook = nullptr;
        // The ampersand becomes %26 and the space %20, not a plus. The two Korean syllables become
        // three UTF-8 bytes each. The check reads the end of the address, so GRP_NAME has to stay
        // the last item.
        QVERIFY(loaded.endsWith(QStringLiteral("&GRP_NAME=R%26D%20%EC%A7%80%EC%A0%90")));
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(rig.button("cxButton3")->isChecked());
    }
};

// Supplies main with the application object the widgets need. The class with Q_OBJECT is declared
// in a .cpp file, so the generated meta-object code has to be included after it.
QTEST_MAIN(TstTopMenu)
#include "tst_topmenu.moc"
