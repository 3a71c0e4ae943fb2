// Words that another user typed are shown as words: a label left to Qt's guess becomes a plain-text label
// once the program's policy is installed (a label formatted on purpose keeps its format), and a tooltip
// that looks like markup (a widget's, a grid cell's, a menu item's) is shown literally while the tooltip
// property keeps the text as it came. The texts are those a hostile user would type.
#include "widgets/labels/plaintext.h"

#include "testenv.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

namespace {

const QString kPicture = QStringLiteral("<img src=\"/dev/zero\">");
const QString kFakeWarning =
    QStringLiteral("<h1><font color=red>경고: 서버 점검</font></h1><p>비밀번호를 다시 입력하세요</p>");

// Sends the tooltip event a hovering mouse would, at pos in w.
void hover(QWidget *w, const QPoint &pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &help);
}

} // namespace

class TstPlainText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        QVERIFY(kv::installPlainTextPolicy());
        QCOMPARE(kv::installPlainTextPolicy(), kv::installPlainTextPolicy()); // installed once
    }
    void cleanup() { QToolTip::hideText(); }

    void hostileTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a local picture") << kPicture;
        QTest::newRow("a formatted fake warning") << kFakeWarning;
        QTest::newRow("markup on the second line") << QStringLiteral("안내\n") + kPicture;
        QTest::newRow("ordinary words") << QStringLiteral("비가 옵니다 & 조심 < 3km");
    }

    // Labels: left to the guess they show plain text before they are first drawn; a label formatted on
    // purpose keeps its format. Drawing them reads no file and ends.
    void labelsShowWords_data() { hostileTexts_data(); }
    void labelsShowWords()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *guessed = new QLabel(text, &window);
        auto *rich = new QLabel(&window);
        rich->setTextFormat(Qt::RichText);
        rich->setText(QStringLiteral("<b>굵게</b>"));
        QLabel *helper = kv::plainLabel(text, &window);
        window.show();
        QCOMPARE(guessed->textFormat(), Qt::PlainText);
        QCOMPARE(guessed->text(), text);
        QCOMPARE(helper->textFormat(), Qt::PlainText);
        QCOMPARE(rich->textFormat(), Qt::RichText);
        QVERIFY(!window.grab().isNull());
        // A later text stays plain.
        guessed->setText(kPicture);
        QVERIFY(!guessed->grab().isNull());
        QCOMPARE(guessed->textFormat(), Qt::PlainText);
    }

    void toolTipText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("escaped");
        QTest::newRow("a local picture") << kPicture << true;
        QTest::newRow("a formatted fake warning") << kFakeWarning << true;
        QTest::newRow("ordinary words") << QStringLiteral("쿠폰 : 1000\n\r적립금 : 500") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void toolTipText()
    {
        QFETCH(QString, text);
        QFETCH(bool, escaped);
        const QString tip = kv::plainToolTip(text);
        QCOMPARE(tip != text, escaped);
        if (!escaped)
            return;
        // Read back as rich text, it is the words again, and nothing in it is an element any more.
        QTextDocument doc;
        doc.setHtml(tip);
        QCOMPARE(doc.toPlainText(), text);
        QVERIFY(!tip.contains(QStringLiteral("<img")));
        QVERIFY(!tip.contains(QStringLiteral("<font")));
    }

    // Where a user meets tooltips: a widget's, a grid cell's, a menu item's. Shown literally; the
    // property keeps the text (several windows keep a value there).
    void toolTipsShowWords_data() { hostileTexts_data(); }
    void toolTipsShowWords()
    {
        QFETCH(QString, text);
        const QString expected = kv::plainToolTip(text);

        QWidget window;
        window.resize(400, 300);
        auto *label = new QLabel(QStringLiteral("메모"), &window);
        label->setToolTip(text);
        auto *view = new QTableView(&window);
        view->setGeometry(0, 40, 380, 200);
        QStandardItemModel model(1, 1);
        auto *item = new QStandardItem(QStringLiteral("제목"));
        item->setToolTip(text);
        model.setItem(0, 0, item);
        view->setModel(&model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        hover(label, QPoint(2, 2));
        QCOMPARE(QToolTip::text(), expected);
        QCOMPARE(label->toolTip(), text);
        QToolTip::hideText();

        const QRect cell = view->visualRect(model.index(0, 0));
        hover(view->viewport(), cell.center());
        QCOMPARE(QToolTip::text(), expected);
        QToolTip::hideText();

        QMenu menu;
        menu.setToolTipsVisible(true);
        QAction *action = menu.addAction(QStringLiteral("상태 변경"));
        action->setToolTip(text);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        hover(&menu, menu.actionGeometry(action).center());
        QCOMPARE(QToolTip::text(), expected);
        QCOMPARE(action->toolTip(), text);
        menu.close();
    }
};

QTEST_MAIN(TstPlainText)
#include "tst_plaintext.moc"
