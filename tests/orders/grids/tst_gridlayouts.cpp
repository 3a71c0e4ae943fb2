// The board's grid layouts through the settings file, on the real grids offscreen: a saved layout comes
// back on a new board, missing and garbled keys give the defaults, unknown names leave their positions
// alone, the column choice hides by caption, and the check columns stay out of the file.

#include "foundation/records/globals.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/grids/gridcolumns_view.h"
#include "orders/grids/gridlayouts.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

class TestGridLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;

    static QStringList order(QTableView *view)
    {
        QStringList out;
        ViewColumns cols(view);
        for (int i = 0; i < cols.count(); ++i)
            out << cols.nameAt(i);
        return out;
    }
    static int widthOf(QTableView *view, const QString &name)
    {
        ViewColumns cols(view);
        return cols.widthAt(cols.positionOf(name));
    }
    static bool hidden(QTableView *view, const QString &name)
    {
        ViewColumns cols(view);
        return view->isColumnHidden(view->horizontalHeader()->logicalIndex(cols.positionOf(name)));
    }
    void reopen()
    {
        go_IniFile = nullptr;
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
    }
    void writeFile(const QByteArray &text)
    {
        QFile f(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        reopen();
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        m_folder = std::make_unique<TempProgramFolder>();
        reopen();
    }
    void cleanup()
    {
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    // A column moved and resized by the user is written at once and comes back on the next start.
    void roundTrip()
    {
        QStringList saved;
        {
            TFRM_ORD board;
            board.gridLayouts()->proc_Load_Grid();
            QHeaderView *h = board.CTV_MAIN->horizontalHeader();
            const int addr = board.liveColumn(QStringLiteral("CTV_MAIN_ADDR4"));
            // Moves and resizes by code are not the user's: nothing is written.
            h->moveSection(h->visualIndex(addr), 7);
            QCoreApplication::processEvents();
            QVERIFY(!m_ini->SectionExists(QStringLiteral("MAIN_GIRD")));
            // The user's gesture on the header is saved when the button comes up.
            QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            h->moveSection(h->visualIndex(addr), 3);
            h->resizeSection(addr, 211);
            QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTRY_VERIFY(m_ini->SectionExists(QStringLiteral("MAIN_GIRD")));
            saved = order(board.CTV_MAIN);
            QCOMPARE(saved.at(3), QStringLiteral("CTV_MAIN_ADDR4"));
            // The completed grid saves into its own section.
            QHeaderView *hc = board.CTV_MAIN_COMP->horizontalHeader();
            QTest::mousePress(hc->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            hc->resizeSection(board.compColumn(QStringLiteral("CTV_MAIN_COMP_WK_NAME")), 177);
            QTest::mouseRelease(hc->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTRY_VERIFY(m_ini->SectionExists(QStringLiteral("MAIN_GIRD_COMP")));
        }
        // The check column stands at position 0 and is never written.
        QVERIFY(!m_ini->ValueExists(QStringLiteral("MAIN_GIRD"), QStringLiteral("Name_0")));
        for (const QString &section : {QStringLiteral("MAIN_GIRD"), QStringLiteral("MAIN_GIRD_COMP")}) {
            const QStringList keys = m_ini->ReadSection(section);
            for (const QString &k : keys)
                QVERIFY2(!m_ini->ReadString(section, k, {}).endsWith(QLatin1String("_CHK")), qPrintable(k));
        }
        reopen();
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        QStringList expected = saved;
        QCOMPARE(order(board.CTV_MAIN), expected);
        QCOMPARE(widthOf(board.CTV_MAIN, QStringLiteral("CTV_MAIN_ADDR4")), 211);
        QCOMPARE(widthOf(board.CTV_MAIN_COMP, QStringLiteral("CTV_MAIN_COMP_WK_NAME")), 177);
        // The check column stands first, 25 wide, and stays hidden without the order-driven board.
        QCOMPARE(order(board.CTV_MAIN).first(), QStringLiteral("CTV_MAIN_CHK"));
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_CHK")));
    }

    // Hand-edited and damaged files: a missing width or one that is not a positive whole number takes the
    // position's default; an unknown name leaves its position; a missing name is skipped.
    void damagedKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("width");
        QTest::newRow("width missing") << QByteArray("[MAIN_GIRD]\nName_2=CTV_MAIN_WK_NAME\n")
                                       << QStringLiteral("CTV_MAIN_WK_NAME") << 2 << 100;
        QTest::newRow("width not a number") << QByteArray("[MAIN_GIRD]\nName_2=CTV_MAIN_WK_NAME\nWidth_2=wide\n")
                                            << QStringLiteral("CTV_MAIN_WK_NAME") << 2 << 100;
        QTest::newRow("width negative") << QByteArray("[MAIN_GIRD]\nName_4=CTV_MAIN_WK_NAME\nWidth_4=-30\n")
                                        << QStringLiteral("CTV_MAIN_WK_NAME") << 4 << 64;
        QTest::newRow("width with blanks") << QByteArray("[MAIN_GIRD]\nName_4=CTV_MAIN_WK_NAME\nWidth_4= 140 \n")
                                           << QStringLiteral("CTV_MAIN_WK_NAME") << 4 << 140;
        QTest::newRow("unknown name keeps the position")
            << QByteArray("[MAIN_GIRD]\nName_0=CTV_MAIN_NOPE\nWidth_0=300\nName_5=CTV_MAIN_WK_NAME\nWidth_5=90\n")
            << QStringLiteral("CTV_MAIN_WK_NAME") << 5 << 90;
        QTest::newRow("garbage lines") << QByteArray("[MAIN_GIRD\n==\nName_3\n[MAIN_GIRD]\nName_3=CTV_MAIN_WK_NAME\n")
                                       << QStringLiteral("CTV_MAIN_WK_NAME") << 3 << 66;
    }
    void damagedKeys()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(int, width);
        writeFile(file);
        TFRM_ORD board;
        const QStringList before = order(board.CTV_MAIN);
        board.gridLayouts()->proc_Load_Grid();
        const QStringList after = order(board.CTV_MAIN);
        QCOMPARE(after.indexOf(name), position);
        QCOMPARE(widthOf(board.CTV_MAIN, name), width);
        QCOMPARE(after.size(), before.size());
        // Loading does not write the layout back.
        QVERIFY(!m_ini->ValueExists(QStringLiteral("MAIN_GIRD"), QStringLiteral("Name_40")));
    }

    // An empty file leaves the design order; the check column first.
    void emptyFileKeepsDesignOrder()
    {
        TFRM_ORD board;
        const QStringList design = order(board.CTV_MAIN);
        board.gridLayouts()->proc_Load_Grid();
        QCOMPARE(order(board.CTV_MAIN).mid(2), design.mid(2));
        QCOMPARE(order(board.CTV_MAIN).first(), QStringLiteral("CTV_MAIN_CHK"));
    }

    // The column choice hides by caption in both grids ("0"), any other value shows; system columns and
    // the POS type of non-agents stay hidden; the check column follows the dispatch-board setting only.
    void columnChoice()
    {
        m_ini->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("배송원명"), QStringLiteral("0"));
        m_ini->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("도착지"), QStringLiteral("1"));
        USER_SET.ViewWorkControlType = QStringLiteral("1");
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_WK_NAME")));
        QVERIFY(hidden(board.CTV_MAIN_COMP, QStringLiteral("CTV_MAIN_COMP_WK_NAME")));
        QVERIFY(!hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_ADDR4")));
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_BR_CODE")));
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_POS_TYPE_CD")));
        QVERIFY(!hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_CHK")));
        QCOMPARE(widthOf(board.CTV_MAIN, QStringLiteral("CTV_MAIN_CHK")), 25);
        QVERIFY(hidden(board.CTV_MAIN_COMP, QStringLiteral("CTV_MAIN_COMP_CHK")));
        // Showing the board applies the user's rights again and keeps the column choice.
        board.show();
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_WK_NAME")));
        QVERIFY(!hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_CHK")));
        QVERIFY(hidden(board.CTV_MAIN_COMP, QStringLiteral("CTV_MAIN_COMP_CHK")));
    }

    // A grid the board gets later (hub legs) is placed from its own section at once and saves into it.
    void registeredGrid()
    {
        m_ini->WriteString(QStringLiteral("grdHUBView"), QStringLiteral("Name_0"), QStringLiteral("H_C"));
        m_ini->WriteString(QStringLiteral("grdHUBView"), QStringLiteral("Width_0"), QStringLiteral("120"));
        m_ini->WriteString(QStringLiteral("grdHUBView"), QStringLiteral("Name_1"), QStringLiteral("H_NONE"));
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        QStandardItemModel model(1, 3);
        for (int c = 0; c < 3; ++c)
            model.setHeaderData(c, Qt::Horizontal, QString(QStringLiteral("H_") + QLatin1Char(char('A' + c))),
                                Qt::UserRole);
        QTableView hub;
        hub.setModel(&model);
        board.gridLayouts()->registerGridLayout(&hub, QStringLiteral("grdHUBView"));
        QCOMPARE(order(&hub), (QStringList{"H_C", "H_A", "H_B"}));
        QCOMPARE(widthOf(&hub, QStringLiteral("H_C")), 120);

        QHeaderView *h = hub.horizontalHeader();
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        h->resizeSection(1, 140); // H_B
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_ini->ReadString(QStringLiteral("grdHUBView"), QStringLiteral("Width_2"), {}),
                     QStringLiteral("140"));
        QCOMPARE(m_ini->ReadString(QStringLiteral("grdHUBView"), QStringLiteral("Name_1"), {}), QStringLiteral("H_A"));
        QVERIFY(!m_ini->SectionExists(QStringLiteral("grdA3View")));
    }

    // The board's store-order, same-day and hub grids are placed from their own sections.
    void boardGridsTakeTheirSections_data()
    {
        QTest::addColumn<QString>("grid");
        for (const char *g : {"CTV_TAKEOUT", "grdA3View", "grdEndView", "grdHUBView"})
            QTest::newRow(g) << QString::fromLatin1(g);
    }

    void boardGridsTakeTheirSections()
    {
        QFETCH(QString, grid);
        TFRM_ORD board;
        auto *view = board.findChild<QTableView *>(grid);
        QVERIFY(view);
        QAbstractItemModel *m = view->model();
        int c = m->columnCount() - 1;
        while (c > 0 && view->isColumnHidden(c))
            --c;
        const QString last = m->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
        QVERIFY(!last.isEmpty());
        m_ini->WriteString(grid, QStringLiteral("Name_0"), last);
        m_ini->WriteString(grid, QStringLiteral("Width_0"), QStringLiteral("77"));
        board.gridLayouts()->proc_Load_Grid();
        QCOMPARE(order(view).first(), last);
        QCOMPARE(widthOf(view, last), 77);
    }

    // A layout that names the check column at another position leaves every other column's visibility
    // right and the check column first.
    void checkColumnNamedElsewhere()
    {
        writeFile(QByteArray("[MAIN_GIRD]\nName_5=CTV_MAIN_CHK\nName_6=CTV_MAIN_ADDR4\n"));
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        QCOMPARE(order(board.CTV_MAIN).first(), QStringLiteral("CTV_MAIN_CHK"));
        QVERIFY(!hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_ADDR4")));
        QVERIFY(hidden(board.CTV_MAIN, QStringLiteral("CTV_MAIN_TODAY_NO"))); // a system column
    }
};

QTEST_MAIN(TestGridLayouts)
#include "tst_gridlayouts.moc"
