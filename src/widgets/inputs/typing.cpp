/*
 * Reads key presses as typed text, limits or rewrites what a line edit takes, and tells whether a
 * widget takes typing. A phone box refuses a wrong character through its validator, while an
 * amount box lets the edit through and is then rewritten by a slot that runs typedAmountText() and
 * puts the cursor back. The slot hangs on textEdited, which setText() does not emit, so the
 * rewrite does not set itself off again.
 */
#include "widgets/inputs/typing.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextEdit>

#include <algorithm>

namespace kv {

std::optional<QString> typedText(const QKeyEvent *event)
{
    // Paste is tested before the modifiers, since Ctrl+V would otherwise count as a command that
    // types nothing.
    if (event->matches(QKeySequence::Paste))
        return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    if (event->key() == Qt::Key_Backspace)
        return QString(QChar(8));
    if (event->key() == Qt::Key_Delete)
        return std::nullopt;
    // Ctrl (or the command key) with a letter is a command of the edit, not a character.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = event->text();
    // Keys without text, and control characters without a command key (escape), type nothing.
    if (text.isEmpty() || (text.size() == 1 && text.at(0).category() == QChar::Other_Control))
        return std::nullopt;
    return text;
}

void acceptPhoneTyping(QLineEdit *edit)
{
    // The validator matches the whole text, so the pattern needs no anchors, and the star lets the
    // box be emptied.
    static const QRegularExpression phone(QStringLiteral("[0-9\\- ]*"));
    edit->setValidator(new QRegularExpressionValidator(phone, edit));
}

QString typedAmountText(const QString &text, bool separators)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c != QLatin1Char(','))
            return text;
    }
    if (digits.isEmpty())
        return text;
    qsizetype zeros = 0;
    // Stops one digit short of the end, so "000" becomes "0" and not an empty text.
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    if (!separators)
        return digits;
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one before index 1 (six left) and index 4 (three left), giving "1,234,567". The test on
        // i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

void acceptAmountTyping(QLineEdit *edit, bool separators)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, separators](const QString &text) {
        const QString shown = typedAmountText(text, separators);
        // Text that is already right is left alone, because setText() would move the cursor and
        // clear the undo history.
        if (shown == text)
            return;
        // The digits left of the cursor that stay: those typed, less the leading zeros that went.
        const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        qsizetype before = 0;
        for (const QChar c : text.left(edit->cursorPosition()))
            before += isDigit(c);
        qsizetype digitsThen = 0, digitsNow = 0;
        for (const QChar c : text)
            digitsThen += isDigit(c);
        for (const QChar c : shown)
            digitsNow += isDigit(c);
        // The dropped zeros stood in front, so they come off the count. "01000" with the cursor at
        // its end has 5 digits before it, less 1, so the cursor goes after the 4th digit of
        // "1,000". A cursor among the dropped zeros would go below 0 and is held there.
        before = std::max<qsizetype>(0, before - (digitsThen - digitsNow));
        edit->setText(shown);
        qsizetype cursor = 0;
        for (qsizetype seen = 0; cursor < shown.size() && seen < before; ++cursor)
            seen += isDigit(shown.at(cursor));
        edit->setCursorPosition(int(cursor));
    });
}

bool takesTyping(const QWidget *w)
{
    if (!w || !w->isEnabled())
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly();
    // Number, date and time boxes all derive from this class.
    if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return !e->isReadOnly();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return false;
}

} // namespace kv
