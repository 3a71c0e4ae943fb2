// The rider card's geometry: how wide cards grow in a view of a given width, how tall a card is for the
// slot count, and which part of the card a point falls on (the "배차" button, a slot, the foot), with the
// slots beyond the slot count out of reach.

#include "dispatch/orderboard/ridercardlayout.h"

#include <QtTest>

using kv::dispatch::RiderCardLayout;
using Part = RiderCardLayout::Part;

Q_DECLARE_METATYPE(RiderCardLayout::Part)

class TestRiderCardLayout : public QObject
{
    Q_OBJECT

private slots:
    void cardWidth_data()
    {
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        // Narrower than one card: the card keeps its minimum and the view scrolls.
        QTest::newRow("narrow") << 100 << 165 << 1;
        QTest::newRow("one card exactly") << 175 << 165 << 1;
        // Room for one and a half: the one card takes the row.
        QTest::newRow("one wide") << 300 << 290 << 1;
        QTest::newRow("two exactly") << 345 << 165 << 2;
        QTest::newRow("three shared") << 526 << 168 << 3;
        QTest::newRow("the board's panel") << 1000 << 194 << 5;
    }
    void cardWidth()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, width);
        QFETCH(int, perRow);
        const int w = RiderCardLayout::cardWidth(viewWidth);
        QCOMPARE(w, width);
        QVERIFY(w >= RiderCardLayout::kMinWidth);
        // The cards of a row and their indents fit the view (when a single card does).
        if (viewWidth >= RiderCardLayout::kMinWidth + 2 * RiderCardLayout::kIndent)
            QVERIFY(perRow * (w + RiderCardLayout::kIndent) + RiderCardLayout::kIndent <= viewWidth);
        // One more card would not fit at the minimum width.
        QVERIFY((perRow + 1) * (RiderCardLayout::kMinWidth + RiderCardLayout::kIndent) + RiderCardLayout::kIndent >
                viewWidth);
    }

    void heightFollowsSlots_data()
    {
        QTest::addColumn<int>("shown");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
        QTest::newRow("9") << 9;
    }
    void heightFollowsSlots()
    {
        QFETCH(int, shown);
        RiderCardLayout l;
        l.shownSlots = shown;
        // Head, the shown slots, foot: one line each.
        QCOMPARE(l.height(), 2 * RiderCardLayout::kPadding + (shown + 2) * RiderCardLayout::kLine);
        QVERIFY(l.attendRect().top() >= l.slotAddrRect(shown).bottom());
        QVERIFY(l.attendRect().bottom() < l.height());
        QVERIFY(l.slotAddrRect(shown + 1).isNull());
        QVERIFY(l.slotTimeRect(0).isNull());
        for (int n = 1; n <= shown; ++n) {
            QCOMPARE(l.slotTimeRect(n).width(), RiderCardLayout::kTimeWidth);
            QVERIFY(l.slotAddrRect(n).left() > l.slotTimeRect(n).right());
            QVERIFY(l.slotAddrRect(n).right() < l.width);
        }
    }

    void hit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("slot");
        const int line = RiderCardLayout::kLine, pad = RiderCardLayout::kPadding;
        const int mid = pad + line / 2;
        QTest::newRow("name") << 165 << QPoint(10, mid) << Part::Name << 0;
        QTest::newRow("button, narrow card") << 165 << QPoint(165 - pad - 5, mid) << Part::Button << 0;
        QTest::newRow("button's left edge") << 165 << QPoint(165 - pad - 50, mid) << Part::Button << 0;
        // A widened card keeps its button at the right edge.
        QTest::newRow("button, wide card") << 300 << QPoint(300 - pad - 10, mid) << Part::Button << 0;
        QTest::newRow("left of a wide card's button") << 300 << QPoint(165 - pad - 10, mid) << Part::Name << 0;
        QTest::newRow("slot 1 minutes") << 165 << QPoint(pad + 5, mid + line) << Part::Slot << 1;
        QTest::newRow("slot 3 address") << 165 << QPoint(100, mid + 3 * line) << Part::Slot << 3;
        QTest::newRow("foot attendance") << 165 << QPoint(20, mid + 4 * line) << Part::Foot << 0;
        QTest::newRow("foot count") << 165 << QPoint(150, mid + 4 * line) << Part::Foot << 0;
        QTest::newRow("padding") << 165 << QPoint(1, 1) << Part::None << 0;
        QTest::newRow("below the card") << 165 << QPoint(20, mid + 6 * line) << Part::None << 0;
    }
    void hit()
    {
        QFETCH(int, width);
        QFETCH(QPoint, point);
        QFETCH(Part, part);
        QFETCH(int, slot);
        RiderCardLayout l;
        l.width = width;
        l.shownSlots = 3;
        int gotSlot = 0;
        QCOMPARE(l.hit(point, &gotSlot), part);
        QCOMPARE(gotSlot, slot);
    }
};

QTEST_GUILESS_MAIN(TestRiderCardLayout)
#include "tst_ridercardlayout.moc"
