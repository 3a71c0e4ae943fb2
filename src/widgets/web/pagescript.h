#pragma once
// Talking to an embedded web page: statements run in its main frame, every argument written as a
// JavaScript string literal, so that texts from the server reach the page exactly as they came. PageSink
// is where the statements and loads go: a browser view, or a recorder in tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kv {

// A JavaScript string literal in double quotes holding exactly text.
QString jsLiteral(const QString &text);
// One statement: name(arg1, arg2, ...), every argument a string literal.
QString jsStatement(const QString &function, const QStringList &args);

class PageSink
{
public:
    virtual ~PageSink() = default;
    virtual void runScript(const QString &statement) = 0;
    // Loads url with a form POST of body.
    virtual void postPage(const QUrl &url, const QByteArray &body) = 0;
    // Loads url with a plain GET.
    virtual void loadPage(const QUrl &url) = 0;
    virtual void stopLoad() = 0;
};

} // namespace kv
