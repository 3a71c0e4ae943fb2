// The order board's branch, order-path and POS-type pickers driven by clicks in their open lists
// offscreen: the click rules as a table, the selection they publish on closing, the settings file they
// write and the start-up's restore of it, the dispatch boards' selection, and the poll's open-picker flag
// cleared whatever happens in a close-up.

#include "foundation/records/globals.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/pickerrules.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/sameday/samedayboard.h"
#include "session/lists/loader.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

using namespace kv::test;

namespace {

QList<bool> bits(const char *s)
{
    QList<bool> out;
    for (; *s; ++s)
        out << (*s == '1');
    return out;
}

QString text(const QList<bool> &b)
{
    QString out;
    for (bool v : b)
        out += v ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

QString checkText(const kv::CheckComboBox *c)
{
    QString out;
    for (int i = 0; i < c->itemCount(); ++i)
        out += c->isItemChecked(i) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// A click on an item of the open list, as the user makes it.
void click(kv::CheckComboBox *c, int row)
{
    if (!c->isPoppedUp())
        c->showPopup();
    QAbstractItemView *v = c->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
}

} // namespace

class TestBoardPickers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;
    std::unique_ptr<TFRM_ORD> m_board;

    // A head office with "전체" and branches B1..B3, every item checked, as the loader fills them.
    static void fillBranches(TFRM_ORD &b)
    {
        const QStringList names{QStringLiteral("전체"), QStringLiteral("강남"), QStringLiteral("서초"),
                                QStringLiteral("송파")};
        for (kv::CheckComboBox *c : {kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrName"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrCode"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbDvryTypeCD"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrstCode")}) {
            c->setTag(1);
            c->clearItems();
        }
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i);
            kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrName")->addCheckItem(names[i], {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrCode")
                ->addCheckItem(i ? QStringLiteral("B") + n : QStringLiteral("0"), {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(&b, "cccbDvryTypeCD")
                ->addCheckItem(i ? QStringLiteral("D") + n : QStringLiteral("0"), {}, 0, true);
            kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrstCode")
                ->addCheckItem(QStringLiteral("M") + n, QStringLiteral("S") + n, 0, true);
        }
    }
    static void startBoard(TFRM_ORD &b)
    {
        fillBranches(b);
        gi_SelBrCount = 3;
        for (kv::CheckComboBox *c : {kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrName"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrCode"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbDvryTypeCD"),
                                     kv::test::namedControl<kv::CheckComboBox>(&b, "cccbBrstCode")})
            c->setTag(0);
        b.filters()->applyBranchSelection();
    }
    static void fillCodes(kv::CheckComboBox *c, const QList<int> &tags)
    {
        c->setTag(1);
        c->clearItems();
        c->addCheckItem(QStringLiteral("전체"), {}, 0, true);
        for (int t : tags)
            c->addCheckItem(QString::number(t), {}, t, true);
        c->setTag(0);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        USER_INFO.HD = QStringLiteral("H1");
        m_folder = std::make_unique<TempProgramFolder>();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
        m_board = std::make_unique<TFRM_ORD>();
        startBoard(*m_board);
    }
    void cleanup()
    {
        m_board.reset();
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    void branchRules_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("count");
        // The states are those after the user's toggle, as the change handler sees them.
        QTest::newRow("unchecking a branch unchecks all") << "1011" << 1 << 1 << "0011" << 2;
        QTest::newRow("the last branch checked checks all") << "0111" << 1 << 1 << "1111" << 3;
        QTest::newRow("all unchecked unchecks every branch, keeps the first") << "0111" << 0 << 1 << "0100" << 1;
        QTest::newRow("all checked checks every branch") << "1000" << 0 << 1 << "1111" << 3;
        QTest::newRow("the last checked branch stays") << "0000" << 2 << 1 << "0010" << 1;
        QTest::newRow("single item stays checked") << "0" << 0 << 0 << "1" << 1;
        // Without "전체" item 0 is a branch: a click elsewhere leaves it alone.
        QTest::newRow("no all item: others leave item 0") << "110" << 2 << 0 << "110" << 2;
        QTest::newRow("no all item: item 0 toggles alone") << "011" << 0 << 0 << "011" << 2;
    }
    void branchRules()
    {
        QFETCH(QString, before);
        QFETCH(int, clicked);
        QFETCH(int, first);
        QFETCH(QString, after);
        QFETCH(int, count);
        QList<bool> s = bits(before.toLatin1().constData());
        QCOMPARE(kv::orders::branchPickerClicked(s, clicked, first), count);
        QCOMPARE(text(s), after);
    }

    void codeRules()
    {
        // Unchecking the last path and POS type re-checks the first of the picker clicked last.
        QList<bool> path = bits("00"), pos = bits("000");
        kv::orders::pathPickerClicked(path, pos, 1, 0);
        QCOMPARE(text(path), QStringLiteral("01"));
        path = bits("00");
        kv::orders::posPickerClicked(pos, path, 2, 0);
        QCOMPARE(text(pos), QStringLiteral("010"));
        // "전체" of the POS types checks them all; checking them one by one does not check "전체".
        pos = bits("100");
        kv::orders::posPickerClicked(pos, path, 0, 0);
        QCOMPARE(text(pos), QStringLiteral("111"));
        pos = bits("011");
        kv::orders::posPickerClicked(pos, path, 2, 0);
        QCOMPARE(text(pos), QStringLiteral("011"));
    }

    // Clicks in the open branch list, the close-up's lists, buttons and saved section; the saved section
    // brings the same branches back on the next start.
    void branchClicksSavedAndRestored()
    {
        kv::CheckComboBox *p = kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName");
        click(p, 2);
        QCOMPARE(checkText(p), QStringLiteral("0101"));
        QVERIFY(m_board->FCB_SELECT_MNGBR);
        click(p, 3);
        QCOMPARE(checkText(p), QStringLiteral("0100"));
        click(p, 1); // the last branch: checked again at once
        QCOMPARE(checkText(p), QStringLiteral("0100"));
        QCOMPARE(gi_SelBrCount, 1);
        p->hidePopup();
        QVERIFY(!m_board->FCB_SELECT_MNGBR);
        QCOMPARE(gsl_SelBrCode, QStringList{QStringLiteral("B1")});
        QCOMPARE(gsl_SelDvryTypeCd, QStringList{QStringLiteral("D1")});
        QCOMPARE(gsl_SelBrStCode, QStringList{QStringLiteral("M1")});
        QCOMPARE(gsl_SelStCode, QStringList{QStringLiteral("S1")});
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isEnabled());
        const QString section = kv::settings::checkedBranchesSection(QStringLiteral("H1"), QString());
        QCOMPARE(m_ini->ReadSection(section), QStringList{QStringLiteral("B1")});

        click(p, 3);
        p->hidePopup();
        QCOMPARE(gsl_SelBrCode, (QStringList{QStringLiteral("B1"), QStringLiteral("B3")}));
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isEnabled());

        // The next start: the saved codes, a fresh picker with every item checked, the loader's restore.
        m_board.reset();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
        gsl_SelBrCode = kv::settings::readCheckedBranches(*m_ini, QStringLiteral("H1"), QString());
        TFRM_ORD board;
        fillBranches(board);
        QStringList codes;
        for (int i = 0; i < kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrCode")->itemCount(); ++i)
            codes << kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrCode")->itemDescription(i);
        const QList<int> off = kv::branchItemsToUncheck(gsl_SelBrCode, codes, 1);
        for (int i : off)
            kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrName")->setItemChecked(i, false);
        if (!off.isEmpty())
            kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrName")->setItemChecked(0, false);
        kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrName")->setTag(0);
        board.filters()->applyBranchSelection();
        QCOMPARE(checkText(kv::test::namedControl<kv::CheckComboBox>(&board, "cccbBrName")), QStringLiteral("0101"));
        QCOMPARE(gsl_SelBrCode, (QStringList{QStringLiteral("B1"), QStringLiteral("B3")}));
        QCOMPARE(gi_SelBrCount, 2);
    }

    // A dispatch board's picker changes the checks without a click here: the count follows the checks.
    void dispatchBoardSelectionRecounts()
    {
        QCOMPARE(gi_SelBrCount, 3);
        m_board->filters()->applyBranchChecks({false, false, true, false});
        QCOMPARE(gi_SelBrCount, 1);
        QCOMPARE(gsl_SelBrCode, QStringList{QStringLiteral("B2")});
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isEnabled());
        QVERIFY(!m_board->FCB_SELECT_MNGBR);
    }

    // Another selection of branches, by a click in the open list or by a dispatch board: both completed
    // lists, the delivery orders' and the same-day parcels', are loaded again when their tabs show.
    void branchChangeLoadsTheCompletedListsAgain_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click in the open list") << true;
        QTest::newRow("dispatch board") << false;
    }
    void branchChangeLoadsTheCompletedListsAgain()
    {
        QFETCH(bool, byClick);
        kv::orders::SameDayLoads &sameDay = m_board->sameDayBoard()->loads;
        m_board->bA1FinOrd = true;
        sameDay.bA3FinOrd = true;
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")
            ->showPopup(); // another picker changes no branch
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")->hidePopup();
        QVERIFY(m_board->bA1FinOrd && sameDay.bA3FinOrd);
        if (byClick) {
            click(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName"), 2);
            kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName")->hidePopup();
        } else {
            m_board->filters()->applyBranchChecks({false, false, true, false});
        }
        QVERIFY(!m_board->bA1FinOrd);
        QVERIFY(!sameDay.bA3FinOrd);
    }

    // Agents' code pickers: clicks, the selection lists, the saved sections with every item.
    void codePickersSaved()
    {
        USER_INFO.USER_TYPE_CD = QStringLiteral("1001");
        fillCodes(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd"), {1001, 1039});
        fillCodes(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd"), {7});
        click(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd"), 1);
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")->hidePopup();
        QCOMPARE(gsl_SelPathCd, QStringList{QStringLiteral("1039")});
        QCOMPARE(m_ini->ReadBool(QStringLiteral("CHECK_PATH_CD"), QStringLiteral("1001"), true), false);
        QCOMPARE(m_ini->ReadBool(QStringLiteral("CHECK_PATH_CD"), QStringLiteral("1039"), false), true);
        QVERIFY(m_ini->ValueExists(QStringLiteral("CHECK_PATH_CD"), QStringLiteral("0")));

        // Every path and POS type unchecked: the POS type clicked last comes back.
        click(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd"), 2);
        QCOMPARE(checkText(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")),
                 QStringLiteral("000"));
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")->hidePopup();
        click(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd"), 0);
        QCOMPARE(checkText(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd")),
                 QStringLiteral("01"));
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd")->hidePopup();
        QCOMPARE(gsl_SelPosTypeCd, QStringList{QStringLiteral("7")});

        // A picker holding only "전체" publishes nothing and writes nothing.
        m_ini->EraseSection(QStringLiteral("CHECK_POS_TYPE_CD"));
        fillCodes(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd"), {});
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd")->showPopup();
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPosTypeCd")->hidePopup();
        QVERIFY(gsl_SelPosTypeCd.isEmpty());
        QVERIFY(!m_ini->SectionExists(QStringLiteral("CHECK_POS_TYPE_CD")));
        QVERIFY(!m_board->FCB_SELECT_MNGBR);
    }

    // A failure in a close-up never leaves the flag that stops every order load.
    void failingCloseUpReopensTheLoads()
    {
        fillCodes(kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd"), {1001});
        connect(m_board.get(), &TFRM_ORD::codeSelectionChanged, this, [] { throw std::runtime_error("recount"); });
        connect(m_board.get(), &TFRM_ORD::branchSelectionChanged, this, [] { throw std::runtime_error("boards"); });
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")->showPopup();
        QVERIFY(m_board->FCB_SELECT_MNGBR);
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbPathCd")->hidePopup();
        QVERIFY(!m_board->FCB_SELECT_MNGBR);
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName")->showPopup();
        kv::test::namedControl<kv::CheckComboBox>(m_board.get(), "cccbBrName")->hidePopup();
        QVERIFY(!m_board->FCB_SELECT_MNGBR);
    }
};

QTEST_MAIN(TestBoardPickers)
#include "tst_boardpickers.moc"
