// kelvora-testserver: runs the local application server by hand.
//   kelvora-testserver [--port N] [--http-port M] [--quiet] [--journal FILE [--journal-full]]
//                      [--cid-port P [--cid-call-after S]] [--repeat-last-frame] [--hold-live-load MS]
//                      [--scale N]
//   kelvora-testserver --write-demo-addresses FOLDER   (the demo's address files and switches, then exit)
// Prints the ports it listens on and every exchange; stops on SIGINT or SIGTERM. With --journal it also
// writes every request and reply to FILE, one JSON line each (see journal.h). With --cid-port it also runs a
// caller-ID server; with --cid-call-after that server reports a call from the demo member's phone to a
// delivery store's number S seconds after the first console announced itself.

#include "callerid_server.h"
#include "cidbox.h"
#include "demoaddresses.h"
#include "netprinter.h"
#include "orders_seed.h"
#include "procedureset.h"
#include "procs_intake_customer.h"
#include "procs_orders.h"
#include "reference_seed.h"
#include "testserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTime>
#include <QTimer>

#include <memory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The two ends of a socket pair that carries a signal into the event loop: the handler writes to
// end 1 and a socket notifier in main reads end 0. Both stay at -1 until main creates the pair,
// which has to happen before the handler is installed.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, possibly in the middle of other code, so it does nothing but the
// async-signal-safe write(). The actual shutdown happens later, in the notifier's slot in main.
void onSignal(int)
{
    // The value carries no meaning. The reader drops it, and only the arrival of a byte counts, so
    // SIGINT and SIGTERM end the server in the same way.
    const char byte = 1;
    // Nothing else is safe inside a signal handler; the event loop picks the byte up.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

// Accepts a whole number from 0 to 65535 and leaves *port untouched on failure, so a caller keeps
// its initial value. Empty, negative and non-numeric text fail in toUInt.
bool parsePort(const QString &text, quint16 *port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // The range has to be checked before the cast to 16 bits, which would wrap silently: 70000
    // would become port 4464.
    if (!ok || value > 65535)
        return false;
    *port = quint16(value);
    return true;
}

// The phone of the first delivery store taking orders (empty when there is none).
// The code of the store whose phone demoStorePhone gives.
QString demoStoreCode(kvts::Dataset &data)
{
    // Columns are looked up by name once, before the loop, so the code does not depend on their
    // order in the table.
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int kind = data.column(t, QStringLiteral("SHOP_TYPE"));
    const int status = data.column(t, QStringLiteral("DATA_STAUS"));
    for (const kvts::Dataset::Row &r : data.rows(t)) {
        // The first row in table order wins. A row qualifies with a SHOP_TYPE of 1, 2 or 3 and a
        // status of 1; when the table has no status column (index below zero) the type alone
        // decides.
        const QString k = r.value(kind);
        if ((k == QLatin1String("1") || k == QLatin1String("2") || k == QLatin1String("3")) &&
            (status < 0 || r.value(status) == QLatin1String("1")))
            return r.value(code);
    }
    return {};
}

// Applies the same filter in the same row order as demoStoreCode, so both answer for the same
// store. A change to the condition in one has to be made in the other too, or the printed store
// code and the called number would belong to different stores.
QString demoStorePhone(kvts::Dataset &data)
{
    const QString t = QStringLiteral("ref_stores");
    const int tel = data.column(t, QStringLiteral("ST_TEL"));
    const int kind = data.column(t, QStringLiteral("SHOP_TYPE"));
    const int status = data.column(t, QStringLiteral("DATA_STAUS"));
    for (const kvts::Dataset::Row &r : data.rows(t)) {
        const QString k = r.value(kind);
        if ((k == QLatin1String("1") || k == QLatin1String("2") || k == QLatin1String("3")) &&
            (status < 0 || r.value(status) == QLatin1String("1")))
            return QString(r.value(tel)).remove(QLatin1Char('-'));
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before the socket notifier and the timers below, which need the application's
    // event dispatcher, and before the parser reads the arguments from it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvora-testserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local application server for the Kelvora console."));
    parser.addHelpOption();
    // The default "0" is what parser.value() returns when the option is absent, so the check
    // further down treats a missing port and a given one alike.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption httpOption(QStringLiteral("http-port"), QStringLiteral("HTTP port (0: any free port)."),
                                        QStringLiteral("M"), QStringLiteral("0"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print every exchange."));
    parser.addOption(portOption);
    parser.addOption(httpOption);
    parser.addOption(quietOption);
    const QCommandLineOption addrOption(QStringLiteral("write-demo-addresses"),
                                        QStringLiteral("Write the demo's DOC folder and addr_info.ini into FOLDER."),
                                        QStringLiteral("FOLDER"));
    parser.addOption(addrOption);
    const QCommandLineOption journalOption(
        QStringLiteral("journal"),
        QStringLiteral("Write every request and reply to FILE as JSON lines (emptied first)."), QStringLiteral("FILE"));
    const QCommandLineOption journalFullOption(QStringLiteral("journal-full"),
                                               QStringLiteral("The journal also carries every reply payload."));
    parser.addOption(journalOption);
    parser.addOption(journalFullOption);
    const QCommandLineOption clockOption(
        QStringLiteral("orders-from-now"),
        QStringLiteral("Start the generated live orders at the server's start instead of a fixed day."));
    parser.addOption(clockOption);
    const QCommandLineOption dayOption(
        QStringLiteral("day-under-way"),
        QStringLiteral("Open on the day's earlier orders: a busy board at the first login, new orders still coming."));
    parser.addOption(dayOption);
    const QCommandLineOption driveOption(QStringLiteral("riders-drive"),
                                         QStringLiteral("Every rider at work drives a step per rider-list request."));
    parser.addOption(driveOption);
    const QCommandLineOption cidOption(QStringLiteral("cid-port"),
                                       QStringLiteral("Run a caller-ID server on this port (0: any free port)."),
                                       QStringLiteral("P"));
    parser.addOption(cidOption);
    const QCommandLineOption cidCallOption(
        QStringLiteral("cid-call-after"),
        QStringLiteral("Report a demo customer's call S seconds after the first console announced itself."),
        QStringLiteral("S"));
    parser.addOption(cidCallOption);
    const QCommandLineOption cidBoxOption(
        QStringLiteral("cid-box-call-after"),
        QStringLiteral("Run a scripted caller-ID box on a pseudo-terminal; it reports a demo customer's call S seconds "
                       "after the first login."),
        QStringLiteral("S"));
    parser.addOption(cidBoxOption);
    const QCommandLineOption printerOption(
        QStringLiteral("network-printer"),
        QStringLiteral("Also run a network receipt printer on a free port, appending what it receives to FILE."),
        QStringLiteral("FILE"));
    parser.addOption(printerOption);
    const QCommandLineOption holdOption(
        QStringLiteral("hold-live-load"),
        QStringLiteral("A busy server: every reply to the order board's live load waits MS milliseconds."),
        QStringLiteral("MS"));
    parser.addOption(holdOption);
    const QCommandLineOption repeatOption(
        QStringLiteral("repeat-last-frame"),
        QStringLiteral("A faulty server: every reply is followed by a copy of its last frame."));
    parser.addOption(repeatOption);
    const QCommandLineOption faultSeedOption(
        QStringLiteral("fault-seed"), QStringLiteral("A faulty network: the seed of the random faults (default 1)."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption faultRateOption(
        QStringLiteral("fault-rate"),
        QStringLiteral("A faulty network: RATE of the replies (\"0.05\" or \"1/20\") play a fault of any kind; each "
                       "device event plays each of its faults at RATE."),
        QStringLiteral("RATE"));
    // May be given several times. The values are read with parser.values(), since value() would
    // return only the last one.
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("The rate of one kind of fault, KIND=RATE (repeatable; after --fault-rate). Kinds: ") +
            kvts::FaultProfile::names().join(QStringLiteral(", ")) + QLatin1Char('.'),
        QStringLiteral("KIND=RATE"));
    const QCommandLineOption faultTimeoutOption(
        QStringLiteral("fault-timeout"),
        QStringLiteral("The request time-out the random delays reach past, in milliseconds (default 30000)."),
        QStringLiteral("MS"), QStringLiteral("30000"));
    parser.addOption(faultSeedOption);
    parser.addOption(faultRateOption);
    parser.addOption(faultOption);
    parser.addOption(faultTimeoutOption);
    // The help text spells the upper limit out as 16 while the check below uses kMaxScale, so a
    // change to that constant has to be carried into this text.
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"),
        QStringLiteral("The organisation at N times the demo's size: branches and stores with their goods, goods "
                       "groups and delivery types, and N times the day's delivery orders (1 to 16, default 1)."),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(scaleOption);
    // Prints the help or an error and ends the process by itself on --help, an unknown option or a
    // missing value. The code below therefore sees only options declared above.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Handled before the other options are checked and before any socket is opened: this mode
    // writes the files and exits, 0 on success and 1 on failure.
    if (parser.isSet(addrOption)) {
        QString error;
        if (!kvts::demoaddr::writeProgramFolder(parser.value(addrOption), &error)) {
            err << "kelvora-testserver: " << error << "\n";
            return 1;
        }
        return 0;
    }
    quint16 tcpPort = 0;
    quint16 httpPort = 0;
    // Throughout main, exit code 2 means a bad command line and 1 means that something failed
    // while being set up.
    if (!parsePort(parser.value(portOption), &tcpPort) || !parsePort(parser.value(httpOption), &httpPort)) {
        err << "kelvora-testserver: a port is a number from 0 to 65535\n";
        return 2;
    }
    // --journal-full only changes what the journal contains, so without a journal file it would
    // have no effect. It is refused instead of being ignored.
    if (parser.isSet(journalFullOption) && !parser.isSet(journalOption)) {
        err << "kelvora-testserver: --journal-full needs --journal FILE\n";
        return 2;
    }
    int holdMs = 0;
    if (parser.isSet(holdOption)) {
        bool ok = false;
        holdMs = parser.value(holdOption).toInt(&ok);
        if (!ok || holdMs < 0) {
            err << "kelvora-testserver: --hold-live-load needs a number of milliseconds (0 or more)\n";
            return 2;
        }
    }
    kvts::FaultProfile faults;
    {
        bool seedOk = false;
        bool timeoutOk = false;
        faults.seed = parser.value(faultSeedOption).toULongLong(&seedOk);
        faults.timeoutMs = parser.value(faultTimeoutOption).toInt(&timeoutOk);
        if (!seedOk || !timeoutOk || faults.timeoutMs <= 0) {
            err << "kelvora-testserver: --fault-seed and --fault-timeout need a whole number\n";
            return 2;
        }
        // The order matters here: the seed and time-out first, then the uniform rate, then the
        // single kinds, because each later step overrides part of what the earlier ones set.
        double rate = 0;
        if (parser.isSet(faultRateOption)) {
            if (!kvts::FaultProfile::parseRate(parser.value(faultRateOption), &rate)) {
                err << "kelvora-testserver: --fault-rate needs a rate from 0 to 1 (\"0.05\" or \"1/20\")\n";
                return 2;
            }
            // uniform() returns a whole new profile that receives only the seed and the rate. The
            // time-out read above is kept aside and put back, or --fault-timeout would be lost
            // whenever --fault-rate is given.
            const int timeoutMs = faults.timeoutMs;
            faults = kvts::FaultProfile::uniform(faults.seed, rate);
            faults.timeoutMs = timeoutMs;
        }
        // Applied on top of the uniform rate: with --fault-rate 0.05 and one KIND=0.5, that kind
        // gets 0.5 and the others stay at 0.05.
        for (const QString &one : parser.values(faultOption)) {
            if (!faults.setFromText(one)) {
                err << "kelvora-testserver: --fault needs KIND=RATE with a known kind: " << one << "\n";
                return 2;
            }
        }
    }
    bool scaleOk = false;
    const int scale = parser.value(scaleOption).toInt(&scaleOk);
    if (!scaleOk || scale < 1 || scale > kvts::reference::kMaxScale) {
        err << "kelvora-testserver: --scale needs a whole number from 1 to " << kvts::reference::kMaxScale << "\n";
        return 2;
    }
    // Catches "--journal=" with nothing after it. An empty path is also what the options hold when
    // no journal was asked for, so the two cases could not be told apart later.
    if (parser.isSet(journalOption) && parser.value(journalOption).isEmpty()) {
        err << "kelvora-testserver: --journal needs a file name\n";
        return 2;
    }

    // Created before sigaction() below, so the handler never runs without a valid descriptor to
    // write to.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        err << "kelvora-testserver: cannot set up signal handling\n";
        return 1;
    }
    // Turns the byte into an ordinary event. A signal that arrives during start-up is not lost:
    // its byte waits in the socket until exec() runs the loop, which then quits.
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        // The byte has to be taken out of the socket, since the notifier keeps firing as long as
        // unread data is there.
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets restartable system calls that the signal interrupts carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    kvts::TestServer::Options options;
    options.printEvents = !parser.isSet(quietOption);
    options.journalPath = parser.value(journalOption);
    options.journalFull = parser.isSet(journalFullOption);
    options.liveLoadHoldMs = holdMs;
    options.faults = faults;
    options.scale = scale;
    kvts::TestServer server(options);
    // These switches are stored as data values after the server is built but before start(), so
    // they are in place when the first request comes in.
    if (parser.isSet(clockOption))
        server.data().setValue(QStringLiteral("ORDERS_BASE_TIME"),
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (parser.isSet(dayOption))
        server.data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
    if (parser.isSet(driveOption))
        server.data().setValue(QStringLiteral("RIDERS_DRIVE"), QStringLiteral("1"));
    server.setRepeatLastFrame(parser.isSet(repeatOption));
    // Checked before listening, so a run that was asked to keep a journal does not start serving
    // without one.
    if (!server.journalError().isEmpty()) {
        err << "kelvora-testserver: " << server.journalError() << "\n";
        return 1;
    }
    if (!server.start(tcpPort, httpPort)) {
        err << "kelvora-testserver: cannot listen on 127.0.0.1 port " << tcpPort << " / " << httpPort << "\n";
        return 1;
    }
    // Prints the ports actually in use, not the requested ones. With the default of 0 this is how
    // the user learns which port was picked.
    out << "tcp 127.0.0.1:" << server.port() << "\n";
    out << "http 127.0.0.1:" << server.httpPort() << "\n";
    kvts::NetworkPrinter printer;
    if (parser.isSet(printerOption)) {
        printer.setOutputFile(parser.value(printerOption));
        // The printer gets its faults from the server, so the --fault options cover it too. The
        // lambda holds a reference, which is sound because server is declared first and so
        // destroyed after the printer.
        printer.setFaultDraw([&server] { return server.drawDeviceFault(kvts::FaultProfile::Device::Printer); });
        if (!printer.start()) {
            err << "kelvora-testserver: the network printer cannot listen\n";
            return 1;
        }
        out << "printer 127.0.0.1:" << printer.port() << "\n";
    }
    out << "finder " << server.primaryFinderFormat() << "\n";
    out << "finder " << server.fallbackFinderFormat() << "\n";
    QStringList sets;
    for (const auto &set : kvts::procedureSets())
        sets.append(set.name);
    if (faults.isOn())
        out << "faults: seed " << faults.seed << "\n";
    if (!options.journalPath.isEmpty())
        out << "journal " << options.journalPath << (options.journalFull ? " (full)" : "") << "\n";
    // Stays null without --cid-port; the call timer below tests for this, so --cid-call-after has
    // no effect on its own.
    std::unique_ptr<kvts::CallerIdServer> cid;
    if (parser.isSet(cidOption)) {
        quint16 cidPort = 0;
        cid = std::make_unique<kvts::CallerIdServer>();
        if (!parsePort(parser.value(cidOption), &cidPort) || !cid->listen(cidPort)) {
            err << "kelvora-testserver: cannot run the caller-ID server on port " << parser.value(cidOption) << "\n";
            return 1;
        }
        cid->setFaultDraw([&server] { return server.drawDeviceFault(kvts::FaultProfile::Device::CallerId); });
        out << "cid 127.0.0.1:" << cid->port() << "\n";
    }
    QTimer cidWatch;
    // Seconds to the milliseconds QTimer expects: 3 becomes 3000.
    const int cidDelay = parser.value(cidCallOption).toInt() * 1000;
    if (cid && parser.isSet(cidCallOption)) {
        // Waits for the first announce, then reports one call a while later.
        cidWatch.setInterval(500);
        // Checks every 500 ms, so the call can come up to about half a second later than S seconds
        // after the announce. Capturing main's locals by reference works because exec() runs
        // inside main, while they are all alive.
        QObject::connect(&cidWatch, &QTimer::timeout, &app, [&] {
            if (cid->announceCount() == 0)
                return;
            // Stopped before the call is scheduled; otherwise each further tick would schedule one
            // more call.
            cidWatch.stop();
            QTimer::singleShot(cidDelay, &app, [&] {
                // Looked up when the call is made, not at start-up, so it follows the store table
                // as it is at that moment.
                const QString called = demoStorePhone(server.data());
                cid->reportCall(QStringLiteral("1"), called, kvts::intake::demoMemberPhone,
                                QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
                if (options.printEvents)
                    QTextStream(stdout) << "cid: a call from " << kvts::intake::demoMemberPhone << " to " << called
                                        << "\n";
            });
        });
        cidWatch.start();
    }
    // The scripted box: its port and the store its first channel belongs to, then one call after the login.
    std::unique_ptr<kvts::FakeCallerIdBox> box;
    QTimer boxWatch;
    if (parser.isSet(cidBoxOption)) {
        box = std::make_unique<kvts::FakeCallerIdBox>();
        if (!box->isOpen()) {
            err << "kelvora-testserver: cannot open the caller-ID box: " << box->error() << "\n";
            return 1;
        }
        out << "cidbox " << box->portName() << " " << demoStoreCode(server.data()) << "\n";
        const int boxDelay = parser.value(cidBoxOption).toInt() * 1000;
        boxWatch.setInterval(500);
        // boxDelay is local to this if block, which ends before the event loop starts, so it is
        // captured by copy. The other names belong to main's outer scope and can be captured by
        // reference.
        QObject::connect(&boxWatch, &QTimer::timeout, &app, [&, boxDelay] {
            // The login is noticed by looking for a recorded request of this procedure. The check
            // does not look at how the request was answered.
            if (server.requests(QStringLiteral("LN02_01_V02")).isEmpty())
                return;
            boxWatch.stop();
            QTimer::singleShot(boxDelay, &app, [&] {
                box->ring(1, 1, kvts::intake::demoMemberPhone, 2);
                if (options.printEvents)
                    QTextStream(stdout) << "cidbox: a call from " << kvts::intake::demoMemberPhone << "\n";
            });
        });
        boxWatch.start();
    }
    out << "procedure sets: " << (sets.isEmpty() ? QStringLiteral("(none)") : sets.join(QStringLiteral(", "))) << "\n";
    // The stream is buffered, and exec() does not return until shutdown. Without the flush, a
    // script waiting for the port lines could wait forever.
    out.flush();

    // Blocks until the notifier's slot calls quit(), which makes the exit code 0.
    const int rc = QCoreApplication::exec();
    // Stopped explicitly while the printer, the caller-ID server and the box still exist; they are
    // destroyed only when main returns.
    server.stop();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    return rc;
}
