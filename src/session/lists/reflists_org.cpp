// Head offices and their branches.

#include "foundation/records/globals.h"
#include "session/lists/loader.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"
#include "session/lists/storelists.h"

#include <exception>

namespace kv {

namespace {

using namespace reflists;

// Requests the head offices and then their branches, and builds HD_LIST, where each head office
// holds its own branches. loadHeadOffices registers a code in gsl_HdNo at the same position as its
// row in HD_LIST; loadBranches uses that position to put a branch under its head office, so the
// head offices must be loaded first. Replacing the head offices drops the branches held in the old
// rows, so the branches have to be read again afterwards. Both loads log a std::exception rather
// than pass it on.
const QString kProcHd = QStringLiteral("CS00_02_V01");
const QString kProcBr = QStringLiteral("CS00_03_V01");

} // namespace

void loadHeadOffices()
{
    try {
        const QList<QByteArray> pages = requestPagesUtf8(kProcHd, QStringLiteral("ADM1"), userParams());
        if (pages.isEmpty()) {
            logNoResult(kProcHd);
            return;
        }
        // Clearing waits until pages have arrived, so an empty reply leaves the earlier head
        // offices and their branches in place.
        HD_LIST.clear();
        gsl_HdNo.clear();
        for (const QByteArray &page : pages) {
            Page reply;
            if (!readPage(kProcHd, page, reply))
                break;
            gs_ChkStNo.clear();
            const int n = reply.rowCount();
            for (int i = 0; i < n; ++i) {
                const QStringList v = takeRowValues(reply, i, 8);
                // The code check spans all pages, so the first row of a code wins. A row with
                // status "0" is dropped before its code is registered, and a later row with the
                // same code and another status is still taken.
                if (v.at(4) == QLatin1String("0") || gsl_HdNo.contains(v.at(0)))
                    continue;
                gsl_HdNo.append(v.at(0));
                THD_LIST hd;
                hd.HD_CODE = v.at(0);
                hd.HD_Name = v.at(1);
                hd.HD_Tel = v.at(2);
                hd.CASH_HD = v.at(3);
                hd.DATA_STATUS = v.at(4);
                hd.CYBANK_TYPE_CD = v.at(5);
                hd.CYBANK_ACCOUNT = v.at(6);
                hd.CYBANK_TYPE_NAME = v.at(7);
                // The ninth value may be absent: value(8) then gives an empty string, where at(8)
                // would need the index to exist.
                hd.BR_MNG_ADD_PRICE_YN = v.value(8).trimmed();
                HD_LIST.append(hd);
            }
        }
    } catch (const std::exception &e) {
        logException(kProcHd, e);
    }
}

void loadBranches()
{
    try {
        const QList<QByteArray> pages = requestPagesUtf8(kProcBr, QStringLiteral("ADM1"), userParams());
        if (pages.isEmpty()) {
            logNoResult(kProcBr);
            return;
        }
        gsl_BrCode.clear();
        // The head offices may be the ones of an earlier read (their own read got no reply): their
        // branches are listed afresh, not after the ones already listed.
        for (THD_LIST &hd : HD_LIST) {
            hd.BR_LIST.clear();
            hd.SL_BRLIST.clear();
        }
        const bool agent = userKind() == QLatin1Char('1');
        for (const QByteArray &page : pages) {
            Page reply;
            if (!readPage(kProcBr, page, reply))
                break;
            QString currentHd;
            int hdRow = -1;
            const int n = reply.rowCount();
            for (int i = 0; i < n; ++i) {
                const QStringList v = takeRowValues(reply, i, 10);
                if (v.at(4) == QLatin1String("0"))
                    continue;
                // The head office is looked up only when its code changes from row to row. For
                // codes H1, H1, H2 there are two lookups. An unknown code empties currentHd, and
                // hdRow stays -1 so that its rows are skipped.
                if (v.at(9) != currentHd) {
                    currentHd = v.at(9);
                    hdRow = gsl_HdNo.indexOf(currentHd);
                    if (hdRow < 0)
                        currentHd.clear();
                }
                if (hdRow < 0 || currentHd.isEmpty())
                    continue;
                THD_LIST &hd = HD_LIST[hdRow];
                TBR_LIST br;
                br.BR_CODE = v.at(0);
                br.BR_Name = v.at(1);
                br.BR_TEL = v.at(2);
                br.CASH_BR = v.at(3);
                br.DATA_STATUS = v.at(4);
                br.DVRY_TYPE_CD = v.at(5);
                br.CYBANK_TYPE_CD = v.at(6);
                br.CYBANK_ACCOUNT = v.at(7);
                br.CYBANK_TYPE_NAME = v.at(8);
                br.HD_CODE = v.at(9);
                br.MNG_YN = QStringLiteral("N");
                // BR_LIST and SL_BRLIST must grow together: shareFlag finds a code's position in
                // SL_BRLIST and reads the branch at that position in BR_LIST.
                hd.BR_LIST.append(br);
                hd.SL_BRLIST.append(v.at(0));

                const QString code = br.BR_CODE.str();
                // A branch with a delivery type enters gsl_BrCode once and its type enters
                // gsl_BrCode2 once: branches B1 and B2, both of type T, give two codes and one
                // type.
                if (!v.at(5).isEmpty()) {
                    if (!gsl_BrCode.contains(code))
                        gsl_BrCode.append(code);
                    if (!gsl_BrCode2.contains(br.DVRY_TYPE_CD.str()))
                        gsl_BrCode2.append(br.DVRY_TYPE_CD.str());
                } else if (n == 1 || agent) {
                    // A user's only branch, or any branch for a call-centre agent, counts without a type.
                    gsl_BrCode.append(code);
                }
            }
        }
    } catch (const std::exception &e) {
        logException(kProcBr, e);
    }
}

} // namespace kv
