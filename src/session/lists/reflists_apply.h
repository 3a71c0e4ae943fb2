#pragma once
// The reply side of the phone, rider, sharing and configuration loaders: each takes the pages a paged
// request returned (an empty list: no reply) and applies them to the session's globals by its list's rule.
// The loaders in reflists.h send the request and call these; tests feed them fixture pages.

#include "foundation/system/services.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// Store phones (ST_TEL_LIST, gsl_StTelNo) and rider phones (WK_TEL_LIST, gsl_WkTelNo). No reply keeps the
// previous lists; a reply replaces them with the rows of its good pages (a failing page ends the walk).
// Rows without a number are refused, so an empty calling number never matches.
void applyStoreTelPages(const QString &proc, const QStringList &pages);
void applyRiderTelPages(const QString &proc, const QStringList &pages);

// The rider table MY_WORKER. No reply keeps it; otherwise it holds the riders of the good pages whose
// status is not "0", then the rider grid is told (updateWorkerGridHook).
void applyRiderPages(const QString &proc, const QStringList &pages);
// Called with True after every rider-list load; the rider panel installs it.
extern kv::Hook<void(bool)> updateWorkerGridHook;

// Sharing rules SHARE_GROUP_LIST and gsl_ShareGroup. No reply keeps them.
void applyShareGroupPages(const QString &proc, const QStringList &pages);

// The server configuration list CONFIG_CODE_LIST and the settings it names. No reply keeps the built-in
// addresses and MAP_GUBUN.
void applyConfigPages(const QString &proc, const QStringList &pages);

// The edition-specific variant keys of the configuration list ("ADMIN_PAGE_" / "WORK_ATTEND_" + code).
inline const QString kAdminPageGroupA = QStringLiteral("ADMIN_PAGE_KLV"); // editions 20..23 and 29..32
inline const QString kAdminPageIdx24 = QStringLiteral("ADMIN_PAGE_KVB");
inline const QString kAdminPageIdx27 = QStringLiteral("ADMIN_PAGE_KVC");
// Edition row 2's own keys: the prefix followed by its edition code (none while row 2 has no code).
QString row2VariantKey(const QString &prefix);

} // namespace kv
