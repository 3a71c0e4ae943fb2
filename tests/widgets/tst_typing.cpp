// Typed text told apart from commands: a shortcut or a navigation key types nothing, a paste types the
// clipboard; a phone box keeps digits, "-" and blanks of what the user types or pastes; an amount box
// types over its "0"; the boxes that take typing told from those that only show.

#include "testenv.h"
#include "widgets/inputs/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

class TstTyping : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void typedText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("typed");
        const std::optional<QString> nothing;
        QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << "7"
                               << std::optional<QString>(QStringLiteral("7"));
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a"
                                << std::optional<QString>(QStringLiteral("a"));
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b"
                                   << std::optional<QString>(QString(QChar(8)));
        QTest::newRow("select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << nothing;
        QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << nothing;
        QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "\x1a" << nothing;
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "\x7f" << nothing;
        QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << "" << nothing;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << nothing;
        QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16"
                               << std::optional<QString>(QStringLiteral("010-1234 abc"));
    }
    void typedText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, typed);
        QApplication::clipboard()->setText(QStringLiteral("010-1234 abc"));
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(kv::typedText(&event), typed);
    }

    void phoneBoxTakesDigitsDashesAndBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and dashes") << "010-1234-5678"
                                           << "010-1234-5678";
        QTest::newRow("letters dropped") << "010-abcd-1234"
                                         << "010--1234";
        QTest::newRow("blanks kept") << "02 123 4567"
                                     << "02 123 4567";
        QTest::newRow("signs dropped") << "+82(10)"
                                       << "8210";
    }
    void phoneBoxTakesDigitsDashesAndBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit edit;
        kv::acceptPhoneTyping(&edit);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        // A pasted text with a letter is refused whole; the program's own text (a masked number) stays.
        edit.clear();
        QApplication::clipboard()->setText(QStringLiteral("010-12a4"));
        edit.paste();
        QCOMPARE(edit.text(), QString());
        edit.setText(QStringLiteral("010-****-1234"));
        QCOMPARE(edit.text(), QStringLiteral("010-****-1234"));
    }

    void amountTextLosesLeadingZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("separators");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed after the 0") << "01000" << false << "1000";
        QTest::newRow("typed after the 0, grouped") << "05000" << true << "5,000";
        QTest::newRow("the 0 alone") << "0" << true << "0";
        QTest::newRow("zeros only") << "000" << false << "0";
        QTest::newRow("regrouped after a digit") << "1,0000" << true << "10,000";
        QTest::newRow("a million") << "1234567" << true << "1,234,567";
        QTest::newRow("separators dropped without grouping") << "1,000" << false << "1000";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("a letter: kept for the checks") << "10a0" << true << "10a0";
        QTest::newRow("a minus: kept") << "-100" << true << "-100";
    }
    void amountTextLosesLeadingZeros()
    {
        QFETCH(QString, text);
        QFETCH(bool, separators);
        QFETCH(QString, shown);
        QCOMPARE(kv::typedAmountText(text, separators), shown);
    }

    // Typing into an amount box that holds the program's "0": the digits replace it; the cursor stays after
    // the digit typed, also when a digit goes in at the front of a grouped number.
    void amountBoxTypesOverItsZero_data()
    {
        QTest::addColumn<bool>("separators");
        QTest::addColumn<QString>("afterTyping");
        QTest::addColumn<QString>("afterFrontDigit");
        QTest::newRow("plain") << false << "1000"
                               << "2100";
        QTest::newRow("grouped") << true << "1,000"
                                 << "2,100";
    }
    void amountBoxTypesOverItsZero()
    {
        QFETCH(bool, separators);
        QFETCH(QString, afterTyping);
        QFETCH(QString, afterFrontDigit);
        QLineEdit edit;
        kv::acceptAmountTyping(&edit, separators);
        edit.setText(QStringLiteral("0"));
        QCOMPARE(edit.text(), QStringLiteral("0"));
        QTest::keyClicks(&edit, QStringLiteral("1000"));
        QCOMPARE(edit.text(), afterTyping);
        QCOMPARE(edit.cursorPosition(), int(afterTyping.size()));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("100"));
        QCOMPARE(edit.cursorPosition(), 3);
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QStringLiteral("2"));
        QCOMPARE(edit.text(), afterFrontDigit);
        QCOMPARE(edit.cursorPosition(), 1);
        // The program's own text stays as it is set.
        edit.setText(QStringLiteral("007"));
        QCOMPARE(edit.text(), QStringLiteral("007"));
    }

    void boxesThatTakeTyping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("takes");
        QTest::newRow("edit") << "edit" << false << true << true;
        QTest::newRow("read-only edit") << "edit" << true << true << false;
        QTest::newRow("disabled edit") << "edit" << false << false << false;
        QTest::newRow("text box") << "text" << false << true << true;
        QTest::newRow("read-only text box") << "text" << true << true << false;
        QTest::newRow("rich text box") << "rich" << false << true << true;
        QTest::newRow("spin box") << "spin" << false << true << true;
        QTest::newRow("read-only spin box") << "spin" << true << true << false;
        QTest::newRow("editable combo") << "editable combo" << false << true << true;
        QTest::newRow("editable combo's edit") << "combo edit" << false << true << true;
        QTest::newRow("picking combo") << "combo" << false << true << false;
        QTest::newRow("button") << "button" << false << true << false;
        QTest::newRow("label") << "label" << false << true << false;
    }
    void boxesThatTakeTyping()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readOnly);
        QFETCH(bool, enabled);
        QWidget owner;
        QWidget *w = nullptr;
        if (kind == QLatin1String("edit")) {
            auto *e = new QLineEdit(&owner);
            e->setReadOnly(readOnly);
            w = e;
        } else if (kind == QLatin1String("text")) {
            auto *e = new QPlainTextEdit(&owner);
            e->setReadOnly(readOnly);
            w = e;
        } else if (kind == QLatin1String("rich")) {
            w = new QTextEdit(&owner);
        } else if (kind == QLatin1String("spin")) {
            auto *e = new QSpinBox(&owner);
            e->setReadOnly(readOnly);
            w = e;
        } else if (kind.contains(QLatin1String("combo"))) {
            auto *c = new QComboBox(&owner);
            c->setEditable(kind != QLatin1String("combo"));
            w = kind == QLatin1String("combo edit") ? static_cast<QWidget *>(c->lineEdit()) : c;
        } else if (kind == QLatin1String("button")) {
            w = new QPushButton(&owner);
        } else {
            w = new QLabel(&owner);
        }
        w->setEnabled(enabled);
        QTEST(kv::takesTyping(w), "takes");
        QVERIFY(!kv::takesTyping(nullptr));
    }
};

QTEST_MAIN(TstTyping)
#include "tst_typing.moc"
