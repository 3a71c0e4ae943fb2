#include "orders/delivery/orderbatch.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/replies/pagerows.h"
#include "foundation/system/log.h"
#include "orders/delivery/orderrecords.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kv::orders {

namespace {

const QChar kBatchValueSep(0x2502); // "│"

} // namespace

// The rows' buffers and the records are held by the board as well by the time a batch is let go of, and each
// one's count has left the cache: released one after the other, every release waits for its count in turn.
// The counts a few rows ahead are asked for first, so that those waits overlap. (A batch whose lists are
// shared with a copy lets go of the lists alone.)
OrderBatch::~OrderBatch()
{
    constexpr qsizetype kAhead = 8;
    const auto rowCount = [](const kv::PackedRow &row) {
        return const_cast<QByteArray &>(row.buffer()).data_ptr().d_ptr(); // read, never written through
    };
    // A record is made with its count just before it (std::make_shared): the hint names that place.
    const auto recordCount = [](const PA1Order &rec) {
        return reinterpret_cast<const void *>(reinterpret_cast<quintptr>(rec.get()) - 8); // an address, never read
    };
    if (rows.isDetached()) {
        const qsizetype n = rows.size();
        kv::PackedRow *const row = rows.data();
        for (qsizetype i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(rowCount(row[i + kAhead]), 1);
            row[i] = kv::PackedRow();
        }
    }
    if (records.isDetached()) {
        const qsizetype n = records.size();
        PA1Order *const rec = records.data();
        for (qsizetype i = 0; i < n; ++i) {
            if (i + kAhead < n && rec[i + kAhead])
                __builtin_prefetch(recordCount(rec[i + kAhead]), 1);
            rec[i].reset();
        }
    }
}

int storeIndex(const QString &stCode)
{
    int i = int(gsl_StNo.indexOf(stCode));
    if (i < 0) {
        gsl_StNo.append(stCode);
        TST_LIST row;
        row.ST_CODE = stCode;
        ST_LIST.append(std::move(row));
        i = int(gsl_StNo.size()) - 1;
    }
    return i;
}

namespace {

BatchBuild buildBatch(const QString &proc, bool completed, const QString &stamp, const QList<QByteArray> &pages)
{
    BatchBuild out;
    OrderBatch batch;
    batch.completed = completed;
    batch.stamp = stamp;
    // A whole list makes a fresh record of every row: each page's rows are read into records by the
    // threads that read the pages, first the one that read the page, while they are in its cache. (A batch
    // of changes is read into the records held.)
    const bool makeRecords = completed || stamp.isEmpty();
    std::vector<QList<PA1Order>> made(size_t(pages.size()));
    std::vector<PA1Order *> recordsAt(size_t(pages.size()), nullptr); // made[p]'s records, sized as the page read
    kv::PageRead readRecords;
    if (makeRecords) {
        readRecords.prepare = [&made, &recordsAt](qsizetype p, kv::PackedPage &page) {
            made[size_t(p)].resize(page.rows.size());
            recordsAt[size_t(p)] = made[size_t(p)].data();
        };
        readRecords.rows = [&recordsAt](qsizetype p, const kv::PackedPage &page, qsizetype from, qsizetype to) {
            PA1Order *const records = recordsAt[size_t(p)];
            for (qsizetype r = from; r < to; ++r) {
                const kv::PackedRow &row = page.rows.at(r);
                if (row.count() >= kA1RowValues) {
                    auto rec = std::make_shared<TA1ORDER>();
                    proc_ReadA1Row(*rec, row);
                    records[r] = std::move(rec);
                }
            }
        };
    }
    const auto keep = [&](kv::PackedRow &&row, PA1Order &&rec) {
        if (row.count() < kA1RowValues) {
            ++out.droppedRows;
            proc_WriteLog(proc + QStringLiteral(" short row (") + QString::number(row.count()) +
                          QStringLiteral(" values): ") + row.text(0));
            return;
        }
        batch.rows.append(std::move(row));
        if (makeRecords)
            batch.records.append(std::move(rec));
    };
    // Every page is read first (a large reply's pages at the same time), then taken in order.
    std::vector<kv::PackedPage> read;
    std::vector<char> taken;
    kv::readPackedPagesInPlace(pages, kBatchValueSep, true, read, taken, readRecords);
    for (int p = 0; p < pages.size(); ++p) {
        if (taken[size_t(p)]) {
            kv::PackedPage &page = read[size_t(p)];
            QList<PA1Order> &records = made[size_t(p)];
            if (page.code != QLatin1String("1"))
                proc_WriteLog(proc + QStringLiteral(" is Fail ") + page.code + QLatin1Char(':') + page.msg);
            const bool whole = std::all_of(page.rows.cbegin(), page.rows.cend(),
                                           [](const kv::PackedRow &row) { return row.count() >= kA1RowValues; });
            if (!whole) {
                for (qsizetype r = 0; r < page.rows.size(); ++r)
                    keep(std::move(page.rows[r]), makeRecords ? std::move(records[r]) : PA1Order());
            } else if (batch.rows.isEmpty()) {
                batch.rows = std::move(page.rows); // the page's list becomes the batch's
                batch.records = std::move(records);
            } else {
                batch.rows.append(std::move(page.rows));
                batch.records.append(std::move(records));
            }
            continue;
        }
        // Not a page the one-pass reader takes on: the general reader decides, with its error handling.
        // (Through a text first, as a page always went: bytes that are not UTF-8 become replacement
        // characters instead of failing the page.) Its rows are read into records when they are taken.
        const kv::ServerReply reply = kv::ServerReply::parse(QString::fromUtf8(pages.at(p)), true);
        if (!reply.isValid()) {
            out.error = proc + QStringLiteral(" page ") + QString::number(p + 1) + QStringLiteral(" is not JSON");
            proc_WriteLog(out.error);
            return out;
        }
        if (!reply.isSuccess())
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
        for (int r = 0; r < reply.rowCount(1); ++r) {
            keep(kv::PackedRow::fromTexts(reply.rowIsObject(1, r) ? reply.rowColumns(1, r)
                                                                  : reply.rowText(1, r).split(kBatchValueSep)),
                 PA1Order());
        }
    }
    out.batch = std::move(batch);
    return out;
}

} // namespace

BatchBuild buildA1Batch(const QString &proc, bool completed, const QString &stamp, const QStringList &pages)
{
    QList<QByteArray> utf8;
    utf8.reserve(pages.size());
    for (const QString &p : pages)
        utf8.append(p.toUtf8());
    return buildBatch(proc, completed, stamp, utf8);
}

BatchBuild buildA1BatchUtf8(const QString &proc, bool completed, const QString &stamp, const QList<QByteArray> &pages)
{
    return buildBatch(proc, completed, stamp, pages);
}

} // namespace kv::orders
