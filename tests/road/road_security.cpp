/*
 * Runs the program once against a server whose key differs from the pinned one, then corrects the
 * pin while the login window waits, so that the second press succeeds. A timer makes the
 * correction between the two presses and notes what the server had received by then. The checks
 * afterwards compare those counts, the boxes shown and the program's log lines.
 */
#include "road_security.h"

namespace roadrun {

// The lines of the program's logs (every file under its LOG folder) that start with prefix, time stamps
// removed.
QStringList programLogLines(const QString &prefix)
{
    QStringList found;
    QDirIterator it(kv::programPath(QStringLiteral("LOG")), {QStringLiteral("*.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
            // Keeps what follows the first "-", later dashes included: "stamp-Server Key Refused :
            // SHA-256 x" gives "Server Key Refused : SHA-256 x". The stamp itself must therefore
            // hold no "-".
            const QString text = line.section(QLatin1Char('-'), 1);
            if (text.startsWith(prefix))
                found << text;
        }
    }
    return found;
}

void pinnedServerKeyRun()
{
    const HangReporter hangReporter;
    kv::resetReportedMissingServices();
    kv::test::TempProgramFolder folder;
    kv::test::ServerFixture fx(roadServerOptions(QStringLiteral("pinned-key")));
    // On failure QVERIFY returns from this function, so the program is not started on a site that
    // is not ready.
    QVERIFY(prepareRoadSite(folder, fx));
    const QString serverKey = fx->publicKeySha256();
    // 64 characters, the length of a SHA-256 in hex, so the key has the right form and only its
    // value differs.
    const QString otherKey = QString(64, QLatin1Char('5'));
    // The office's file names a key the server does not have.
    const auto pin = [](const QString &key) {
        // The write changes only the file; the reload makes the program take up the new key.
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("server"), QStringLiteral("key_sha256"), key);
        kv::reloadDeployment();
    };
    pin(otherKey);
    kv::test::MsgBoxAnswerer boxes;
    ProgramRun run;
    gi_EditionIndex = kv::defaultEditionIndex;
    kv::applyEditionStrings();
    RoadChecks checks(fx);

    // The first press meets the refusal (its box, then the failed login's); while the login window waits
    // for the next press, the office corrects its file.
    boxes.ok().ok();
    // -1 means the timer never saw the refusal; the check for 0 then fails instead of passing
    // unnoticed.
    int deliveriesAtRefusal = -1, loginsAtRefusal = -1;
    QTimer office;
    // Runs inside the event loop while the login is in progress. It waits for both boxes, stops
    // itself, and takes the counts before pinning the right key, because the next press raises
    // them.
    QObject::connect(&office, &QTimer::timeout, [&] {
        if (boxes.shownCount() < 2)
            return;
        office.stop();
        deliveriesAtRefusal = fx->keyDeliveryCount();
        loginsAtRefusal = int(fx->requests(QStringLiteral("LN02_01_V02")).size());
        pin(serverKey);
    });
    office.start(20);
    // Two presses: the refused one and the one after the office's correction.
    const bool loggedIn =
        run.startAndLogIn(QStringLiteral("demo"), {QStringLiteral("demo1234!"), QStringLiteral("demo1234!")}, {});
    office.stop();

    const QStringList texts = boxes.texts();
    // At least one key request shows that the server was really asked, so zero deliveries and
    // logins mean a refusal and not a missing connection.
    checks.add(QStringLiteral("a server with another key is refused before the session key or the login is sent"),
               texts.value(0) == kv::kServerKeyRefusedText && boxes.shown().value(0).kind == QLatin1String("E") &&
                   deliveriesAtRefusal == 0 && loginsAtRefusal == 0 && fx->keyRequestCount() >= 1,
               texts.join(QStringLiteral(" / ")) +
                   QStringLiteral(" deliveries %1, logins %2").arg(deliveriesAtRefusal).arg(loginsAtRefusal));
    const QStringList refused = programLogLines(QStringLiteral("Server Key Refused : "));
    checks.add(QStringLiteral("the log names the key met and the key pinned"),
               !refused.isEmpty() &&
                   refused.first().startsWith(QStringLiteral("Server Key Refused : SHA-256 ") + serverKey +
                                              QStringLiteral(" (pinned ") + otherKey + QLatin1Char(')')),
               refused.join(QLatin1Char('\n')));
    // One login request over two presses confirms that the refused press sent none. The prefix
    // "Server Key : " does not match the refusal's own line.
    checks.add(QStringLiteral("with the server's own key pinned the next press logs in to the live board"),
               loggedIn && run.loginAttempts() == 2 && onLiveBoard() &&
                   fx->requests(QStringLiteral("LN02_01_V02")).size() == 1 &&
                   programLogLines(QStringLiteral("Server Key : ")).isEmpty(),
               run.startupReport().right(400));
    // Exactly two boxes, both from the first press, so the second one raised none.
    checks.add(QStringLiteral("every box was answered"), boxes.allAnswersConsumed() && boxes.shownCount() == 2,
               boxes.report());
    checks.serverEndedClean();
    checks.noHiddenClicks();
    if (!checks.allPassed())
        checks.print();
    QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
}

} // namespace roadrun
