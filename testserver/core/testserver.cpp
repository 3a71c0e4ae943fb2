/*
 * Holds the controlling side of the test server: tests configure it, start and stop it, and read
 * back what was recorded, while a Core listens on a thread of its own. Both sides meet in one
 * Shared object, and the record getters return copies made under its mutex. That mutex is not
 * recursive, so code holding it must not call a method that locks it again. Handlers, scripts and
 * records live in Shared and not in the thread, so they outlast stop() and serve the next start().
 */
#include "testserver.h"

#include "core.h"
#include "procedureset.h"
#include "sharedstate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>

#include <algorithm>

namespace kvts {

namespace {

const QString kPrimaryFinderPath = QStringLiteral("/api/FindServerEndPoint");
const QString kFallbackFinderPath = QStringLiteral("/connectInfo.jsp");

} // namespace

// ---------------------------------------------------------------- Shared

void TestServer::Shared::event(const QString &line)
{
    // The flag is read under the lock but the line is printed after it, so slow output doesn't
    // hold up the other thread.
    bool print = false;
    {
        QMutexLocker lock(&mutex);
        events.append(line);
        print = printEvents;
    }
    if (print)
        qInfo().noquote() << line;
}

void TestServer::Shared::protocolError(const QString &line)
{
    {
        QMutexLocker lock(&mutex);
        protocolErrors.append(line);
    }
    // event() takes the same mutex, so the block above has to release it first.
    event(QStringLiteral("PROTOCOL ERROR ") + line);
}

// Entries are tried in the order they were scripted. One scripted with times 2 is returned twice
// and then removed; a negative count is never lowered and lasts until clearScripts(). `accept`
// runs with the mutex held, so it must not call anything that locks it.
std::optional<KeyFault> TestServer::Shared::takeKeyFault(const std::function<bool(KeyFault::Kind)> &accept)
{
    QMutexLocker lock(&mutex);
    for (qsizetype i = 0; i < keyFaults.size(); ++i) {
        auto &entry = keyFaults[i];
        if (!accept(entry.fault.kind))
            continue;
        // Copied first, because removeAt() destroys the entry that `entry` refers to.
        const KeyFault fault = entry.fault;
        if (entry.remaining > 0 && --entry.remaining == 0)
            keyFaults.removeAt(i);
        return fault;
    }
    return std::nullopt;
}

void TestServer::Shared::countFault(const QString &name, const QString &line)
{
    {
        QMutexLocker lock(&mutex);
        ++playedFaults[name];
    }
    event(line);
}

// ---------------------------------------------------------------- Thread

class TestServer::Thread : public QThread
{
public:
    Thread(std::shared_ptr<Shared> shared, quint16 tcpPort, quint16 httpPort)
        : m_shared(std::move(shared)), m_tcpPort(tcpPort), m_httpPort(httpPort)
    {
    }

    // Points at the Core on run()'s stack while the thread serves, else null. It and `listening`
    // are written before `ready` is released, so the starter may read them after acquire().
    Core *core = nullptr;
    bool listening = false;
    QSemaphore ready;

