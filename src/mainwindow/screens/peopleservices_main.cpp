// The people screen's services in the running console.

#include "mainwindow/screens/peopleservices_main.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"

#include <QFileDialog>

namespace kv {

QList<QByteArray> PeopleMainServices::pages(const QString &proc, const QString &callType, const QString &params,
                                            const QString &pageCount, int timeoutMs)
{
    return kv::serverCallPages(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
}

QString PeopleMainServices::call(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
{
    QString result;
    proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
    return result;
}

QString PeopleMainServices::bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount,
                                     int timeoutMs)
{
    QString result;
    proc_ServerCall(go_TcpClient, proc, QStringLiteral("CMM1"), params, QString::number(itemCount),
                    QString::number(columnCount), timeoutMs, result);
    return result;
}

int PeopleMainServices::showMsg(const QString &text, const QString &kind)
{
    return func_ShowMsg(text, kind);
}

void PeopleMainServices::log(const QString &line)
{
    proc_WriteLog(line);
}

QString PeopleMainServices::chooseSaveFile(const QString &proposedName)
{
    QString file = QFileDialog::getSaveFileName(FRM_MAIN, QString(), proposedName, QStringLiteral("xlsx (*.xlsx)"));
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    return file;
}

void PeopleMainServices::openDeductionAssignment(const QString &stCode, const QStringList &wkCodes)
{
    proc_WriteLog(QStringLiteral("TFRM_PPL_WK_WKGRP is not available yet: store ") + stCode +
                  QStringLiteral(", riders ") + wkCodes.join(QLatin1Char(',')));
    func_ShowMsg(QStringLiteral("차감그룹 설정은 아직 지원되지 않습니다."), QStringLiteral("I"));
}

PeopleMainServices &peopleMainServices()
{
    static PeopleMainServices services;
    return services;
}

} // namespace kv
