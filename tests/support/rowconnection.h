#pragma once
// What the tables of request outcomes over the local test server share: the console's connection as a row
// names it before the request, undone after it, and a procedure that counts the requests it carried out.
//
//   kv::test::giveUpConnectingSoon();
//   kv::test::RowConnection row(bed.server, how); // "down", "gone", "busy" or connected as it is
//   const kv::Outcome o = write();
//   row.release();                                 // a busy connection freed before the checks

#include <QString>

namespace kvts {
class TestServer;
}

namespace kv::test {

// One key try and short connection polls: a request that cannot connect gives up soon.
void giveUpConnectingSoon();

// The global connection as a row names it: "down" (the server stopped and the console knows it has no
// connection), "gone" (the server stopped while the console still holds the connection for live), "busy"
// (an earlier request still owns the connection and its flag, until release()); any other word leaves it.
class RowConnection
{
public:
    RowConnection(kvts::TestServer &server, const QString &how);
    ~RowConnection() { release(); }
    RowConnection(const RowConnection &) = delete;
    RowConnection &operator=(const RowConnection &) = delete;
    // Frees a busy connection; nothing for the other rows.
    void release();

private:
    bool m_busy = false;
};

// A procedure (any call type) that answers done and counts in `applied` each request it carried out.
void addCountingProcedure(kvts::TestServer &server, const QString &proc, int &applied);

} // namespace kv::test
