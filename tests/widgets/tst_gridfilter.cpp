// The grid filter: the filter row's texts (contains, case-insensitive, ANDed over columns), the header's
// value lists and their "(전체)" entry, both on top of a base filter, and the boxes kept aligned with the
// header sections through resizes, hidden columns and horizontal scrolling.

#include "testenv.h"
#include "widgets/grids/filterheader.h"
#include "widgets/grids/gridfilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using kv::GridFilterModel;

namespace {

// Base filter: rows whose column 3 reads "Y".
class OnlyY : public GridFilterModel
{
public:
    using GridFilterModel::GridFilterModel;

protected:
    bool acceptsBaseRow(int sourceRow, const QModelIndex &parent) const override
    {
        return sourceModel()->index(sourceRow, 3, parent).data().toString() == QLatin1String("Y");
    }
};

// Store, address, fee, bundleable.
struct Grid
{
    QStandardItemModel model{0, 4};
    OnlyY filter;

    Grid()
    {
        const QList<QStringList> rows{{"가나 치킨", "서울 강남구", "3,000", "Y"},      // 0
                                      {"다라 피자", "서울 서초구", "3,500", "Y"},      // 1
                                      {"마바 Chicken", "부산 해운대구", "3,000", "Y"}, // 2
                                      {"사아 족발", "서울 강남구", "4,000", "N"},      // 3
                                      {"자차 치킨", "서울 강남구", "", "Y"}};          // 4
        for (const QStringList &r : rows) {
            QList<QStandardItem *> items;
            for (const QString &v : r)
                items << new QStandardItem(v);
            model.appendRow(items);
        }
        filter.setSourceModel(&model);
    }
    QList<int> shown() const
    {
        QList<int> out;
        for (int r = 0; r < filter.rowCount(); ++r)
            out << filter.mapToSource(filter.index(r, 0)).row();
        return out;
    }
};

} // namespace

class TestGridFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void filters_data()
    {
        QTest::addColumn<QStringList>("texts");  // per column, empty = none
        QTest::addColumn<QStringList>("values"); // per column, "-" = none
        QTest::addColumn<QList<int>>("shown");
        const QStringList noText{"", "", "", ""};
        const QStringList noValue{"-", "-", "-", "-"};
        QTest::newRow("nothing: base filter only") << noText << noValue << QList<int>{0, 1, 2, 4};
        QTest::newRow("contains") << QStringList{"치킨", "", "", ""} << noValue << QList<int>{0, 4};
        QTest::newRow("case-insensitive") << QStringList{"chick", "", "", ""} << noValue << QList<int>{2};
        QTest::newRow("surrounding blanks ignored") << QStringList{"  피자 ", "", "", ""} << noValue << QList<int>{1};
        QTest::newRow("two boxes ANDed") << QStringList{"치킨", "강남", "", ""} << noValue << QList<int>{0, 4};
        QTest::newRow("ANDed to nothing") << QStringList{"피자", "부산", "", ""} << noValue << QList<int>{};
        QTest::newRow("base filter wins over text") << QStringList{"족발", "", "", ""} << noValue << QList<int>{};
        QTest::newRow("display text, with separators") << QStringList{"", "", "3,0", ""} << noValue << QList<int>{0, 2};
        QTest::newRow("value equals, not contains")
            << noText << QStringList{"-", "-", "3,000", "-"} << QList<int>{0, 2};
        QTest::newRow("empty value picks empty cells") << noText << QStringList{"-", "-", "", "-"} << QList<int>{4};
        QTest::newRow("value and text ANDed")
            << QStringList{"치킨", "", "", ""} << QStringList{"-", "서울 강남구", "-", "-"} << QList<int>{0, 4};
        QTest::newRow("value of a row the base filter hides")
            << noText << QStringList{"-", "-", "4,000", "-"} << QList<int>{};
    }
    void filters()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, shown);
        Grid g;
        for (int c = 0; c < 4; ++c) {
            g.filter.setColumnText(c, texts.at(c));
            if (values.at(c) != QLatin1String("-"))
                g.filter.setColumnValue(c, values.at(c));
        }
        QCOMPARE(g.shown(), shown);
        // Lifting every condition gives back the base filter's rows.
        g.filter.clearUserFilters();
        QCOMPARE(g.shown(), (QList<int>{0, 1, 2, 4}));
    }

    // The filter follows changes of the source rows and of the base filter's inputs.
    void followsSourceChanges()
    {
        Grid g;
        g.filter.setDynamicSortFilter(true);
        g.filter.setColumnText(0, QStringLiteral("치킨"));
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
        g.model.item(1, 0)->setText(QStringLiteral("다라 치킨"));
        QCOMPARE(g.shown(), (QList<int>{0, 1, 4}));
        g.model.item(0, 3)->setText(QStringLiteral("N"));
        QCOMPARE(g.shown(), (QList<int>{1, 4}));
        g.model.removeRow(4);
        QCOMPARE(g.shown(), (QList<int>{1}));
    }

    void headerChoices_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("otherText"); // text of column 0 while the list is built
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("fee: distinct, sorted, base filter applied")
            << 2 << QString() << QStringList{kv::kGridFilterAll, "", "3,000", "3,500"};
        QTest::newRow("address: duplicates once")
            << 1 << QString() << QStringList{kv::kGridFilterAll, "부산 해운대구", "서울 강남구", "서울 서초구"};
        QTest::newRow("address under the other box")
            << 1 << QStringLiteral("치킨") << QStringList{kv::kGridFilterAll, "서울 강남구"};
        QTest::newRow("own box ignored for own list")
            << 0 << QStringLiteral("피자")
            << QStringList{kv::kGridFilterAll, "가나 치킨", "다라 피자", "마바 Chicken", "자차 치킨"};
    }
    void headerChoices()
    {
        QFETCH(int, column);
        QFETCH(QString, otherText);
        QFETCH(QStringList, choices);
        Grid g;
        kv::GridFilterTableView view;
        view.setModel(&g.filter);
        kv::GridFilterRow row(&view, &g.filter);
        row.editor(0)->setText(otherText);
        QCOMPARE(row.headerChoices(column), choices);
        // The menu offers the same entries, "(전체)" checked while the column has no value.
        std::unique_ptr<QMenu> menu(row.headerMenu(column, nullptr));
        QCOMPARE(menu->actions().size(), choices.size());
        QVERIFY(menu->actions().first()->isChecked());
    }

    // The value list names each value as the grid shows it: an "&" in a value is no shortcut marker that
    // the menu would hide (a store "김밥&라면" listed as "김밥라면"); choosing the entry filters by the value.
    void valueListShowsValuesAsTheyAre_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand") << QStringLiteral("김밥&라면");
        QTest::newRow("two ampersands") << QStringLiteral("A&&B 치킨");
        QTest::newRow("ampersand last") << QStringLiteral("치킨&");
    }
    void valueListShowsValuesAsTheyAre()
    {
        QFETCH(QString, value);
        Grid g;
        g.model.item(1, 0)->setText(value);
        std::unique_ptr<QMenu> menu(kv::gridFilterMenu(&g.filter, 0, nullptr));
        QStringList shown;
        QAction *entry = nullptr;
        for (QAction *a : menu->actions()) {
            shown << a->iconText(); // the text the menu draws, shortcut markers taken out
            if (a->iconText() == value)
                entry = a;
        }
        QVERIFY2(entry, qPrintable(shown.join(QLatin1Char('|'))));
        entry->trigger();
        QCOMPARE(g.shown(), (QList<int>{1}));
    }

    // A header with filter buttons: a press on a column's button opens its value list and the entry
    // chosen filters the grid; a press elsewhere in the section, or on a column without a button, opens
    // nothing.
    void filterButtonHeader()
    {
        Grid g;
        QTableView view;
        auto *header = new kv::FilterButtonHeader(&g.filter, {1});
        view.setHorizontalHeader(header);
        view.setModel(&g.filter);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(header->buttonRect(0).isEmpty());
        const QRect button = header->buttonRect(1);
        QVERIFY(!button.isEmpty());
        QStringList offered;
        auto chooseWhenShown = [&offered](const QString &entry) {
            QTimer::singleShot(0, [&offered, entry] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction *a : menu->actions()) {
                    offered << a->text();
                    if (a->text() == entry)
                        a->trigger();
                }
                menu->close();
            });
        };
        chooseWhenShown(QStringLiteral("서울 강남구"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
        QCOMPARE(offered, (QStringList{kv::kGridFilterAll, "부산 해운대구", "서울 강남구", "서울 서초구"}));
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
        offered.clear();
        chooseWhenShown(QString()); // closes a menu that should not have opened
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 2, button.center().y()));
        chooseWhenShown(QString());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) - 4, button.center().y()));
        QTest::qWait(50);
        QVERIFY(offered.isEmpty());
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
    }

    // Choosing a value filters the column to it; "(전체)" lifts it; the filter row's text stays.
    void chooseHeaderValue()
    {
        Grid g;
        kv::GridFilterTableView view;
        view.setModel(&g.filter);
        kv::GridFilterRow row(&view, &g.filter);
        row.editor(0)->setText(QStringLiteral("치킨"));
        row.chooseHeaderValue(1, QStringLiteral("서울 강남구"));
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
        row.chooseHeaderValue(2, QStringLiteral("3,000"));
        QCOMPARE(g.shown(), (QList<int>{0}));
        std::unique_ptr<QMenu> menu(row.headerMenu(2, nullptr));
        const QList<QAction *> acts = menu->actions();
        QVERIFY(!acts.first()->isChecked());
        // Triggering "(전체)" in the menu lifts the fee value.
        acts.first()->trigger();
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
        row.chooseHeaderValue(1, kv::kGridFilterAll);
        QCOMPARE(g.shown(), (QList<int>{0, 4}));
        row.editor(0)->clear();
        QCOMPARE(g.shown(), (QList<int>{0, 1, 2, 4}));
    }

    // The boxes sit between the header and the rows, one per shown column, over their sections.
    void alignedWithHeader()
    {
        Grid g;
        kv::GridFilterTableView view;
        view.setModel(&g.filter);
        view.setColumnHidden(3, true);
        view.resize(300, 200);
        kv::GridFilterRow row(&view, &g.filter);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *h = view.horizontalHeader();
        auto check = [&] {
            for (int c = 0; c < 3; ++c) {
                const QLineEdit *e = row.editor(c);
                QVERIFY(e->isVisible());
                QCOMPARE(e->x(), h->sectionViewportPosition(c));
                QCOMPARE(e->width(), h->sectionSize(c));
            }
            QVERIFY(!row.editor(3)->isVisible());
            QCOMPARE(row.geometry().top(), h->geometry().bottom() + 1);
            QCOMPARE(view.viewport()->geometry().top(), row.geometry().bottom() + 1);
        };
        check();
        view.setColumnWidth(0, 180);
        view.setColumnWidth(1, 160);
        check();
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QVERIFY(view.horizontalScrollBar()->value() > 0);
        check();
        QVERIFY(row.editor(0)->x() < 0);
        // Typing filters at once.
        QTest::keyClicks(row.editor(0), QStringLiteral("chick"));
        QCOMPARE(g.shown(), (QList<int>{2}));
    }
};

QTEST_MAIN(TestGridFilter)
#include "tst_gridfilter.moc"
