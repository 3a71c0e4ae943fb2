/*
 * Collects the declarations that registrars make during static initialisation and returns them as
 * one sorted copy.
 */
#include "procedurekinds.h"

#include <algorithm>

namespace kvts {

namespace {

QList<DeclaredProcedure> &declaredList()
{
    // A function-local static is built on first use, so a registrar in another source file can
    // append to it whatever the order of static initialisation.
    static QList<DeclaredProcedure> declared;
    return declared;
}

} // namespace

ProcedureKindsRegistrar::ProcedureKindsRegistrar(const char *set,
                                                 std::initializer_list<ProcedureDeclaration> declarations)
{
    for (const ProcedureDeclaration &d : declarations)
        declaredList().append({QString::fromUtf8(set), QString::fromUtf8(d.code), d.kind});
}

QList<DeclaredProcedure> declaredProcedures()
{
    QList<DeclaredProcedure> out = declaredList();
    std::stable_sort(out.begin(), out.end(),
                     [](const DeclaredProcedure &a, const DeclaredProcedure &b) { return a.set < b.set; });
    return out;
}

} // namespace kvts
