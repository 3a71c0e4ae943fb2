#pragma once
// The start's update check: the manifest "ZEV_MAIN_INFO.xml" on the update host lists the files of each
// edition with the modification time each must have; a missing or differing file of the running edition
// means an update is due. The console fetches nothing but the manifest.

#include "foundation/system/programfolder.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One manifest item.
struct TUpdateInfos
{
    double filesize = 0; // not filled
    QString src_path;
    QString dest_path;
    QString dest_attr; // not filled
    QString full_path;
    QString file_time; // "yyyy-mm-dd hh:nn:ss"
};

// True when an update is needed (fetches the manifest from the update host and compares the files of the
// programs folder). Logs its start and its end with the result; ends within kv::updateCheckLimitMs and a
// little.
bool func_CheckUpdate();

namespace kv {

inline constexpr int maxUpdateItems = 70;
inline const QString updateManifestName = QStringLiteral("ZEV_MAIN_INFO.xml");

// The manifest's address: the update host of the deployment settings ("update/host" in the deployment
// files, plain HTTP) + "/ZEV_MAIN_INFO.xml".
QString updateManifestUrl();

// The edition text the manifest marks items with: "T" for edition 0, else the index in decimal.
QString updateEditionText(int editionIndex);

// The manifest's items: the document element's child elements, each with its fields as child elements
// read by position. Only the first maxUpdateItems count. ok is false for a document that is not XML.
struct UpdateManifest
{
    bool ok = false;
    QVector<QStringList> items; // fields in order (edition, source, destination, time, ...)
};
UpdateManifest parseUpdateManifest(const QByteArray &xml);

// Where an item's destination (relative to the programs folder; '\\' taken as '/', leading separators
// dropped) lies: the path under programFolder, or empty when the destination has a ".." part (one that
// could leave that folder; a manifest has no reason for any).
QString updateDestination(const QString &programFolder, const QString &destPath);

// Decides from a fetched manifest: the first item of the edition whose file under programFolder is
// missing or has another modification time (local, "yyyy-MM-dd HH:mm:ss") means an update. An item of
// the edition with fewer than four fields, or an item with no fields at all, ends the check with what was
// found so far. An item whose destination leaves the programs folder is refused (logged and skipped).
bool updateNeeded(const QByteArray &manifest, const QString &editionText, const QString &programFolder);

// The whole check's limit: a host that accepts and never answers must not hold the start for longer.
inline constexpr int updateCheckLimitMs = 5000;

// What the start does when an update is due. Run from a build, it says so, starts the edition's updater
// program from the programs folder and returns true: this copy then ends. Installed from the package, whose
// files only the package manager replaces, it tells the user that a new version is available, starts
// nothing and returns false: the start goes on.
bool handOverUpdate(const ProgramLayout &layout);

// The largest manifest taken: some 70 items of a few hundred bytes each fit many times over; a host that
// sends more is not an update host.
inline constexpr qint64 maxManifestBytes = 1024 * 1024;
// What the connection holds for the reply before it is read.
inline constexpr qint64 manifestReadBufferBytes = 64 * 1024;

// GETs url, once more when the first try fails and time is left; an empty result when no try succeeds
// (also for a manifest over maxManifestBytes). Both tries together end within totalMs.
QByteArray fetchManifest(const QString &url, int totalMs = updateCheckLimitMs);

} // namespace kv
