// The board's grid layouts built alone over three fake grids (live, completed and one registered later):
// a column moved or resized by the user's drag on a header is written to that grid's section of the
// settings file, the same change made by code is not (not even with a click that follows), and only the
// user's move of a live column is told.

#include "foundation/system/inifile.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

// A grid whose columns carry the names the layouts are saved under.
void fillColumns(QTableView &view, const QString &prefix)
{
    auto *m = new QStandardItemModel(1, 3, &view);
    for (int c = 0; c < 3; ++c)
        m->setHeaderData(c, Qt::Horizontal, QString(prefix + QString::number(c)), Qt::UserRole);
    view.setModel(m);
}

// A mouse button pressed and released on the header's viewport around `change`, as a drag does.
template <class Change> void byUser(QTableView &view, Change change)
{
    QWidget *viewport = view.horizontalHeader()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    change();
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents(); // the layout is saved once the header finished the gesture
}

} // namespace

class TestGridLayoutsAlone : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<kv::IniFile> m_ini;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_ini = std::make_unique<kv::IniFile>(m_folder->filePath(QStringLiteral("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
    }
    void cleanup()
    {
        go_IniFile = nullptr;
        m_ini.reset();
        m_folder.reset();
    }

    void onlyTheUsersChangeIsSaved_data()
    {
        QTest::addColumn<int>("grid");  // 0 live, 1 completed, 2 registered
        QTest::addColumn<bool>("move"); // a move, else a resize
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("told");
        QTest::newRow("live, moved by the user") << 0 << true << true << "MAIN_GIRD" << true;
        QTest::newRow("live, resized by the user") << 0 << false << true << "MAIN_GIRD" << false;
        QTest::newRow("live, moved by code") << 0 << true << false << "MAIN_GIRD" << false;
        QTest::newRow("completed, moved by the user") << 1 << true << true << "MAIN_GIRD_COMP" << false;
        QTest::newRow("completed, resized by code") << 1 << false << false << "MAIN_GIRD_COMP" << false;
        QTest::newRow("registered, resized by the user") << 2 << false << true << "CTV_TAKEOUT" << false;
        QTest::newRow("registered, moved by code") << 2 << true << false << "CTV_TAKEOUT" << false;
    }
    void onlyTheUsersChangeIsSaved()
    {
        QFETCH(int, grid);
        QFETCH(bool, move);
        QFETCH(bool, user);
        QFETCH(QString, section);
        QFETCH(bool, told);
        QTableView live, comp, store;
        fillColumns(live, QStringLiteral("CTV_MAIN_C"));
        fillColumns(comp, QStringLiteral("CTV_MAIN_COMP_C"));
        fillColumns(store, QStringLiteral("CTV_TAKEOUT_C"));
        QObject board;
        BoardGridLayouts layouts(&board, &live, &comp, [] { return false; });
        layouts.registerGridLayout(&store, QStringLiteral("CTV_TAKEOUT"));
        QSignalSpy moved(&layouts, &BoardGridLayouts::liveColumnsMoved);

        QTableView &view = grid == 0 ? live : grid == 1 ? comp : store;
        QHeaderView *header = view.horizontalHeader();
        const auto change = [&] {
            if (move)
                header->moveSection(0, 2);
            else
                header->resizeSection(1, 173);
        };
        if (user) {
            byUser(view, change);
        } else {
            // A click on the header after the change moves nothing: still nothing to save.
            change();
            byUser(view, [] {});
        }
        QCoreApplication::processEvents();

        for (const QString &s :
             {QStringLiteral("MAIN_GIRD"), QStringLiteral("MAIN_GIRD_COMP"), QStringLiteral("CTV_TAKEOUT")})
            QCOMPARE(m_ini->SectionExists(s), user && s == section);
        if (user) {
            // What the grid shows: the first column at the end after a move, the new width after a resize.
            const QString first = view.model()->headerData(0, Qt::Horizontal, Qt::UserRole).toString();
            QCOMPARE(m_ini->ReadString(section, QStringLiteral("Name_2"), QString()),
                     move ? first : view.model()->headerData(2, Qt::Horizontal, Qt::UserRole).toString());
            if (!move)
                QCOMPARE(m_ini->ReadString(section, QStringLiteral("Width_1"), QString()), QStringLiteral("173"));
        }
        QCOMPARE(moved.size(), told ? 1 : 0);
    }
};

QTEST_MAIN(TestGridLayoutsAlone)
#include "tst_gridlayoutsalone.moc"