    // Runs `f` on the server's thread and waits for it.
    void call(const std::function<void(Core &)> &f)
    {
        if (!core)
            return;
        // A blocking queued call from the receiver's own thread would wait for itself for ever.
        if (QThread::currentThread() == this) {
            f(*core);
            return;
        }
        // `f` can be captured by reference because the caller stays blocked until it has run.
        QMetaObject::invokeMethod(
            core, [this, &f] { f(*core); }, Qt::BlockingQueuedConnection);
    }

protected:
    void run() override
    {
        {
            Core c(m_shared);
            listening = c.listen(m_tcpPort, m_httpPort);
            core = listening ? &c : nullptr;
            // Released on failure too, or start() would wait for ever.
            ready.release();
            if (listening)
                exec();
            core = nullptr;
        }
        // Stands after the block so that Core is already destroyed. A failed start logs this line
        // as well.
        m_shared->event(QStringLiteral("stopped"));
    }

private:
    std::shared_ptr<Shared> m_shared;
    quint16 m_tcpPort;
    quint16 m_httpPort;
};

// ---------------------------------------------------------------- TestServer

TestServer::TestServer() : TestServer(Options())
{
}

TestServer::TestServer(const Options &options) : m_shared(std::make_shared<Shared>()), m_options(options)
{
    m_shared->printEvents = options.printEvents;
    m_shared->liveLoadHoldMs = qMax(0, options.liveLoadHoldMs);
    m_shared->faults = options.faults;
    if (!options.journalPath.isEmpty())
        m_shared->journal = std::make_unique<JournalWriter>(options.journalPath, options.journalFull);
    m_shared->rsa = std::make_unique<wire::RsaKeyPair>(options.rsaBits);
    if (!m_shared->rsa->isValid())
        qWarning("test server: the RSA key pair could not be made");
    m_shared->publicKeyBase64 = m_shared->rsa->publicKeyBase64();

    // The finder is stored in Shared's own route table; a shared pointer in it would form a cycle,
    // and Shared would never be freed.
    std::weak_ptr<Shared> weak = m_shared;
    const HttpHandler finder = [weak](const HttpRequest &, Dataset &) {
        const auto shared = weak.lock();
        if (!shared)
            return HttpResponse::text({}, 503);
        QMutexLocker lock(&shared->mutex);
        return HttpResponse::text(
            shared->finderAnswer.value_or(QByteArrayLiteral("127.0.0.1,") + QByteArray::number(shared->tcpPort)));
    };
    addHttpRoute(kPrimaryFinderPath, finder);
    addHttpRoute(kFallbackFinderPath, finder);

    // Comes last because the installers use this object: by now the key, the data and the finder
    // routes are in place, and a set may replace those routes.
    if (options.installProcedureSets)
        installProcedureSets(*this);
}

bool TestServer::isLiveLoad(const Request &request)
{
    return request.procedure == QLatin1String("CS01_01_V07") && request.value(5) == QLatin1String("0");
}

TestServer::~TestServer()
{
    stop();
}

// Returns once the thread has tried to listen. A server that is already running keeps its ports
// and gives true, whatever ports are asked for.
bool TestServer::start(quint16 tcpPort, quint16 httpPort)
{
    if (isRunning())
        return true;
    auto thread = std::make_unique<Thread>(m_shared, tcpPort, httpPort);
    thread->setObjectName(QStringLiteral("kvts-server"));
    thread->start();
    thread->ready.acquire();
    if (!thread->listening) {
        thread->wait();
        return false;
    }
    m_thread = std::move(thread);
    // Procedures that name this server's own web pages read it from here.
    m_shared->data.setValue(QStringLiteral("SERVER_HTTP_URL"), httpUrl());
    return true;
}

// Must be called from a thread other than the server's, since a thread can't wait for its own end.
void TestServer::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    // Locked only after the wait: the ending thread takes this mutex to log its last event, so
    // holding it earlier would deadlock. Zero ports show that nothing listens.
    QMutexLocker lock(&m_shared->mutex);
    m_shared->tcpPort = 0;
    m_shared->httpPort = 0;
}

bool TestServer::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

quint16 TestServer::port() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->tcpPort;
}

quint16 TestServer::httpPort() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->httpPort;
}

QString TestServer::httpUrl(const QString &pathAndQuery) const
{
    // The path is added after arg(), so a percent escape in it such as %1F isn't taken for a place
    // marker.
    return QStringLiteral("http://127.0.0.1:%1").arg(httpPort()) + pathAndQuery;
}

QString TestServer::primaryFinderFormat() const
{
    return httpUrl(kPrimaryFinderPath + QStringLiteral("?p=%s,%s,%s"));
}

QString TestServer::fallbackFinderFormat() const
{
    return httpUrl(kFallbackFinderPath + QStringLiteral("?p=%s,%s,%s"));
}

void TestServer::addProcedure(const QString &procedure, const QString &callType, const Handler &handler)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->handlers.insert(Shared::handlerKey(procedure, callType), handler);
}

