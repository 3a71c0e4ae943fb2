#pragma once
// Procedure sets: each file of procedures (procs_login.cpp, ...) registers one installer that adds its
// handlers, HTTP routes and seed data to a server. Every TestServer runs every linked installer when it
// is made (unless Options::installProcedureSets is off), so the hand-run server and the console tests
// see the same procedures without naming each file.
//
//   // procs_example.cpp
//   #include "procedureset.h"
//   KVTS_PROCEDURE_SET(example)
//   {
//       server.data().setRows("USERS", {{"admin", "pw"}});
//       server.addProcedure("EX01_01_V01", "", [](const kvts::Request &, kvts::Dataset &) {
//           return kvts::Reply::result("1");
//       });
//   }

#include "testserver.h"

#include <QList>
#include <QString>

namespace kvts {

using ProcedureSetInstaller = void (*)(TestServer &server);

struct ProcedureSet
{
    QString name;
    ProcedureSetInstaller install = nullptr;
};

// Every registered set in name order.
QList<ProcedureSet> procedureSets();
void installProcedureSets(TestServer &server);
// Installs one set by name; false when no set has that name.
bool installProcedureSet(TestServer &server, const QString &name);

class ProcedureSetRegistrar
{
public:
    ProcedureSetRegistrar(const char *name, ProcedureSetInstaller install);
};

} // namespace kvts

#define KVTS_PROCEDURE_SET(name)                                                                                       \
    static void kvtsInstall_##name(kvts::TestServer &server);                                                          \
    static const kvts::ProcedureSetRegistrar kvtsRegistrar_##name(#name, &kvtsInstall_##name);                         \
    static void kvtsInstall_##name(kvts::TestServer &server)
