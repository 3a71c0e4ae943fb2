// The board's toolbar commands offscreen: the Excel download per tab with its save dialogs, proposed
// names and the export-column swap (read back from the written workbook), the reset search against the
// local test server, the same-day buttons with "전체", "선택인쇄", the counter colours and their shared
// keys, the display modes and the caller-ID picture.

#include "../../channel/channel_testbed.h"
#include "../orderfixtures.h"
#include "../samedayfixtures.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/boardrights.h"
#include "orders/board/boardtoolbar.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardnoticebanner.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/board/sections/toolbarcommands.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/delivery/ordermodel.h"
#include "orders/sameday/samedayboard.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "procs_orders.h"
#include "session/lists/statuscolours.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

QString zipEntry(const QString &zip, const QString &name)
{
    QProcess dump;
    dump.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../widgets/xlsxdump"), {zip, name});
    if (!dump.waitForFinished(10000) || dump.exitCode() != 0)
        return {};
    return QString::fromUtf8(dump.readAllStandardOutput());
}

// The cells of sheet 1 as "A1" -> text, strings resolved through the shared-string table.
QHash<QString, QString> readCells(const QString &zip)
{
    QStringList shared;
    static const QRegularExpression si(QStringLiteral("<si>\\s*<t[^>]*>(.*?)</t>\\s*</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto m = si.globalMatch(zipEntry(zip, QStringLiteral("xl/sharedStrings.xml"))); m.hasNext();)
        shared << m.next().captured(1);
    QHash<QString, QString> cells;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>\\s*<v>([^<]*)</v>"));
    for (auto m = c.globalMatch(zipEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml"))); m.hasNext();) {
        const auto hit = m.next();
        const QString v = hit.captured(3);
        cells.insert(hit.captured(1),
                     hit.captured(2).contains(QStringLiteral("t=\"s\"")) ? shared.value(v.toInt()) : v);
    }
    return cells;
}

QString columnLetters(int column)
{
    QString out;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

class RecordingLabelPrinter : public kv::devices::SameDayLabelPrinter
{
public:
    QList<QPair<QStringList, QString>> calls;
    void printLabels(const QStringList &ordNos, const QString &kind) override { calls.append({ordNos, kind}); }
};

void doubleClick(QWidget *w)
{
    // Sent, not posted: the counters of a hidden panel still take their double-click.
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestBoardToolbar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;
    RecordingEffects m_effects;

    void apply(const QString &stamp, const QList<QStringList> &rows, bool completed = false)
    {
        const BatchBuild b = buildA1Batch(QStringLiteral("CS01_01_V07"), completed, stamp, {page(rows)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
    }
    void applySameDay(const QList<QStringList> &rows)
    {
        const SameDayBatchBuild b = buildA3Batch(s("CS01_32_V02"), false, QString(), {page(rows)});
        QVERIFY(b.batch);
        m_board->sameDayBoard()->applier.enqueue(*b.batch);
        QTRY_COMPARE(m_board->sameDayBoard()->applier.pending(), 0);
    }
    // The visibility of the ten screen and six export columns of both delivery grids.
    QList<bool> swapColumnStates() const
    {
        QList<bool> out;
        for (bool comp : {false, true}) {
            QTableView *v = comp ? m_board->CTV_MAIN_COMP : m_board->CTV_MAIN;
            for (const QString &n : excelScreenColumns(comp) + excelExportColumns(comp))
                out << v->isColumnHidden(comp ? m_board->compColumn(n) : m_board->liveColumn(n));
        }
        return out;
    }
    void writeStatusSection()
    {
        gs_IniFile = m_folder->filePath(s("KELVORATORV_env.ini"));
        QFile f(gs_IniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Status]\r\n");
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
        m_effects = RecordingEffects();
        m_board->setOrderEffects(&m_effects);
    }
    void cleanup()
    {
        m_board.reset();
        kv::statusLabelPainter() = nullptr;
        kv::platform::setProcesses(nullptr);
        kv::resetGlobals();
    }

    // "검색" on the delivery tabs rests the Excel button while its filter runs (a workbook of a half-filtered
    // grid would be wrong) and gives it back, as the user's rights allow, when the filter is done.
    void excelButtonRestsWhileTheSearchRuns()
    {
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        QPushButton *excel = kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave");
        excel->setEnabled(true);
        QList<bool> enabledDuring;
        const auto watch = connect(m_board->filters(), &kv::orders::BoardFilterPanel::filterApplied, this,
                                   [&] { enabledDuring << excel->isEnabled(); });
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_SEARCH"), Qt::LeftButton);
        disconnect(watch);
        QVERIFY(!enabledDuring.isEmpty());
        QVERIFY(!enabledDuring.contains(true));
        QCOMPARE(excel->isEnabled(), kv::orders::boardRights().excelSave);
        QVERIFY(kv::orders::boardRights().excelSave); // the branch session's grade may save workbooks
    }

    // The red search criteria keep one place in the tool row: shown, hidden, short or long, the row asks
    // for the same width (so the board, the main window's divider and the rider panel stay where they
    // are) and no button of the row moves; a long text is cut to the place, whole in the tool tip.
    void searchCriteriaKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("short") << s("데모가게") << QString();
        QTest::newRow("long") << QString(60, QChar(0xAC00))
                              << s("서울특별시 강남구 테헤란로 152 데모파이낸스타워 지하 1층 데모가게");
        QTest::newRow("long, one line break") << s("데모가게\n둘째 줄") << QString(80, QChar(0xB098));
    }
    void searchCriteriaKeepTheirPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        m_board->resize(1000, 700);
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
        QCoreApplication::processEvents();
        QLayout *toolRow = m_board->layout()->itemAt(0)->layout();
        QLabel *criteria = kv::test::namedControl<kv::ElidedLabel>(m_board.get(), "lbSearchActive");
        QVERIFY(toolRow && toolRow->indexOf(criteria) >= 0);
        const QSize rowMinimum = toolRow->minimumSize();
        const QSize rowHint = toolRow->sizeHint();
        const int boardMinimum = m_board->minimumSizeHint().width();
        const int boardHint = m_board->sizeHint().width();
        const QList<QWidget *> buttons{kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave"),
                                       kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll"),
                                       kv::test::namedControl<QPushButton>(m_board.get(), "btnRegDevice"),
                                       m_board->pnlConnectView};
        QList<QPoint> places;
        for (QWidget *b : buttons)
            places << b->pos();

        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME")->setText(name);
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")->setText(address);
        m_board->filters()->proc_Filter();
        QCoreApplication::processEvents();
        QVERIFY(criteria->isVisible());
        QCOMPARE(criteria->toolTip(), criteria->text());
        QCOMPARE(toolRow->minimumSize().width(), rowMinimum.width());
        QCOMPARE(toolRow->sizeHint().width(), rowHint.width());
        QCOMPARE(m_board->minimumSizeHint().width(), boardMinimum);
        QCOMPARE(m_board->sizeHint().width(), boardHint);
        QCOMPARE(m_board->width(), 1000);
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->pos(), places.at(i));
        // Inside the board, one line high, before the buttons that follow it.
        QVERIFY(criteria->width() > 50);
        QVERIFY(criteria->geometry().right() < kv::test::namedControl<QPushButton>(m_board.get(), "btnRegDevice")->x());
        QVERIFY(criteria->sizeHint().height() <=
                kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->height() + 4);

        // Nor does a long delivery-group banner beside them widen the row.
        kv::test::namedControl<QLabel>(m_board.get(), "LB_NOTICE")
            ->setText(s("  요청:12 배차:6 출발:5 출근:5 [지연-10분] ") + address);
        kv::test::namedControl<QGroupBox>(m_board.get(), "CLB_DVRY_INFO")->show();
        QCoreApplication::processEvents();
        QCOMPARE(toolRow->minimumSize().width(), rowMinimum.width());
        QCOMPARE(m_board->minimumSizeHint().width(), boardMinimum);
        kv::test::namedControl<QGroupBox>(m_board.get(), "CLB_DVRY_INFO")->hide();

        // Hidden again (the boxes emptied), nothing moves either.
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME")->clear();
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR")->clear();
        m_board->filters()->proc_Filter();
        QCoreApplication::processEvents();
        QVERIFY(criteria->isHidden());
        QCOMPARE(toolRow->minimumSize().width(), rowMinimum.width());
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->pos(), places.at(i));
        m_board->hide();
    }

    void planPerTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("swap");
        const QDateTime early(QDate(2026, 1, 5), QTime(4, 59, 59));
        const QDateTime five(QDate(2026, 1, 5), QTime(5, 0));
        QTest::newRow("delivery before 05:00 is the day before")
            << int(ExcelTab::Delivery) << early << QStringList{s("20260104실시간내역.xlsx"), s("20260104완료내역.xlsx")}
            << QString() << true;
        QTest::newRow("delivery from 05:00")
            << int(ExcelTab::Delivery) << five << QStringList{s("20260105실시간내역.xlsx"), s("20260105완료내역.xlsx")}
            << QString() << true;
        QTest::newRow("store") << int(ExcelTab::Store) << early << QStringList{s("20260104매장주문내역.xlsx")}
                               << QString() << false;
        QTest::newRow("same-day keeps the last name")
            << int(ExcelTab::SameDay) << five << QStringList{QString()} << QString() << false;
        QTest::newRow("hub keeps the last name")
            << int(ExcelTab::Hub) << five << QStringList{QString()} << QString() << false;
        QTest::newRow("completed same-day")
            << int(ExcelTab::EndSameDay) << five << QStringList{} << s("준비중입니다") << false;
    }
    void planPerTab()
    {
        QFETCH(int, tab);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        QFETCH(bool, swap);
        const ExcelPlan plan = excelPlan(ExcelTab(tab), now);
        QStringList got;
        for (const ExcelExport &e : plan.exports)
            got << e.proposedName;
        QCOMPARE(got, names);
        QCOMPARE(plan.message, message);
        QCOMPARE(plan.swapColumns, swap);
    }

    // On the live tab the two grids are offered in turn under their proposed names while their export
    // columns stand in for the screen columns; a cancel or a failed write leaves the other grid's dialog
    // to come, only written files are opened, and the columns are as before afterwards.
    void downloadOnTheLiveTab_data()
    {
        QTest::addColumn<QString>("liveAnswer");
        QTest::addColumn<QString>("compAnswer");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("errorBoxes");
        QTest::newRow("first cancelled, second written") << QString() << s("comp") << QStringList{s("comp.xlsx")} << 0;
        QTest::newRow("both written") << s("live.xlsx") << s("comp") << QStringList{s("comp.xlsx"), s("live.xlsx")}
                                      << 0;
        QTest::newRow("first unwritable, second cancelled")
            << s("no-such-folder/live") << QString() << QStringList{} << 1;
    }
    void downloadOnTheLiveTab()
    {
        QFETCH(QString, liveAnswer);
        QFETCH(QString, compAnswer);
        QFETCH(QStringList, written);
        QFETCH(int, errorBoxes);
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        MsgBoxAnswerer boxes;
        for (int i = 0; i < errorBoxes; ++i)
            boxes.ok();
        // The export columns carry the values of the order paths whose data may leave the console.
        gsl_O3Flag2 = QStringList{s("1010")};
        apply(s("S1"), {a1Values(s("2601"), s("2001"), s("100"), {{PATH, s("1010")}})});
        apply(s("S1"), {a1Values(s("2602"), s("4001"), s("100"), {{PATH, s("1010")}})}, true);
        QCOMPARE(m_board->CTV_MAIN->model()->rowCount(), 1);
        QCOMPARE(m_board->CTV_MAIN_COMP->model()->rowCount(), 1);
        // A screen column the user had hidden stays hidden after the export.
        m_board->CTV_MAIN->setColumnHidden(m_board->liveColumn(s("CTV_MAIN_CU_TEL2")), true);
        const QList<bool> before = swapColumnStates();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        m_board->toolbar()->excelClock = [] { return QDateTime(QDate(2026, 1, 5), QTime(4, 30)); };
        QStringList proposed;
        QList<bool> swappedAtDialog;
        int asked = 0;
        m_board->toolbar()->chooseExcelFile = [&](QWidget *, const QString &name) {
            proposed << name;
            const bool comp = asked++ == 1;
            QTableView *v = comp ? m_board->CTV_MAIN_COMP : m_board->CTV_MAIN;
            auto col = [&](const char *n) {
                return comp ? m_board->compColumn(s("CTV_MAIN_COMP_") + s(n))
                            : m_board->liveColumn(s("CTV_MAIN_") + s(n));
            };
            swappedAtDialog << (v->isColumnHidden(col("ADDR4")) && v->isColumnHidden(col("CU_TEL")) &&
                                v->isColumnHidden(col("WK_TEL")) && !v->isColumnHidden(col("EXCEL_ADDR")) &&
                                !v->isColumnHidden(col("EXCEL_CU_TEL")) && !v->isColumnHidden(col("EXCEL_CU_NAME")));
            const QString answer = comp ? compAnswer : liveAnswer;
            return answer.isEmpty() ? QString() : dir.filePath(answer);
        };
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave")->setEnabled(true);
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave"), Qt::LeftButton);

        // The second dialog opens in the folder the first file went to.
        QCOMPARE(proposed,
                 (QStringList{s("20260104실시간내역.xlsx"),
                              liveAnswer.isEmpty()
                                  ? s("20260104완료내역.xlsx")
                                  : QFileInfo(dir.filePath(liveAnswer)).dir().filePath(s("20260104완료내역.xlsx"))}));
        QCOMPARE(swappedAtDialog, (QList<bool>{true, true}));
        QCOMPARE(swapColumnStates(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), written);
        QCOMPARE(boxes.shownCount(), errorBoxes);
        QCOMPARE(processes.started.size(), written.size());
        for (const QStringList &args : processes.startedArgs)
            QVERIFY2(QFileInfo::exists(args.value(0)), qPrintable(args.value(0)));

        // The completed workbook: the address sits in the export column, the screen column is empty.
        if (written.contains(s("comp.xlsx"))) {
            const QHash<QString, QString> cells = readCells(dir.filePath(s("comp.xlsx")));
            QVERIFY(!cells.isEmpty());
            const QAbstractItemModel *m = m_board->CTV_MAIN_COMP->model();
            const int ordNo = m_board->compColumn(s("CTV_MAIN_COMP_ORD_NO"));
            const int addr = m_board->compColumn(s("CTV_MAIN_COMP_ADDR4"));
            const int excelAddr = m_board->compColumn(s("CTV_MAIN_COMP_EXCEL_ADDR"));
            QVERIFY(ordNo >= 0 && addr >= 0 && excelAddr >= 0);
            QCOMPARE(cells.value(columnLetters(ordNo) + s("2")), s("2602"));
            QCOMPARE(cells.value(columnLetters(excelAddr) + s("1")), s("도착지"));
            const QString shown = m->index(0, addr).data().toString();
            QVERIFY(!shown.isEmpty());
            QCOMPARE(cells.value(columnLetters(excelAddr) + s("2")), shown);
            QVERIFY(!cells.contains(columnLetters(addr) + s("2")));
        }
    }

    // The other tabs: one dialog (the store list under its dated name, the same-day and hub grids under
    // the name given last), and only a message on the completed same-day tab.
    void downloadOnTheOtherTabs()
    {
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        MsgBoxAnswerer boxes;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        m_board->toolbar()->excelClock = [] { return QDateTime(QDate(2026, 3, 1), QTime(5, 0)); };
        QStringList proposed;
        QString answer;
        m_board->toolbar()->chooseExcelFile = [&](QWidget *, const QString &name) {
            proposed << name;
            return answer;
        };
        kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave")->setEnabled(true);
        auto download = [&](QWidget *tab, const QString &file) {
            m_board->cxPageControl1->setCurrentWidget(tab);
            answer = file;
            QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnOrdExcelSave"), Qt::LeftButton);
        };
        download(m_board->tbA2Ord, dir.filePath(s("store.xlsx")));
        download(m_board->tbA3SameDay, QString());
        download(m_board->tbHUBSameDay, dir.filePath(s("hub.xlsx")));
        QCOMPARE(proposed, (QStringList{s("20260301매장주문내역.xlsx"), dir.filePath(s("store.xlsx")),
                                        dir.filePath(s("store.xlsx"))}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{s("hub.xlsx"), s("store.xlsx")}));
        QCOMPARE(boxes.shownCount(), 0);

        boxes.ok();
        proposed.clear();
        download(m_board->tbEndSameDay, dir.filePath(s("end.xlsx")));
        QCOMPARE(proposed, QStringList{});
        QCOMPARE(boxes.texts(), QStringList{s("준비중입니다")});
        QCOMPARE(boxes.last().kind, s("I"));
        QVERIFY(!QFileInfo::exists(dir.filePath(s("end.xlsx"))));
    }

    // The reset search forgets every stamp, keeps the poll from running until its full load has
    // answered, and the full rebuild keeps the ready orders that came from same-day parcels.
    void resetSearchReloadsEverything()
    {
        ChannelTestbed bed;
        branchSession();
        USER_INFO.ID = s("tester");
        QVERIFY(bed.connectGlobal());
        m_board->deliveryLoads()->timeoutMs = 3000;
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_board->toolbar()->resetSearchRunning(), 5000);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        QVERIFY(!m_board->gsSyncDate.isEmpty());
        // The completed orders were never loaded: the reset does not load them either.
        QVERIFY(!m_board->bA1FinOrd);

        auto sameDay = std::make_shared<TA1ORDER>();
        sameDay->set(A1::ORD_NO, s("SD-77"));
        sameDay->set(A1::ORD_TYPE, s("1"));
        go_A1Orders.add(sameDay);
        gsl_A1OrdNo << sameDay->ORD_NO();
        m_board->gsSyncCashDate = s("20260101000000");
        m_board->sameDayBoard()->store.setSyncStamp(s("20260101000000"));
        m_board->bA1FinOrd = true;
        m_board->clicks()->clickLogic().FSELECT_ORD_NO = s("D1");
        m_board->clicks()->clickLogic().FSELECT_ORD_NO_COMP = s("D2");
        m_board->TMR_SEARCH->start();
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdComp);
        // Search boxes holding criteria (one written by an incoming store call, one hidden from view): the
        // board names them while they hide orders.
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME")->setText(s("데모가게 1"));
        kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_TEL")->setText(s("01012345678"));
        m_board->filters()->proc_Filter();
        QVERIFY(!kv::test::namedControl<kv::ElidedLabel>(m_board.get(), "lbSearchActive")->isHidden());
        QCOMPARE(kv::test::namedControl<kv::ElidedLabel>(m_board.get(), "lbSearchActive")->text(),
                 s("검색조건: 가맹점명 [데모가게 1], 고객전화 [01012345678]"));
        const int sentBefore = bed.server.requests(kvts::orders::kOrderProc).size();

        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll"), Qt::LeftButton);
        QVERIFY(m_board->toolbar()->resetSearchRunning());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->isEnabled());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_SEARCH")->isEnabled());
        QVERIFY(!m_board->TMR_SEARCH->isActive());
        QVERIFY(m_board->gsSyncCashDate.isEmpty());
        QVERIFY(m_board->sameDayBoard()->store.syncStamp().isEmpty());
        QVERIFY(!m_board->bA1FinOrd);
        QVERIFY(m_board->clicks()->selectedOrder().isEmpty());
        QVERIFY(m_board->clicks()->selectedCompletedOrder().isEmpty());
        // Every search box is emptied and nothing names a criterion any more.
        for (QLineEdit *box : {kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_ADDR"),
                               kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_WK_NAME"),
                               kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_NAME"),
                               kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_CU_TEL"),
                               kv::test::namedControl<QLineEdit>(m_board.get(), "CTE_ORD_NO")})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(kv::test::namedControl<kv::ElidedLabel>(m_board.get(), "lbSearchActive")->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!m_board->toolbar()->resetSearchRunning(), 5000);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);

        const auto sent = bed.server.requests(kvts::orders::kOrderProc);
        QVERIFY(sent.size() > sentBefore);
        QCOMPARE(sent.at(sentBefore).value(6), QString()); // the whole list
        QVERIFY(!m_board->gsSyncDate.isEmpty());
        QVERIFY(go_A1Orders.contains(s("SD-77")));
        QCOMPARE(gsl_A1OrdNo, go_A1Orders.keys());
        QVERIFY(m_board->TMR_SEARCH->isActive());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->isEnabled());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_SEARCH")->isEnabled());
        QCOMPARE(m_board->cxPageControl1->currentWidget(), m_board->tbOrdNow);
        // The completed orders had been loaded: the full load emptied them, and they are loaded again, so
        // the completed grid and its payment summary show the day's completed orders.
        QTRY_VERIFY_WITH_TIMEOUT(m_board->bA1FinOrd, 5000);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        m_board->TMR_SEARCH->stop();
    }

    // A status or group button keeps "전체" in step: released, "전체" is released; pressed, "전체" is
    // pressed once all twelve are down; "전체" gives every button its state. The filter follows.
    void sameDayButtons_data()
    {
        QTest::addColumn<QString>("downBefore"); // one digit per button, "1" down
        QTest::addColumn<int>("click");          // button index, -1 "전체"
        QTest::addColumn<QString>("downAfter");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QStringList>("groups"); // as the filter applied them (empty: no group criterion)
        QStringList allBut7;
        for (int g = 1; g <= 12; ++g)
            if (g != 7)
                allBut7 << QString::number(g);
        QTest::newRow("releasing 취소 releases 전체")
            << s("111111111111") << 6 << s("111111011111") << false << allBut7;
        QTest::newRow("pressing 취소 again presses 전체")
            << s("111111011111") << 6 << s("111111111111") << true << QStringList{};
        QTest::newRow("pressing one of several up")
            << s("100000000000") << 1 << s("110000000000") << false << QStringList{s("1"), s("2")};
        QTest::newRow("전체 pressed") << s("100000000000") << -1 << s("111111111111") << true << QStringList{};
        QTest::newRow("전체 released") << s("111111111111") << -1 << s("000000000000") << false << QStringList{};
        QTest::newRow("the hidden 택배 button counts")
            << s("111111111110") << 11 << s("111111111111") << true << QStringList{};
    }
    void sameDayButtons()
    {
        QFETCH(QString, downBefore);
        QFETCH(int, click);
        QFETCH(QString, downAfter);
        QFETCH(bool, total);
        QFETCH(QStringList, groups);
        const QList<QPushButton *> &buttons = m_board->sameDayFilters()->sameDayGroupButtons();
        QCOMPARE(buttons.size(), 12);
        for (int i = 0; i < 12; ++i)
            buttons.at(i)->setChecked(downBefore.at(i) == u'1');
        kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayTotal")->setChecked(!downBefore.contains(u'0'));
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        (click < 0 ? kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayTotal") : buttons.at(click))
            ->click();
        QString after;
        for (QPushButton *b : buttons)
            after += b->isChecked() ? u'1' : u'0';
        QCOMPARE(after, downAfter);
        QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayTotal")->isChecked(), total);
        QCOMPARE(m_board->sameDayFilters()->sameDayFilter().appliedA3().groups, groups);
    }

    // "선택인쇄" prints every selected row, also while a text filter hides others, in order-number order;
    // on another tab it prints nothing.
    void labelPrintOfSelectedRows()
    {
        RecordingLabelPrinter printer;
        m_board->toolbar()->sameDayLabelPrinter = &printer;
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        applySameDay({a3Values(s("3003"), s("1001"), s("20260105090000000")),
                      a3Values(s("3001"), s("1001"), s("20260105090000000")),
                      a3Values(s("4999"), s("1001"), s("20260105090000000")),
                      a3Values(s("3002"), s("1001"), s("20260105090000000"))});
        QTableView *grid = m_board->grdA3View;
        QCOMPARE(grid->model()->rowCount(), 4);
        kv::test::namedControl<QLineEdit>(m_board.get(), "edSameDayOrder")->setText(s("300"));
        m_board->sameDayFilters()->proc_A3Filter();
        QCOMPARE(grid->model()->rowCount(), 3);
        for (int r = grid->model()->rowCount() - 1; r >= 0; --r)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 3);
        kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->click();
        QCOMPARE(printer.calls.size(), 1);
        QCOMPARE(printer.calls.first().first, (QStringList{s("3001"), s("3002"), s("3003")}));
        QCOMPARE(printer.calls.first().second, s("1"));
        QCOMPARE(grid->model()->rowCount(), 3); // the filter is left as it was

        m_board->cxPageControl1->setCurrentWidget(m_board->tbHUBSameDay);
        kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->click();
        QCOMPARE(printer.calls.size(), 1);
    }

    // A double-click on a counter asks for its colour and stores it under "CB_" + the label's Tag, so
    // "택배" shares "CB_8000" with "지선"; chosen or not, the stored colours are applied again, and every
    // counter of the key shows the new colour.
    void counterColours_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("painted");
        QTest::addColumn<int>("applied");
        QTest::newRow("택배 shares 지선's key") << s("edSameDay9000") << QColor(Qt::red) << QByteArray("CB_8000=clRed")
                                                << QStringList{s("edSameDay8000"), s("edSameDay9000")} << 1;
        QTest::newRow("지선") << s("edSameDay8000") << QColor(Qt::red) << QByteArray("CB_8000=clRed")
                              << QStringList{s("edSameDay8000"), s("edSameDay9000")} << 1;
        QTest::newRow("same-day 접수 with the delivery legend")
            << s("edSameDayReg") << QColor(0x12, 0x34, 0x56) << QByteArray("CB_1001=$00563412")
            << QStringList{s("edSameDayReg"), s("CLB_ORD_CNT")} << 1;
        QTest::newRow("delivery 대기") << s("CLB_WAIT_CNT") << QColor(Qt::red) << QByteArray("CB_1002=clRed")
                                       << QStringList{s("CLB_WAIT_CNT"), s("edSameDayWait")} << 1;
        QTest::newRow("cancelled") << s("edSameDay9000") << QColor() << QByteArray() << QStringList{} << 1;
        QTest::newRow("the total has no colour")
            << s("edSameDayTotal") << QColor(Qt::red) << QByteArray() << QStringList{} << 0;
    }
    void counterColours()
    {
        QFETCH(QString, label);
        QFETCH(QColor, answer);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, painted);
        QFETCH(int, applied);
        writeStatusSection();
        TFRM_ORD *board = m_board.get();
        kv::statusLabelPainter() = [board](int which, const QString &l, const QColor &c) {
            if (which != 1)
                board->statusCounts()->paintStatusLabel(l, c);
        };
        int applies = 0;
        m_board->statusCounts()->procApplyStatusColor = [&applies] {
            ++applies;
            kv::applyStatusColours(gs_IniFile);
        };
        int asks = 0;
        m_board->statusCounts()->pickStatusColour = [&](const QColor &, QWidget *) {
            ++asks;
            return answer;
        };
        auto *l = m_board->findChild<QLabel *>(label);
        QVERIFY(l);
        doubleClick(l);
        QCOMPARE(asks, applied);
        QCOMPARE(applies, applied);
        QFile f(gs_IniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        if (stored.isEmpty())
            QVERIFY2(!text.contains("="), text.constData());
        else
            QVERIFY2(text.contains(stored), text.constData());
        for (const QString &name : painted) {
            auto *p = m_board->findChild<QLabel *>(name);
            QVERIFY2(p, qPrintable(name));
            QCOMPARE(p->palette().color(QPalette::Window), answer);
        }
        // No key of its own exists for "택배".
        QVERIFY(!text.contains("CB_9000"));
    }

    // "배차" hides the share buttons and shows "지 정 배 차" pressed; "그룹" shows the share buttons
    // pressed, enabled only with exactly one branch checked; pressing "지 정 배 차" releases them.
    void displayModes()
    {
        gi_SelBrCount = 2;
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectBaeCha"), Qt::LeftButton);
        for (QPushButton *b : {kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_WK_IN")}) {
            QVERIFY(b->isHidden());
            QVERIFY(!b->isChecked());
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isHidden());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isChecked());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isEnabled());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectBaeCha")->isChecked());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectGrp")->isChecked());
        QVERIFY(m_board->filters()->filterInputs().myReadyCall);

        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectGrp"), Qt::LeftButton);
        for (QPushButton *b : {kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN"),
                               kv::test::namedControl<QPushButton>(m_board.get(), "CBT_WK_IN")}) {
            QVERIFY(!b->isHidden());
            QVERIFY(b->isChecked());
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isHidden());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isChecked());
        gi_SelBrCount = 1;
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectGrp"), Qt::LeftButton);
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isEnabled());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_WK_IN")->isEnabled());

        // Pressing designated dispatch again in dispatch mode releases share buttons left pressed.
        QTest::mouseClick(kv::test::namedControl<QPushButton>(m_board.get(), "btnSelectBaeCha"), Qt::LeftButton);
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->setChecked(true);
        kv::test::namedControl<QPushButton>(m_board.get(), "CBT_WK_IN")->setChecked(true);
        kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->click();
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isChecked());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isChecked());
        kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->click();
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnMyReadyCall")->isChecked());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_ORD_IN")->isChecked());
        QVERIFY(!kv::test::namedControl<QPushButton>(m_board.get(), "CBT_WK_IN")->isChecked());
        QVERIFY(!m_board->filters()->filterInputs().ordIn);
    }

    // A double-click on the caller-ID lamp, its picture or its indicator (disabled while the caller-ID
    // server is not connected), asks the main window to reconnect; a single click does not.
    void callerIdLampReconnects_data()
    {
        QTest::addColumn<bool>("indicator");
        QTest::addColumn<bool>("connected");
        QTest::newRow("picture") << false << true;
        QTest::newRow("picture, not connected") << false << false;
        QTest::newRow("indicator") << true << true;
        QTest::newRow("indicator, not connected") << true << false;
    }
    void callerIdLampReconnects()
    {
        QFETCH(bool, indicator);
        QFETCH(bool, connected);
        QLabel *lamp = indicator ? m_board->AWP_CID_STAT : m_board->CIG_CID;
        m_board->AWP_CID_STAT->setEnabled(connected); // as the caller-ID client shows its state
        int reconnects = 0;
        m_board->toolbar()->CIG_CIDDblClickHook = [&reconnects] { ++reconnects; };
        QTest::mouseClick(lamp, Qt::LeftButton);
        QCOMPARE(reconnects, 0);
        doubleClick(lamp);
        QCOMPARE(reconnects, 1);
    }

    // The new buttons stand where the user finds them: the reset search serves the delivery and store
    // tabs, "선택인쇄" the live same-day tab.
    void buttonsArePlaced()
    {
        struct Tab
        {
            QWidget *tab;
            bool reset, print;
        };
        for (const Tab &t : {Tab{m_board->tbOrdNow, true, false}, Tab{m_board->tbOrdComp, true, false},
                             Tab{m_board->tbA2Ord, true, false}, Tab{m_board->tbA3SameDay, false, true},
                             Tab{m_board->tbEndSameDay, false, false}, Tab{m_board->tbHUBSameDay, false, false}}) {
            m_board->cxPageControl1->setCurrentWidget(t.tab);
            QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->isEnabled(), t.reset);
            QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")
                         ->isVisibleTo(kv::test::namedControl<QWidget>(m_board.get(), "pnlSameDayFiltr")),
                     t.print);
        }
        QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->text(), s("초기화 검색"));
        QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->text(), s("선택인쇄"));
        QVERIFY(kv::test::namedControl<QWidget>(m_board.get(), "pnlSameDayFiltr")
                    ->isAncestorOf(kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")));
        QCOMPARE(kv::test::namedControl<QPushButton>(m_board.get(), "btnLoadOrderAll")->parentWidget(), m_board.get());

        // Shown on the live same-day tab, "선택인쇄" stands beside the panel's other controls, on none of them.
        m_board->resize(1600, 1000);
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        QCoreApplication::processEvents();
        QWidget *panel = kv::test::namedControl<QWidget>(m_board.get(), "pnlSameDayFiltr");
        const QRect print(
            kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->mapTo(panel, QPoint(0, 0)),
            kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->size());
        QVERIFY(kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint")->isVisible());
        QVERIFY(panel->rect().contains(print));
        for (QWidget *w : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w == kv::test::namedControl<QPushButton>(m_board.get(), "btnSameDayPrint") || !w->isVisible())
                continue;
            const QRect other(w->mapTo(panel, QPoint(0, 0)), w->size());
            QVERIFY2(!print.intersects(other), qPrintable(w->objectName()));
        }
        m_board->hide();
    }
};

QTEST_MAIN(TestBoardToolbar)
#include "tst_boardtoolbar.moc"
