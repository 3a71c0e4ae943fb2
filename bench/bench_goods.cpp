// The goods screen's two bulk paths beside what they cannot avoid, measured in the same run and checked:
//  - reading and checking a 20,000-row goods workbook (the worksheet reader and the upload's row checks)
//    against a bare pass that finds the sheet in the archive, inflates it and tokenises its XML;
//  - filling the matching grid of a 2,600-goods store with its links (two per goods) against a bare pass
//    over the same records: the grid's rows as plain texts of its width, each link placed by a hash look-up.
// Each path runs interleaved with its baseline; the fastest run of each is compared. The program fails
// when a result is wrong or a ratio is over 3.

#include "foundation/records/records_store.h"
#include "foundation/records/rowmodel.h"
#include "foundation/sheets/xlsxreader.h"
#include "stores/goods/goodsupload.h"
#include "stores/goods/linkmatch.h"
#include "widgets/grids/gridexport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSheetRows = 20000;
constexpr int kStoreGoods = 2600;
constexpr double kLimit = 3.0;

quint32 le(const QByteArray &b, qint64 at, int n)
{
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// The least work of any reader: the sheet's entry found in the central directory, inflated, tokenised.
qint64 bareSheetPass(const QByteArray &zip)
{
    qint64 end = zip.size() - 22;
    while (end > 0 && le(zip, end, 4) != 0x06054b50u)
        --end;
    qint64 at = le(zip, end + 16, 4);
    const quint32 count = le(zip, end + 10, 2);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 nameLen = le(zip, at + 28, 2);
        const QByteArray name = zip.mid(at + 46, nameLen);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const qint64 local = le(zip, at + 42, 4);
        at += 46 + nameLen + le(zip, at + 30, 2) + le(zip, at + 32, 2);
        if (name != "xl/worksheets/sheet1.xml")
            continue;
        const qint64 data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        QByteArray out(size, Qt::Uninitialized);
        z_stream s;
        std::memset(&s, 0, sizeof s);
        inflateInit2(&s, -MAX_WBITS);
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
        s.avail_in = packed;
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = size;
        inflate(&s, Z_FINISH);
        inflateEnd(&s);
        QXmlStreamReader xml(out);
        qint64 tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        return tokens;
    }
    return 0;
}

