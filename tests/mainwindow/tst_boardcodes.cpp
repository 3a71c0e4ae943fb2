// The order board's code columns, cancel-reason menus and font size as the main window sets them up from
// its code pickers and the user's settings, offscreen.

#include "../orders/orderfixtures.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/orderrecords.h"
#include "orders/sameday/samedayboard.h"
#include "session/lists/codecolumns.h"
#include "session/lists/codetables.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridhelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QtTest>

using namespace kv::test;

Q_DECLARE_METATYPE(kv::CodeColumnSet)

namespace {

PA1Order record(const QStringList &values)
{
    auto o = std::make_shared<TA1ORDER>();
    kv::orders::proc_ParseA1Row(*o, values);
    kv::orders::refreshDerived(*o);
    return o;
}

kv::CodeItem item(const char *value, const char *description)
{
    return {QString::fromUtf8(value), QString::fromUtf8(description)};
}

// Whether some grid of the board has a column of that component name.
bool boardHasColumn(TFRM_ORD &board, const QString &name)
{
    kv::orders::SameDayBoard *s = board.sameDayBoard();
    return board.liveColumn(name) >= 0 || board.compColumn(name) >= 0 || s->live.columnOf(name) >= 0 ||
           s->comp.columnOf(name) >= 0 || s->store.model()->columnOf(name) >= 0 || s->hub.model()->columnOf(name) >= 0;
}

} // namespace

class TestBoardCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<TFRM_ORD> m_board;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        kv::resetCodePickers();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        m_board = std::make_unique<TFRM_ORD>();
    }
    void cleanup()
    {
        m_board.reset();
        kv::resetCodePickers();
        m_folder.reset();
    }

    // Every column a picker is a template of is a column of the board: a misspelt name would leave that
    // column showing bare codes without any sign.
    void everyTemplateNamesABoardColumn_data()
    {
        QTest::addColumn<kv::CodeColumnSet>("set");
        QTest::newRow("common codes") << kv::CodeColumnSet::Common;
        QTest::newRow("order paths") << kv::CodeColumnSet::OrderPath;
        QTest::newRow("POS types") << kv::CodeColumnSet::PosType;
    }
    void everyTemplateNamesABoardColumn()
    {
        QFETCH(kv::CodeColumnSet, set);
        const auto templates = kv::codeColumnTemplates(set);
        QVERIFY(!templates.isEmpty());
        QStringList missing;
        for (const auto &t : templates)
            if (!boardHasColumn(*m_board, t.first))
                missing << t.first;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // The delivery-type columns show the names of the picker's codes; a code the picker does not hold
    // (an inactive type) shows bare; a code loaded after the columns were set shows its name at once.
    void deliveryTypeColumnsShowNames_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ordering type") << "CTV_MAIN_DRVY_TYPE_CD" << int(DVRY_TYPE) << "D11"
                                       << "배달A";
        QTest::newRow("store's type") << "CTV_MAIN_ST_DVRY_TYPE_CD" << 54 << "D12"
                                      << "배달B";
        QTest::newRow("inactive type") << "CTV_MAIN_DRVY_TYPE_CD" << int(DVRY_TYPE) << "D99"
                                       << "D99";
        QTest::newRow("loaded later") << "CTV_MAIN_DRVY_TYPE_CD" << int(DVRY_TYPE) << "D13"
                                      << "늦은배달";
    }
    void deliveryTypeColumnsShowNames()
    {
        QFETCH(QString, column);
        QFETCH(int, value);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        kv::codePickers().CCB_O8 = {item("D11", "배달A"), item("D12", "배달B")};
        m_board->setCodeColumns(kv::codeColumnLookups(kv::CodeColumnSet::Common));
        kv::orders::DeliveryOrderModel *model = m_board->liveModel();
        const int row = model->appendOrder(
            record(a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"), {{value, code}})));
        kv::codePickers().CCB_O8.append(item("D13", "늦은배달"));
        const QModelIndex at = model->index(row, m_board->liveColumn(column));
        QCOMPARE(at.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(at.data(Qt::EditRole).toString(), code); // filters and counters keep the code
    }

    // The service type shows the order-type picker's names and keeps its design words for a code the
    // picker does not name; the order counts show the count picker's words.
    void serviceTypeFallsBackToItsDesignWords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named by the server") << "1"
                                             << "일반";
        QTest::newRow("design word") << "1001"
                                     << "주문+내그룹";
        QTest::newRow("unknown") << "7"
                                 << "7";
    }
    void serviceTypeFallsBackToItsDesignWords()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        constexpr int orderTypeValue = 4;
        kv::codePickers().CCB_O1 = {item("1", "일반")};
        m_board->setCodeColumns(kv::codeColumnLookups(kv::CodeColumnSet::Common));
        kv::orders::DeliveryOrderModel *model = m_board->liveModel();
        const int row = model->appendOrder(record(
            a1Values(QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("1"), {{orderTypeValue, code}})));
        QCOMPARE(model->index(row, m_board->liveColumn(QStringLiteral("CTV_MAIN_TYPE_CD"))).data().toString(), shown);
        const auto counts = kv::codeColumnLookups(kv::CodeColumnSet::Common).value(QStringLiteral("CTV_MAIN_DRVY_CNT"));
        QCOMPARE(counts(QStringLiteral("3")), QStringLiteral("5건 이상"));
    }

    // The four cancel menus list every reason once, in the picker's order, with their tags and hints, and
    // they are the menus the order and same-day menus open.
    void cancelMenusListTheReasons()
    {
        m_board->orderMenu()->buildCancelMenus(
            {{QStringLiteral("고객취소"), QStringLiteral("4101")}, {QStringLiteral("기타"), QStringLiteral("X1")}});
        m_board->orderMenu()->buildCancelMenus(
            {{QStringLiteral("고객취소"), QStringLiteral("4101")},
             {QStringLiteral("기타"), QStringLiteral("X1")}}); // rebuilt, not doubled
        struct Expect
        {
            QMenu *menu;
            QList<int> tags;
            int group;
        };
        const Expect menus[] = {{kv::test::namedControl<QMenu>(m_board.get(), "PPM_CANCEL"), {4101, 1001}, 0},
                                {kv::test::namedControl<QMenu>(m_board.get(), "NStatusCancel"), {4002, 4002}, 0},
                                {kv::test::namedControl<QMenu>(m_board.get(), "NStatusCancelNAcc"), {4002, 4002}, 1},
                                {m_board->orderMenu()->sameDayCancelMenu(), {4002, 4002}, 1}};
        for (const Expect &e : menus) {
            QVERIFY(e.menu);
            const QList<QAction *> actions = e.menu->actions();
            QCOMPARE(actions.size(), 2);
            QCOMPARE(actions.at(0)->text(), QStringLiteral("고객취소"));
            QCOMPARE(actions.at(1)->text(), QStringLiteral("기타"));
            QCOMPARE(actions.at(1)->toolTip(), QStringLiteral("X1"));
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(actions.at(i)->data().toInt(), e.tags.at(i));
                QCOMPARE(actions.at(i)->property("GroupIndex").toInt(), e.group);
            }
        }
        // The order menu's cancel items open these very menus.
        QCOMPARE(m_board->orderMenu()->popupAction(kv::orders::MenuItem::NStatusCancel)->menu(),
                 kv::test::namedControl<QMenu>(m_board.get(), "NStatusCancel"));
        QCOMPARE(m_board->orderMenu()->popupAction(kv::orders::MenuItem::NStatusCancelNAcc)->menu(),
                 kv::test::namedControl<QMenu>(m_board.get(), "NStatusCancelNAcc"));
        QCOMPARE(m_board->sameDayMenu()->sameDayAction(kv::orders::SameDayItem::mnDayChg4002)->menu(),
                 m_board->orderMenu()->sameDayCancelMenu());
        MsgBoxAnswerer boxes;
        // A reason of the store-order cancel menu does nothing: no window pops that menu up.
        kv::test::namedControl<QMenu>(m_board.get(), "PPM_CANCEL")->actions().at(0)->trigger();
        QCOMPARE(boxes.shownCount(), 0);
        // A same-day cancel reason without a parcel the menu opened on asks nothing.
        m_board->orderMenu()->sameDayCancelMenu()->actions().at(0)->trigger();
        QCOMPARE(boxes.shownCount(), 0);
        // On a parcel it asks with the parcel and the reason's caption; declined, nothing more happens.
        m_board->sameDayMenu()->pinParcel(m_board->grdA3View, QStringLiteral("P2601000001"), QStringLiteral("2001"));
        boxes.no();
        m_board->orderMenu()->sameDayCancelMenu()->actions().at(0)->trigger();
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("Q"));
        QCOMPARE(boxes.last().text,
                 kv::statusChangeQuestion(QStringLiteral("P2601000001"), QStringLiteral("고객취소")));
    }

    void fontSizeSetsRowHeights_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("pointSize"); // -1: the grid keeps its font
        QTest::newRow("8") << 8 << 27 << 8;
        QTest::newRow("10") << 10 << 29 << 10;
        QTest::newRow("11 steps by two") << 11 << 31 << 11;
        QTest::newRow("14") << 14 << 34 << 14;
        QTest::newRow("16 is not in the table") << 16 << 26 << 16;
        QTest::newRow("0 from a broken file") << 0 << 26 << -1;
        QTest::newRow("negative") << -3 << 26 << -1;
    }
    void fontSizeSetsRowHeights()
    {
        QFETCH(int, size);
        QFETCH(int, row);
        QFETCH(int, pointSize);
        const int before = m_board->CTV_MAIN->font().pointSize();
        USER_SET.FONT_SIZE = size;
        m_board->applyGridFontSize();
        QCOMPARE(USER_SET.DATA_HEIGHT, row);
        for (QTableView *view : {m_board->CTV_MAIN, m_board->CTV_MAIN_COMP}) {
            QCOMPARE(view->verticalHeader()->defaultSectionSize(), row);
            QCOMPARE(view->horizontalHeader()->height(), row + 5);
            QCOMPARE(view->font().pointSize(), pointSize < 0 ? before : pointSize);
        }
    }
};

QTEST_MAIN(TestBoardCodes)
#include "tst_boardcodes.moc"