void TestServer::removeProcedure(const QString &procedure, const QString &callType)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->handlers.remove(Shared::handlerKey(procedure, callType));
}

bool TestServer::hasProcedure(const QString &procedure, const QString &callType) const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->handlers.contains(Shared::handlerKey(procedure, callType));
}

QStringList TestServer::procedures() const
{
    QMutexLocker lock(&m_shared->mutex);
    QStringList out;
    for (auto it = m_shared->handlers.cbegin(); it != m_shared->handlers.cend(); ++it) {
        // Handlers of one procedure under several call types share the part before the separator,
        // so repeats are skipped. The hash has no fixed order, hence the sort.
        const QString procedure = it.key().section(QChar(0x1f), 0, 0);
        if (!out.contains(procedure))
            out.append(procedure);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void TestServer::setDefaultHandler(const Handler &handler)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->defaultHandler = handler;
}

void TestServer::scriptReply(const QString &procedure, const Reply &reply, int times)
{
    if (times == 0)
        return;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->scripts.append({procedure, reply, std::nullopt, times});
}

void TestServer::scriptFault(const QString &procedure, const Fault &fault, int times)
{
    if (times == 0)
        return;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->scripts.append({procedure, std::nullopt, fault, times});
}

void TestServer::scriptKeyFault(const KeyFault &fault, int times)
{
    // A stored count of 0 would never be lowered by takeKeyFault(), so the fault would last until
    // cleared instead of not playing at all.
    if (times == 0)
        return;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->keyFaults.append({fault, times});
}

void TestServer::clearScripts()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->scripts.clear();
    m_shared->keyFaults.clear();
    m_shared->httpScripts.clear();
}

void TestServer::setRepeatLastFrame(bool on)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->repeatLastFrame = on;
}

bool TestServer::repeatsLastFrame() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->repeatLastFrame;
}

// Clears what was counted under the old profile, so the new one sees each device's next event as
// number 1. The totals in playedFaults stay.
void TestServer::setFaultProfile(const FaultProfile &profile)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->faults = profile;
    m_shared->procedureCounts.clear();
    m_shared->deviceEvents = {};
    m_shared->profileReplies = 0;
    m_shared->earlyPlayed.clear();
}

FaultProfile TestServer::faultProfile() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->faults;
}

// Counts the event for its device, then picks at most one fault: the first due early kind not
// played yet, else the profile's ordinary draw. If A and B are due and A has played, B is returned
// and marked. Both devices share earlyPlayed, so a kind played early for one isn't played early
// for the other.
std::optional<FaultProfile::Kind> TestServer::drawDeviceFault(FaultProfile::Device device)
{
    std::optional<FaultProfile::Kind> kind;
    {
        QMutexLocker lock(&m_shared->mutex);
        const int event = ++m_shared->deviceEvents[device == FaultProfile::Device::Printer ? 0 : 1];
        for (const FaultProfile::Kind k : m_shared->faults.earlyDeviceDue(device, event))
            if (!m_shared->earlyPlayed.contains(k)) {
                m_shared->earlyPlayed.insert(k);
                kind = k;
                break;
            }
        if (!kind)
            kind = m_shared->faults.drawDevice(device, event);
    }
    if (!kind)
        return std::nullopt;
    const QString deviceName =
        device == FaultProfile::Device::Printer ? QStringLiteral("printer") : QStringLiteral("caller-id");
    const QString name = FaultProfile::name(*kind);
    m_shared->countFault(name, QStringLiteral("%1: profile fault %2").arg(deviceName, name));
    if (m_shared->journal)
        m_shared->journal->writeDeviceFault(deviceName, name);
    return kind;
}

QHash<QString, int> TestServer::playedFaults() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->playedFaults;
}

void TestServer::dropConnections()
{
    if (m_thread)
        m_thread->call([](Core &core) { core.dropConnections(); });
}

void TestServer::addHttpRoute(const QString &path, const HttpHandler &handler)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->httpRoutes.insert(path, handler);
}

