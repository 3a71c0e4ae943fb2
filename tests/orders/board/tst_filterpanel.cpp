// The board's filter panel built alone over a fake live grid: the status buttons and their "전체" narrow
// the grid, a search box narrows it on Return (its hint is no criterion), a search from outside replaces
// the other searches but the order number, the group modes swap the group buttons, and the distance slider
// sets the limit in force.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/grids/criteriafilter.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

struct FakeOrder
{
    const char *no, *status, *store, *addr;
    double km;
};

// A branch's live orders: one per status, store names and addresses to search, distances to limit.
const FakeOrder kOrders[] = {
    {"101", "1001", "한빛분식", "서울 강남구", 1},   {"102", "2001", "한빛분식", "서울 서초구", 3},
    {"103", "2002", "바다횟집", "부산 해운대구", 6}, {"104", "3001", "바다횟집", "서울 강남구", 12},
    {"105", "3003", "달빛카페", "대구 중구", 2},     {"106", "1002", "달빛카페", "서울 종로구", 4},
    {"107", "1007", "한빛분식", "부산 동래구", 8},   {"108", "4003", "바다횟집", "서울 마포구", 1},
};

// The live grid's columns as the board's filter names them.
QStandardItemModel *fakeLiveGrid(QObject *parent)
{
    const QStringList columns{QStringLiteral("CTV_MAIN_TODAY_ALL_NO"), QStringLiteral("CTV_MAIN_STATUS_CD"),
                              QStringLiteral("CTV_MAIN_ORD_ST_NAME"), QStringLiteral("CTV_MAIN_ADDR4"),
                              QStringLiteral("CTV_MAIN_ORD_ST_DISTANCE")};
    auto *m = new QStandardItemModel(0, int(columns.size()), parent);
    for (int c = 0; c < columns.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, columns.at(c), Qt::UserRole);
    for (const FakeOrder &o : kOrders) {
        QList<QStandardItem *> row{new QStandardItem(QString::fromLatin1(o.no)),
                                   new QStandardItem(QString::fromLatin1(o.status)),
                                   new QStandardItem(QString::fromUtf8(o.store)),
                                   new QStandardItem(QString::fromUtf8(o.addr)), new QStandardItem()};
        row.last()->setData(o.km, Qt::EditRole);
        m->appendRow(row);
    }
    return m;
}

// Korean text as an input method commits it into the focused box.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
}

} // namespace

class TestFilterPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;
    std::unique_ptr<QWidget> m_board;
    BoardFilterPanel *m_panel = nullptr;
    GridFilterProxy *m_live = nullptr;
    DeliveryApplier *m_applier = nullptr;

    // The order numbers the live grid shows, in order.
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < m_live->rowCount(); ++r)
            out << m_live->index(r, 0).data().toString();
        return out;
    }
    QPushButton *button(const QString &name) const
    {
        return namedControl<QPushButton>(m_board.get(), name.toLatin1().constData());
    }
    QLineEdit *box(const char *name) const { return namedControl<QLineEdit>(m_board.get(), name); }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001"); // a branch: the live grid has no branch criteria
        m_folder = std::make_unique<TempLogFolders>();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();

        m_board = std::make_unique<QWidget>();
        auto *rows = new QVBoxLayout(m_board.get());
        auto *pickerRow = new QHBoxLayout;
        auto *toolRow = new QHBoxLayout;
        rows->addLayout(pickerRow);
        rows->addLayout(toolRow);
        m_panel = new BoardFilterPanel(m_board.get(), pickerRow);
        auto *share = new BoardShareFilter(m_board.get(), toolRow);
        auto *tabs = new QTabWidget(m_board.get());
        auto *liveTab = new QWidget;
        tabs->addTab(liveTab, QStringLiteral("접수"));
        rows->addWidget(tabs);
        m_live = new GridFilterProxy(m_board.get());
        m_live->setSourceModel(fakeLiveGrid(m_board.get()));
        auto *comp = new GridFilterProxy(m_board.get());
        comp->setSourceModel(new QStandardItemModel(m_board.get()));
        m_applier = new DeliveryApplier(nullptr, nullptr, m_board.get());

        FilterPanelBoard board;
        board.tabs.cxPageControl1 = tabs;
        board.tabs.tbOrdNow = liveTab;
        board.shareFilter = share;
        board.liveFilter = m_live;
        board.compFilter = comp;
        board.applier = m_applier;
        m_panel->createPanel(board);
        rows->addWidget(m_panel->panelWidget());
        m_board->show();
        // The slider at its end: no distance limit until a test sets one.
        m_ini->WriteString(QStringLiteral("ORD"), QStringLiteral("DISPOS"), QStringLiteral("10"));
        m_panel->restoreFilterSettings();
    }
    void cleanup()
    {
        m_board.reset();
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    // Each status button shows its statuses alone; a second one adds its own; "전체" shows every order again.
    void statusButtonsNarrowTheGrid_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"101", "102", "103", "104", "105", "106", "107", "108"};
        QTest::newRow("nothing pressed") << QStringList{} << all;
        QTest::newRow("접수") << QStringList{"CBT_ST_ACC"} << QStringList{"101"};
        QTest::newRow("요청: both request codes") << QStringList{"CBT_ST_READY"} << QStringList{"102", "103"};
        QTest::newRow("대기: both waiting codes") << QStringList{"CBT_ST_WAIT"} << QStringList{"106", "107"};
        QTest::newRow("배차 and 출발") << QStringList{"CBT_ST_BAECHA", "CBT_ST_PICKUP"} << QStringList{"104", "105"};
        QTest::newRow("문의 released again")
            << QStringList{"CBT_ST_QUE", "CBT_ST_ACC", "CBT_ST_QUE"} << QStringList{"101"};
        QTest::newRow("전체 after 접수") << QStringList{"CBT_ST_ACC", "CBT_ST_ALL"} << all;
    }
    void statusButtonsNarrowTheGrid()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, expected);
        // "전체" is pressed at the start: releasing it leaves the status buttons to narrow.
        QTest::mouseClick(button(QStringLiteral("CBT_ST_ALL")), Qt::LeftButton);
        for (const QString &name : clicks)
            QTest::mouseClick(button(name), Qt::LeftButton);
        QCOMPARE(shown(), expected);
        QCOMPARE(m_panel->filterInputs().stAll, !clicks.isEmpty() && clicks.last() == QLatin1String("CBT_ST_ALL"));
    }

    // A search box narrows the grid when Return is pressed; its own hint typed in is no criterion.
    void searchBoxNarrowsOnReturn_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("criteria");
        QTest::newRow("store name") << "CTE_CU_NAME"
                                    << "한빛" << QStringList{"101", "102", "107"} << QStringLiteral("가맹점명 [한빛]");
        QTest::newRow("address") << "CTE_CU_ADDR"
                                 << "강남" << QStringList{"101", "104"} << QStringLiteral("도착지 [강남]");
        QTest::newRow("order number") << "CTE_ORD_NO"
                                      << "105" << QStringList{"105"} << QStringLiteral("접수번호 [105]");
        QTest::newRow("no match") << "CTE_CU_NAME"
                                  << "없는가게" << QStringList{} << QStringLiteral("가맹점명 [없는가게]");
        QTest::newRow("the hint") << "CTE_CU_NAME"
                                  << "가 맹 점  명"
                                  << QStringList{"101", "102", "103", "104", "105", "106", "107", "108"} << QString();
    }
    void searchBoxNarrowsOnReturn()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QString, criteria);
        QSignalSpy said(m_panel, &BoardFilterPanel::searchCriteriaChanged);
        QLineEdit *edit = this->box(box.toLatin1().constData());
        typeInto(edit, text);
        QCOMPARE(shown().size(), int(std::size(kOrders))); // typing alone filters nothing
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(shown(), expected);
        QVERIFY(!said.isEmpty());
        QCOMPARE(said.last().at(0).toString(), criteria);
    }

    // A caller's store or rider becomes the only search; the order number typed before stays.
    void searchOnlyReplacesTheOtherSearches()
    {
        typeInto(box("CTE_CU_ADDR"), QStringLiteral("부산"));
        typeInto(box("CTE_ORD_NO"), QStringLiteral("10"));
        m_panel->searchOnly(BoardFilterPanel::SearchBox::Store, QStringLiteral("바다"));
        QCOMPARE(box("CTE_CU_ADDR")->text(), QString());
        QCOMPARE(box("CTE_CU_NAME")->text(), QStringLiteral("바다"));
        QCOMPARE(box("CTE_ORD_NO")->text(), QStringLiteral("10"));
        QCOMPARE(shown(), (QStringList{"103", "104", "108"}));

        m_panel->clearSearchBoxes();
        for (const char *name : {"CTE_CU_ADDR", "CTE_WK_NAME", "CTE_CU_NAME", "CTE_CU_TEL", "CTE_ORD_NO"})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QCOMPARE(shown().size(), int(std::size(kOrders)));
    }

    // Dispatch mode swaps the own and shared group for designated dispatch, which shows the requests alone;
    // group mode brings the groups back, enabled only while one branch is selected.
    void groupModeSwapsTheGroupButtons_data()
    {
        QTest::addColumn<int>("branches");
        QTest::newRow("one branch") << 1;
        QTest::newRow("two branches") << 2;
    }
    void groupModeSwapsTheGroupButtons()
    {
        QFETCH(int, branches);
        gi_SelBrCount = branches;
        auto *ownGroup = namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN");
        auto *designated = button(QStringLiteral("btnMyReadyCall"));
        QVERIFY(ownGroup->isVisible() && ownGroup->isChecked());
        QVERIFY(designated->isHidden());

        QTest::mouseClick(button(QStringLiteral("btnSelectBaeCha")), Qt::LeftButton);
        QVERIFY(ownGroup->isHidden() && !ownGroup->isChecked());
        QVERIFY(designated->isVisible() && designated->isChecked());
        QCOMPARE(shown(), (QStringList{"102", "103"}));

        QTest::mouseClick(button(QStringLiteral("btnSelectGrp")), Qt::LeftButton);
        QVERIFY(ownGroup->isVisible() && ownGroup->isChecked());
        QCOMPARE(ownGroup->isEnabled(), branches == 1);
        QVERIFY(designated->isHidden() && !designated->isChecked());
        QCOMPARE(shown().size(), int(std::size(kOrders)));
    }

    // The slider's position is the limit in km (its end: unlimited), kept in the settings and applied.
    void distanceSliderLimitsTheGrid_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("1 km") << 0 << 1.0 << "1km" << QStringList{"101", "108"};
        QTest::newRow("4 km") << 3 << 4.0 << "4km" << QStringList{"101", "102", "105", "106", "108"};
        QTest::newRow("10 km") << 9 << 10.0 << "10km" << QStringList{"101", "102", "103", "105", "106", "107", "108"};
        QTest::newRow("unlimited") << 10 << 9999.0 << "무제한"
                                   << QStringList{"101", "102", "103", "104", "105", "106", "107", "108"};
    }
    void distanceSliderLimitsTheGrid()
    {
        QFETCH(int, position);
        QFETCH(double, km);
        QFETCH(QString, label);
        QFETCH(QStringList, expected);
        auto *slider = namedControl<QSlider>(m_board.get(), "TrackBar1");
        slider->setValue(position == 5 ? 6 : 5); // a move, so the position below is a change
        slider->setValue(position);
        QCOMPARE(m_panel->distanceKm(), km);
        QCOMPARE(namedControl<QLabel>(m_board.get(), "lbDvryDistance")->text(), label);
        QCOMPARE(shown(), expected);
        QCOMPARE(m_ini->ReadInteger(QStringLiteral("ORD"), QStringLiteral("DISPOS"), -1), position);
    }
};

QTEST_MAIN(TestFilterPanel)
#include "tst_filterpanel.moc"
