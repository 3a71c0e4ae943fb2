#pragma once
// The classic board without a window: recording pages and services, and a board over them.

#include "../mapboardfixtures.h"
#include "checkedfakes.h"
#include "dispatch/classic/classicboard.h"
#include "foundation/system/messages.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

namespace kv::test {

// A page that records every statement ("name(args)") and every load ("POST <document>").
class RecordingPage : public kv::dispatch::PageSink
{
public:
    QStringList log;
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    void runScript(const QString &statement) override { log << statement; }
    void loadPage(const QUrl &url) override { log << QStringLiteral("GET ") + url.toString(); }
    void postPage(const QUrl &, const QByteArray &body) override
    {
        log << QStringLiteral("POST ") +
                   QString::fromUtf8(QByteArray::fromPercentEncoding(body.mid(int(qstrlen("JsonData=")))));
        if (loaded)
            loaded(); // the posted page loads at once
    }
    std::function<void()> loaded;
    void stopLoad() override { log << QStringLiteral("STOP"); }
};

// Requests answer from a queue (else "1│"), boxes from a queue (else 1); a fixed clock.
struct ClassicServices : kv::dispatch::MapActionServices
{
    QStringList calls; // "proc params"
    QStringList checkedResults;
    QStringList boxes; // "kind:text"
    QList<int> answers;
    QStringList logs;
    QDateTime clock = QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0));

    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return {};
    }
    // Runs inside the next checked call, as the window's events do while the channel's boxes are up.
    std::function<void()> duringCall;

    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &okMsg, const QString &failMsg,
                                   const QString &params) override
    {
        calls << proc + QLatin1Char(' ') + params;
        if (const std::function<void()> f = std::exchange(duringCall, {}))
            f();
        kv::CheckedOutcome c =
            kv::test::checkedScript(checkedResults.isEmpty() ? QStringLiteral("1\u2502") : checkedResults.takeFirst());
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    // Runs while the next box is up, as the window's events do (the lists' batch among them).
    std::function<void()> duringBox;
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        reloadsAtBox << reloads;
        if (const std::function<void()> f = std::exchange(duringBox, {}))
            f();
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &line) override { logs << line; }
    QDateTime now() override { return clock; }
    int reloads = 0;         // the board's orders read again
    QList<int> reloadsAtBox; // reloads as each box came up
    void reloadOrders() override { ++reloads; }
};

struct ClassicBed
{
    ClassicServices services;
    RecordingPage page1, page2;
    kv::dispatch::ClassicBoard board;
    explicit ClassicBed(int layout = 1) : board(services, page1, page2, layout)
    {
        board.actions.setUser({QStringLiteral("tester"), QStringLiteral("5"), QStringLiteral("MC1"), false});
        // Both pages have loaded, and a page posted again loads at once: statements reach them at once.
        board.page1.pageLoaded();
        board.page2.pageLoaded();
        page1.loaded = [this] { board.page1.pageLoaded(); };
        page2.loaded = [this] { board.page2.pageLoaded(); };
    }
    // Puts a waiting order into the grid as the order board's applier does.
    int wait(const PA1Order &o)
    {
        addWaiting(o);
        const int row = board.appendWaiting(o->ORD_NO());
        board.writeWaiting(row, o);
        return row;
    }
    void tick(int row, bool on = true)
    {
        board.waitingRows.setValue(row, QStringLiteral("DMO_ORD_CHK"), on ? QStringLiteral("Y") : QStringLiteral("N"));
    }
};

// Clears the session lists a board reads.
inline void resetSession()
{
    MY_WORKER.MyWorkerArray.clear();
    MY_WORKER.MyWorkerWkArray.clear();
    go_A1Orders.clear();
    gsl_A1OrdNo.clear();
    gsl_WkRefresh.clear();
    gsl_WkOrdChanged.clear();
    gsl_WkPosChange.clear();
    gsl_SelBrCode = QStringList{QStringLiteral("B1")};
    gsl_SelDvryTypeCd = QStringList{QStringLiteral("D1")};
    gsl_StNo.clear();
    ST_LIST.clear();
    USER_INFO.USER_TYPE_CD = QStringLiteral("5");
    USER_INFO.MAP_GUBUN = QStringLiteral("1");
    USER_INFO.ST_LNG_X = QStringLiteral("126.9");
    USER_INFO.ST_LAT_Y = QStringLiteral("37.4");
    USER_INFO.BR_DVRY_YN = QStringLiteral("Y");
    USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D1");
    USER_SET.COOK_VIEW_TYPE = QStringLiteral("2");
    gs_MapLevel = QStringLiteral("6");
    gs_MapLevelWk = QStringLiteral("5");
}

// A store of the store table.
inline void addStore(const QString &code, const QString &name, const QString &lng, const QString &lat)
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    s.ST_LNG_X = lng;
    s.ST_LAT_Y = lat;
    ST_LIST.append(s);
    gsl_StNo.append(code);
}

} // namespace kv::test
