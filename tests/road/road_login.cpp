/*
 * Supplies the parts of the login road that sit outside the start-up driver: a text picture of the
 * windows on screen for failure reports, the reset that separates one program run from the next,
 * and the check of the home page after login. The reset runs before a start and again after the
 * windows are destroyed, so no run inherits another's globals or hooks.
 */
#include "road_login.h"

namespace roadrun {

QString topLevelReport()
{
    QStringList out;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (!w->isVisible())
            continue;
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().trimmed().isEmpty())
                texts << QStringLiteral("label \"%1\"").arg(l->text().simplified().left(120));
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().trimmed().isEmpty())
                texts << QStringLiteral("button \"%1\"%2")
                             .arg(b->text().simplified(), b->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // The echo mode test keeps typed passwords out of the log.
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (e->isVisible() && e->echoMode() == QLineEdit::Normal && !e->text().isEmpty())
                texts << QStringLiteral("field %1 \"%2\"").arg(e->objectName(), e->text().left(60));
        // Long windows are cut to 40 texts and the rest counted first: 43 texts give 40 and "... 3
        // more".
        if (texts.size() > 40) {
            const qsizetype more = texts.size() - 40;
            texts.resize(40);
            texts << QStringLiteral("... %1 more").arg(more);
        }
        out << QStringLiteral("  %1 \"%2\" title \"%3\"%4%5%6")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle(),
                        w->isModal() ? QStringLiteral(" modal") : QString(),
                        w == QApplication::activeModalWidget() ? QStringLiteral(" (active modal)") : QString(),
                        texts.isEmpty() ? QString() : QStringLiteral(": ") + texts.join(QStringLiteral(", ")));
    }
    return out.isEmpty() ? QStringLiteral("  (no window shown)") : out.join(QLatin1Char('\n'));
}

void resetProgramState()
{
    kv::resetGlobals();
    kv::applyMessageSet(kv::MessageSet::First);
    kv::applyEditionStrings();
    kv::login::resetHooks();
    kv::startup::hooks() = {};
    kv::loginHook = nullptr;
}

// The home page's browser was handed the server's home page with the user's codes.
void RoadChecks::homePage(const QString &id)
{
    // Gives an empty address while the home window or its browser does not exist yet, so polling
    // can start early.
    const auto url = [] { return FRM_CHR_MAIN && FRM_CHR_MAIN->CHR_MAIN ? FRM_CHR_MAIN->CHR_MAIN->url() : QUrl(); };
    const QUrl base(m_fx.server().httpUrl());
    const bool loaded = QTest::qWaitFor(
        [&] {
            // Host, port, user id and user type must all match; the path is not compared.
            const QUrl u = url();
            const QUrlQuery q(u);
            return u.host() == base.host() && u.port() == base.port() &&
                   q.queryItemValue(QStringLiteral("USER_ID")) == id &&
                   q.queryItemValue(QStringLiteral("USER_TYPE_CD")) == USER_INFO.USER_TYPE_CD.str();
        },
        10000);
    // The address is read again here, so a failure reports where the browser stood after the wait.
    add(QStringLiteral("the home page loads the server's page for the user"), loaded, url().toString());
}

} // namespace roadrun
