#include "widgets/typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace kv {

std::optional<QString> typedText(const QKeyEvent *event)
{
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
    static const QRegularExpression phone(QStringLiteral("[0-9\\- ]*"));
    edit->setValidator(new QRegularExpressionValidator(phone, edit));
}

} // namespace kv
