#include "session/login/updatecheck.h"

#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/httpread.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "platform/processes.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QXmlStreamReader>

namespace kv {

QString updateManifestUrl()
{
    // Read afresh: the check runs once, at the start, and tests point it at a server of their own.
    QString host = loadDeployment(programLayout()).updateHost;
    if (host.isEmpty())
        host = builtInDeployment().updateHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1Char('/') + updateManifestName;
}

QString updateEditionText(int editionIndex)
{
    return editionIndex == 0 ? QStringLiteral("T") : QString::number(editionIndex);
}

UpdateManifest parseUpdateManifest(const QByteArray &xml)
{
    UpdateManifest m;
    QXmlStreamReader r(xml);
    int depth = 0;
    QStringList item;
    QString field;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2)
                item.clear();
            else if (depth == 3)
                field.clear();
        } else if (token == QXmlStreamReader::Characters && depth >= 3) {
            field += r.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 3)
                item << field.trimmed();
            else if (depth == 2 && m.items.size() < maxUpdateItems)
                m.items << item;
            --depth;
        }
    }
    m.ok = !r.hasError() && !xml.trimmed().isEmpty();
    if (!m.ok)
        m.items.clear();
    return m;
}

QString updateDestination(const QString &programFolder, const QString &destPath)
{
    QString rel = destPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    // Every ".." part is refused, even one that comes back inside: a manifest has no reason for any.
    for (const QString &part : rel.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QString();
    return programFolder + QLatin1Char('/') + rel;
}

bool updateNeeded(const QByteArray &manifest, const QString &editionText, const QString &programFolder)
{
    const UpdateManifest m = parseUpdateManifest(manifest);
    for (const QStringList &fields : m.items) {
        // An item without even its edition field, or one of this edition without all four, is broken:
        // it ends the check with what was found so far (nothing, or the loop would have returned).
        if (fields.isEmpty())
            return false;
        if (fields.at(0) != editionText)
            continue;
        if (fields.size() < 4)
            return false;
        TUpdateInfos info;
        info.src_path = fields.at(1);
        info.dest_path = fields.at(2);
        info.file_time = fields.at(3);
        info.full_path = updateDestination(programFolder, info.dest_path);
        if (info.full_path.isEmpty()) {
            proc_WriteLog(QStringLiteral("Update Check : an item outside the program folder is refused [") +
                          logExcerpt(info.dest_path) + QLatin1Char(']'));
            continue;
        }
        const QFileInfo fi(info.full_path);
        if (!fi.exists())
            return true;
        if (fi.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) != info.file_time)
            return true;
    }
    return false;
}

QByteArray fetchManifest(const QString &url, int totalMs)
{
    const QDeadlineTimer deadline(totalMs);
    QNetworkAccessManager nam;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int left = int(deadline.remainingTime());
        if (left <= 0)
            break;
        QNetworkRequest req{QUrl(url)};
        req.setTransferTimeout(left);
        QNetworkReply *reply = nam.get(req);
        reply->setReadBufferSize(manifestReadBufferBytes);
        // The transfer limit restarts with every byte; the whole wait's deadline and the size do not.
        const HttpOutcome outcome = awaitHttpReply(reply, {left, maxManifestBytes, 0});
        if (outcome.ok && outcome.status == 200)
            return outcome.body;
    }
    return {};
}

bool handOverUpdate(const ProgramLayout &layout)
{
    if (layout.installed) {
        // The package manager owns the installed files: the console neither starts an updater nor writes
        // anything of its own; the user learns that a new version is out and works on with this one.
        proc_WriteLog(QStringLiteral("Update Check : a new version is available; the package is not replaced"));
        func_ShowMsg(QStringLiteral("새 버전의 프로그램이 나왔습니다.\r\nPC 관리자에게 업데이트 설치를 요청하세요."),
                     QStringLiteral("I"));
        return false;
    }
    func_ShowMsg(QStringLiteral("프로그램 업데이트를 실행합니다."), QStringLiteral("I"));
    const QString updater = layout.programsFolder + QLatin1Char('/') + gs_UpdaterName;
    if (platform::processes().start(updater, {}) < 0) {
        // Ending now would leave the user with neither program: this version starts instead.
        proc_WriteLog(QStringLiteral("Update Check : the updater did not start: ") + updater);
        func_ShowMsg(QStringLiteral("업데이트 프로그램을 실행하지 못했습니다."), QStringLiteral("E"));
        return false;
    }
    return true;
}

} // namespace kv

bool func_CheckUpdate()
{
    const QString url = kv::updateManifestUrl();
    proc_WriteLog(QStringLiteral("Update Check Start : ") + url);
    QElapsedTimer took;
    took.start();
    const QByteArray manifest = kv::fetchManifest(url);
    const bool needed = !manifest.isEmpty() && kv::updateNeeded(manifest, kv::updateEditionText(gi_EditionIndex),
                                                                kv::programLayout().programsFolder);
    const QString result = needed               ? QStringLiteral("update")
                           : manifest.isEmpty() ? QStringLiteral("no manifest")
                                                : QStringLiteral("no update");
    proc_WriteLog(QStringLiteral("Update Check End : ") + result + QStringLiteral(" (") +
                  QString::number(took.elapsed()) + QStringLiteral(" ms)"));
    return needed;
}