void TestServer::scriptHttp(const QString &path, const HttpResponse &response, int times)
{
    if (times == 0)
        return;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->httpScripts.append({path, response, times});
}

// An empty answer still counts as set and is returned as it is; resetFinderAnswer() brings back
// the one with the real port.
void TestServer::setFinderAnswer(const QByteArray &answer)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->finderAnswer = answer;
}

void TestServer::resetFinderAnswer()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->finderAnswer.reset();
}

QList<Request> TestServer::requests() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

QList<Request> TestServer::requests(const QString &procedure) const
{
    QMutexLocker lock(&m_shared->mutex);
    QList<Request> out;
    for (const Request &r : m_shared->requests) {
        if (r.procedure == procedure)
            out.append(r);
    }
    return out;
}

Request TestServer::lastRequest(const QString &procedure) const
{
    QMutexLocker lock(&m_shared->mutex);
    // Searched from the newest back; an empty name accepts any procedure. Without a match a
    // default Request comes back.
    for (auto it = m_shared->requests.crbegin(); it != m_shared->requests.crend(); ++it) {
        if (procedure.isEmpty() || it->procedure == procedure)
            return *it;
    }
    return {};
}

QList<AppliedWrite> TestServer::appliedWrites() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->appliedWrites;
}

QList<AppliedWrite> TestServer::appliedWrites(const QString &procedure) const
{
    QMutexLocker lock(&m_shared->mutex);
    QList<AppliedWrite> out;
    for (const AppliedWrite &w : m_shared->appliedWrites)
        if (w.procedure == procedure)
            out.append(w);
    return out;
}

QList<Request> TestServer::unhandledRequests() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->unhandled;
}

QList<HttpRequest> TestServer::httpRequests(const QString &path) const
{
    QMutexLocker lock(&m_shared->mutex);
    if (path.isEmpty())
        return m_shared->httpRequests;
    QList<HttpRequest> out;
    for (const HttpRequest &r : m_shared->httpRequests) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

QStringList TestServer::sessionKeys() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->sessionKeys;
}

int TestServer::keyRequestCount() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->keyRequests;
}

QString TestServer::publicKeySha256() const
{
    // The key text is set in the constructor, before the thread exists, so no lock is taken. The
    // hash covers the decoded bytes, not the base64 text.
    const QByteArray der = QByteArray::fromBase64(m_shared->publicKeyBase64);
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

int TestServer::keyDeliveryCount() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->keyDeliveries;
}

int TestServer::acceptedConnections() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->accepted;
}

int TestServer::openConnections() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->open;
}

QStringList TestServer::protocolErrors() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->protocolErrors;
}

QStringList TestServer::events() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->events;
}

// The count of open connections stays, because clearing closes none, and the sequence numbers run
// on. Handlers, scripts and the played-fault totals are untouched as well.
void TestServer::clearRecords()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->requests.clear();
    m_shared->appliedWrites.clear();
    m_shared->unhandled.clear();
    m_shared->httpRequests.clear();
    m_shared->sessionKeys.clear();
    m_shared->protocolErrors.clear();
    m_shared->events.clear();
    m_shared->keyRequests = 0;
    m_shared->keyDeliveries = 0;
    m_shared->accepted = 0;
}

QString TestServer::journalError() const
{
    return m_shared->journal ? m_shared->journal->error() : QString();
}

// Counts all requests recorded since the last clearRecords(), not only those that arrive during
// the wait. The count is tested before the deadline, so a time-out of 0 still checks once; -1
// waits without limit.
bool TestServer::waitForRequests(int count, const QString &procedure, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype have = procedure.isEmpty() ? requests().size() : requests(procedure).size();
        if (have >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        // On the application's main thread the events must be processed here, or a client living
        // on that thread could not send the awaited request.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

Dataset &TestServer::data()
{
    // No lock is taken here, because Dataset guards itself; steps that belong together go through
    // its locked().
    return m_shared->data;
}

} // namespace kvts