QByteArray goodsWorkbook()
{
    QList<kv::GridColumn> columns;
    QList<kv::grid::ExportColumn> exported;
    const QStringList captions = kv::stores::goodsSheetCaptions();
    for (int c = 0; c < captions.size(); ++c) {
        columns.append({captions.at(c), captions.at(c), true, false, false});
        exported.append({captions.at(c), QString(), false, c != 1 && c != 4 && c != 5});
    }
    for (auto &c : exported)
        c.text = c.caption == captions.at(1) || c.caption == captions.at(4) || c.caption == captions.at(5);
    kv::TextRowModel model(columns);
    model.beginBulk();
    for (int r = 0; r < kSheetRows; ++r)
        model.appendRow({r, QStringLiteral("상품 %1").arg(r), 1000 + r % 50 * 500, r % 3 ? 0 : 500,
                         r % 4 ? QString() : QStringLiteral("2026-01-01~2026-12-31"),
                         r % 8 ? QString() : QStringLiteral("11:00~14:00"), r % 7, r % 3});
    model.endBulk();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    if (!kv::grid::exportRowsToXlsx(model, exported, file))
        return {};
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TST_LIST longMenuStore(QList<QStringList> *links)
{
    TST_LIST store;
    for (int i = 1; i <= kStoreGoods; ++i) {
        TGOODS_LIST g;
        g.ST_GOODS_NO = QString::number(i).rightJustified(5, QLatin1Char('0'));
        g.GOODS_NAME = QStringLiteral("긴메뉴 %1").arg(i);
        g.ORD_PRICE = QString::number(1000 + i % 50 * 1000);
        g.DATA_STATUS = QStringLiteral("1");
        store.GOODS_LIST << g;
        store.SL_GOODS_NO << g.ST_GOODS_NO.str();
        for (int app = 1; app <= 2; ++app)
            *links << QStringList{QString::number(5000 + i * 2 + app), QString(), g.ST_GOODS_NO.str(),
                                  QString::number(app), QStringLiteral("앱메뉴 %1").arg(i)};
    }
    return store;
}

template <class F> qint64 fastest(F &&f, qint64 &best)
{
    QElapsedTimer t;
    t.start();
    f();
    best = std::min(best, t.nsecsElapsed());
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;

    const QByteArray book = goodsWorkbook();
    qint64 readBest = LLONG_MAX, bareBest = LLONG_MAX;
    int sent = 0;
    for (int round = 0; round < 7; ++round) {
        fastest([&] { (void)bareSheetPass(book); }, bareBest);
        fastest(
            [&] {
                const auto plan = kv::stores::planGoodsUpload(kv::sheet::readFirstSheet(book));
                sent = int(plan.rows.size());
            },
            readBest);
    }
    const double readRatio = double(readBest) / double(bareBest);
    std::printf("goods workbook: %d rows, %lld bytes; read and check %.1f ms, bare inflate and tokenise %.1f ms, "
                "ratio %.2f (limit %.1f)\n",
                kSheetRows, qint64(book.size()), readBest / 1e6, bareBest / 1e6, readRatio, kLimit);
    if (sent != kSheetRows) {
        std::printf("FAIL: %d of %d rows would be sent\n", sent, kSheetRows);
        ok = false;
    }
    ok = ok && readRatio <= kLimit;

    QList<QStringList> links;
    const TST_LIST store = longMenuStore(&links);
    qint64 fillBest = LLONG_MAX, passBest = LLONG_MAX;
    int placed = 0;
    for (int round = 0; round < 9; ++round) {
        fastest(
            [&] {
                // The floor: the grid's rows as plain texts of its width, the goods found by number, each
                // link written into its slot.
                const int width = 4 + 3 * 2 * kv::stores::kLinkSlots;
                QList<QStringList> rows;
                rows.reserve(store.GOODS_LIST.size());
                QHash<QString, int> rowOf;
                rowOf.reserve(store.GOODS_LIST.size());
                for (const TGOODS_LIST &g : store.GOODS_LIST) {
                    QStringList row(width);
                    row[0] = g.ST_GOODS_NO.str();
                    row[1] = g.GOODS_NAME;
                    row[2] = g.ORD_PRICE.str();
                    row[3] = g.DATA_STATUS.str();
                    rowOf.insert(row[0], int(rows.size()));
                    rows.append(std::move(row));
                }
                for (const QStringList &l : links) {
                    QStringList &row = rows[rowOf.value(l.at(2))];
                    const int at = 4 + (l.at(3).toInt() - 1) * 2 * kv::stores::kLinkSlots;
                    for (int s = 0; s < kv::stores::kLinkSlots; ++s) {
                        if (row.at(at + s).isEmpty()) {
                            row[at + s] = l.at(0);
                            row[at + kv::stores::kLinkSlots + s] = l.at(4);
                            break;
                        }
                    }
                }
            },
            passBest);
        fastest(
            [&] {
                kv::stores::LinkGridModel model;
                model.fillGoods(store);
                placed = model.applyLinks(links);
            },
            fillBest);
    }
    const double fillRatio = double(fillBest) / double(passBest);
    std::printf("matching grid: %d goods, %lld links; fill %.2f ms, bare pass %.2f ms, ratio %.2f (limit %.1f)\n",
                kStoreGoods, qint64(links.size()), fillBest / 1e6, passBest / 1e6, fillRatio, kLimit);
    if (placed != links.size()) {
        std::printf("FAIL: %d of %lld links placed\n", placed, qint64(links.size()));
        ok = false;
    }
    ok = ok && fillRatio <= kLimit;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
