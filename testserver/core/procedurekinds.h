#pragma once
// What each procedure of the test server does to the server's records: each file of procedures declares
// the procedures it answers, once, with their kind, beside the installer that registers their handlers.
// The journal's write and read lists (writeprocs.h) are built from these declarations, so they hold
// without a running server.
//
//   // procs_example.cpp
//   KVTS_PROCEDURE_KINDS(example,
//                        {"EX01_01_V01", kvts::ProcedureKind::Read},  // list
//                        {"EX01_02_V01", kvts::ProcedureKind::Write}) // save

#include <QList>
#include <QString>

#include <initializer_list>

namespace kvts {

enum class ProcedureKind
{
    Read,  // lists, loads, lookups, checks, the login and the keep-alive
    Write, // changes the server's records or sends something on (a message, a text to a phone)
};

struct ProcedureDeclaration
{
    const char *code = "";
    ProcedureKind kind = ProcedureKind::Read;
};

// One declared procedure with the file of procedures (its set's name) that declares it.
struct DeclaredProcedure
{
    QString set;
    QString code;
    ProcedureKind kind = ProcedureKind::Read;
};

// Every declaration of every linked file, in the order of the sets' names and then as declared. A code
// declared twice is kept twice, so a check can find it.
QList<DeclaredProcedure> declaredProcedures();

class ProcedureKindsRegistrar
{
public:
    ProcedureKindsRegistrar(const char *set, std::initializer_list<ProcedureDeclaration> declarations);
};

} // namespace kvts

#define KVTS_PROCEDURE_KINDS(name, ...)                                                                                \
    static const kvts::ProcedureKindsRegistrar kvtsProcedureKinds_##name(#name, {__VA_ARGS__});
