// The goods of a store: goods saves (base "CS05_02_V01", options "CS05_03_V01", extra "CS05_04_V01",
// add-on links "CS05_07_V01"), one goods ("CS05_01_V02"), the option recount ("CS05_11_V01"), groups
// ("CS05_05_V01"), group goods ("CS05_06_V02"), the order of all goods ("CS05_08_V01"), order-app links
// ("CS05_09_V01", "CS05_10_V01") and the option and add-on upload ("CS05_12_V01" to "CS05_14_V01"; the
// "0" mark deletes the store's options and add-ons). Every write changes what the goods loads serve.
// Scripted refusals: a goods named "거부상품" and a group named "거부그룹".

#include "procs_goods.h"

#include "procedurekinds.h"
#include "procedureset.h"
#include "reference_seed.h"

namespace kvts::goods {

namespace {

using reference::tGoods;
using reference::tGoodsGrp;

// Rows are written with ten columns, the eight named here and two blanks. For kind "5", an add-on,
// the op no column holds the goods number of the add-on, so saveAddOns can find a link by it.
const QString tOptions = QStringLiteral("goods_options");  // st, goods, op no, status, kind, name, price, order
// The group pushes everything one column to the right: the goods number, column 1 of a goods row,
// is column 2 here, and memberRows filters on that.
const QString tMembers = QStringLiteral("goods_members");  // 39 columns: st, group, then the goods item
const QString tLinks = QStringLiteral("goods_links");      // link no, st, goods, app, name
const QString tGoodsOrder = QStringLiteral("goods_order"); // st, goods, position
const QString kRefusedGoods = QStringLiteral("거부상품");
const QString kRefusedGroup = QStringLiteral("거부그룹");

// Names the per-store mark that says whose options count. Until it is "1", optionRows puts the
// reference options before the stored ones; from then on the stored rows are the whole list.
QString replacedKey(const QString &st)
{
    return QStringLiteral("GOODS_OPTIONS_REPLACED_") + st;
}

// The store's options become stored rows (the seed's included) before the first write changes them.
void ownOptions(Dataset &data, const QString &st)
{
    // The copy may run just once per store: a second pass would append every reference option
    // again and the loads would serve doubles.
    if (data.value(replacedKey(st)) == QLatin1String("1"))
        return;
    // All goods of the store are copied, not just the one being written, because the mark covers
    // the whole store. Goods left out here would lose their reference options as soon as it is
    // set.
    for (const Dataset::Row &g : data.findRows(tGoods, 0, st))
        for (const Dataset::Row &o : reference::goodsOptionRows(st, g.value(1)))
            data.appendRow(tOptions, o);
    data.setValue(replacedKey(st), QStringLiteral("1"));
}

// Names the per-store mark set by the first saveGroupGoods. Before that, memberRows leaves the
// answer to its caller's fallback.
QString membersKey(const QString &st)
{
    return QStringLiteral("GOODS_MEMBERS_SAVED_") + st;
}

// Goods numbers are counted per store, so "00001" can exist in several stores and a match needs
// both number and store. The result is a copy of the row, or nullopt if the store has no such
// goods.
std::optional<Dataset::Row> goodsRow(const Dataset &data, const QString &st, const QString &goodsNo)
{
    for (const Dataset::Row &r : data.findRows(tGoods, 1, goodsNo))
        if (r.value(0) == st)
            return r;
    return std::nullopt;
}

// Takes the store's highest goods number plus one, padded to five digits: after "00007" comes
// "00008", and a store without goods starts at "00001". Gaps are not filled, and a number that is
// not numeric counts as 0.
QString nextGoodsNo(const Dataset &data, const QString &st)
{
    int last = 0;
    for (const Dataset::Row &r : data.findRows(tGoods, 0, st))
        last = std::max(last, r.value(1).toInt());
    return QString::number(last + 1).rightJustified(5, QLatin1Char('0'));
}

// Rows of a bulk request: the values in runs of the column count.
QList<QStringList> bulkRows(const Request &req, int columns)
{
    QList<QStringList> rows;
    // The condition keeps whole rows only. With 20 values and 9 columns, rows start at 0 and 9 and
    // the last two values are dropped. The column count must be above zero, or the loop would not
    // advance.
    for (int at = 0; at + columns <= req.values.size(); at += columns)
        rows << req.values.mid(at, columns);
    return rows;
}

Reply oneGoods(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString st = req.value(0);
        // Goods the store does not have are no refusal: the reply is still "1", with all three row
        // lists empty.
        const auto row = goodsRow(data, st, req.value(1));
        QJsonObject page = result(QStringLiteral("1"));
        page.insert(QStringLiteral("OUT_ROW1"), objectRows(row ? QList<QStringList>{*row} : QList<QStringList>{}));
        // The group membership list is sent empty whatever the store has saved; this procedure
        // serves just the goods row and its options.
        page.insert(QStringLiteral("OUT_ROW2"), objectRows({}));
        page.insert(QStringLiteral("OUT_ROW3"),
                    objectRows(row ? optionRows(data, st, req.value(1)) : QList<QStringList>{}));
        return Reply::pages({page});
    });
}

Reply saveOptions(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, user, op no, goods, status, kind, name, price, "0"
        for (const QStringList &r : bulkRows(req, 9)) {
            // Must come before the lookup and the update. An edit searches the stored rows, so a
            // reference option that had not been copied yet would not be found.
            ownOptions(data, r.value(0));
            // Read again for each row of the request, so new options of the same goods get
            // successive places: with three options present, two new ones take 4 and 5. Add-ons
            // are in this count too.
            const QList<Dataset::Row> rows = optionRows(data, r.value(0), r.value(3));
            if (r.value(2).isEmpty()) {
                // The counter is shared with uploadOption, so options saved one way and uploaded
                // the other draw from the same series of numbers.
                const QString no = QString::number(data.nextNumber(QStringLiteral("GOODS_OP_NO"), 101));
                data.appendRow(tOptions, {r.value(0), r.value(3), no, r.value(4), r.value(5), r.value(6), r.value(7),
                                          QString::number(rows.size() + 1), QString(), QString()});
            } else {
                // The op no picks the candidates, then store and goods must match as well. Status,
                // name and price change; the kind sent is used for new options only. A number that
                // matches nothing changes nothing, and the reply stays "1".
                data.updateRows(tOptions, 2, r.value(2), [&](Dataset::Row &o) {
                    if (o.value(0) == r.value(0) && o.value(1) == r.value(3)) {
                        o[3] = r.value(4);
                        o[5] = r.value(6);
                        o[6] = r.value(7);
                    }
                });
            }
        }
        return Reply::result(QStringLiteral("1"), QStringLiteral("옵션을 저장했습니다."));
    });
}

Reply saveExtra(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, goods, user, sell status, price, discount, period, time, day, once, barcode, type, detail,
        // stock, stock count, tax
        int changed = 0;
        // The columns are set by index up to 36, so the row must already have at least 37;
        // saveGoods makes its rows 39 wide. The price goes to column 15, apart from the one
        // saveGoods keeps in column 10, so neither save overwrites the other's price on existing
        // goods.
        data.updateRows(tGoods, 1, req.value(1), [&](Dataset::Row &g) {
            if (g.value(0) != req.value(0))
                return;
            g[17] = req.value(3);
            g[15] = req.value(4);
            g[16] = req.value(5);
            g[18] = req.value(6);
            g[19] = req.value(7);
            g[22] = req.value(8);
            g[23] = req.value(9);
            g[36] = req.value(10);
            g[5] = req.value(11);
            g[6] = req.value(12);
            g[34] = req.value(13);
            g[35] = req.value(14);
            g[24] = req.value(15);
            // Counted after the store check, because the goods number alone may also match another
            // store's row.
            ++changed;
        });
        return changed ? Reply::result(QStringLiteral("1"), QString(), req.value(1))
                       : Reply::result(QStringLiteral("0"), QStringLiteral("상품이 없습니다."));
    });
}

Reply saveAddOns(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, flag, goods, add-on goods, position
        for (const QStringList &r : bulkRows(req, 5)) {
            const QString st = r.value(0);
            ownOptions(data, st);
            bool found = false;
            // An add-on link is a row of kind "5" whose goods is the main item and whose op no is
            // the add-on's goods number. A link that already exists changes its status only; its
            // place, name and price stay.
            data.updateRows(tOptions, 1, r.value(2), [&](Dataset::Row &o) {
                if (o.value(0) == st && o.value(4) == QLatin1String("5") && o.value(2) == r.value(3)) {
                    // Unlinking keeps the row with status "0", so linking the pair again later
                    // switches the same row back on instead of adding a second one.
                    o[3] = r.value(1) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                    found = true;
                }
            });
            // Unlinking a pair that was never linked adds no row.
            if (!found && r.value(1) == QLatin1String("1")) {
                const auto addOn = goodsRow(data, st, r.value(3));
                // Name and price are copied from the add-on's goods row at this moment. If the
                // store has no such goods, its number serves as the name and the price is empty.
                // Positions arrive counted from 0 and are stored from 1, so "0" becomes "1".
                data.appendRow(tOptions, {st, r.value(2), r.value(3), QStringLiteral("1"), QStringLiteral("5"),
                                          addOn ? addOn->value(2) : r.value(3), addOn ? addOn->value(10) : QString(),
                                          QString::number(r.value(4).toInt() + 1), QString(), QString()});
            }
        }
        return Reply::result(QStringLiteral("1"));
    });
}

Reply saveGroup(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, user, name, number (empty: new), status ("0" delete, "1" keep), type, position
        const QString st = req.value(0);
        // Checked before the number is looked at, so the name is refused for a rename as well as
        // for a new group, and nothing is written.
        if (req.value(2) == kRefusedGroup)
            return Reply::result(QStringLiteral("-3"), QStringLiteral("등록할 수 없는 그룹명입니다."));
        QString no = req.value(3);
        // Anything other than "0", an empty value included, keeps the group.
        const QString status = req.value(4) == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
        if (no.isEmpty()) {
            int last = 0;
            // Deleted groups stay in the table with status "0" and are counted here, so their
            // numbers are not given out again. With groups 1 to 3, the new one is "4", without
            // padding.
            for (const Dataset::Row &g : data.findRows(tGoodsGrp, 0, st))
                last = std::max(last, g.value(1).toInt());
            no = QString::number(last + 1);
            data.appendRow(tGoodsGrp, {st, no, req.value(2), status, req.value(5)});
        } else {
            data.updateRows(tGoodsGrp, 1, no, [&](Dataset::Row &g) {
                if (g.value(0) == st) {
                    g[2] = req.value(2);
                    g[3] = status;
                    g[4] = req.value(5);
                }
            });
        }
        QJsonObject page = result(QStringLiteral("1"));
        // The number goes back as a single row with a single column, which is how the caller
        // learns the number of a new group.
        page.insert(QStringLiteral("OUT_ROW1"), objectRows({{no}}));
        return Reply::pages({page});
    });
}

Reply saveGroupGoods(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // group, first-row flag, goods, position, st
        const QList<QStringList> rows = bulkRows(req, 5);
        if (rows.isEmpty())
            return Reply::result(QStringLiteral("0"), QStringLiteral("값이 없습니다."));
        // Store and group are taken from the first row and hold for the whole request; later rows
        // supply just their goods.
        const QString st = rows.first().value(4);
        const QString group = rows.first().value(0);
        // Needed because the mark turns off the fallback for the whole store. Without this copy,
        // saving one group would leave the store's other groups empty.
        if (!data.hasValue(membersKey(st))) {
            // The store's memberships so far become stored rows first.
            const QList<Dataset::Row> items = data.findRows(tGoods, 0, st);
            for (const Dataset::Row &g : items) {
                // The starting split goes by goods number: "00006" still lands in group "1",
                // "00007" in group "2".
                Dataset::Row m{st, g.value(1).toInt() <= 6 ? QStringLiteral("1") : QStringLiteral("2")};
                m << g.mid(1, 37);
                data.appendRow(tMembers, m);
            }
            data.setValue(membersKey(st), QStringLiteral("1"));
        }
        // The new table is built beside the old one: memberships of other stores and of this
        // store's other groups are carried over, the saved group's old ones are left out, and the
        // request's goods follow in the order sent.
        QList<Dataset::Row> kept;
        for (const Dataset::Row &m : data.rows(tMembers))
            if (!(m.value(0) == st && m.value(1) == group))
                kept << m;
        for (const QStringList &r : rows) {
            // A row without goods adds no member, so a request holding just such a row empties the
            // group.
            if (r.value(2).isEmpty())
                continue;
            // Goods the store does not have are passed over without a refusal. Goods named twice
            // become two memberships.
            if (const auto g = goodsRow(data, st, r.value(2))) {
                Dataset::Row m{st, group};
                m << g->mid(1, 37);
                kept << m;
            }
        }
        data.setRows(tMembers, kept);
        return Reply::result(QStringLiteral("1"), QStringLiteral("저장했습니다."));
    });
}

Reply saveGoodsOrder(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, goods, position, user: the store's goods rows take the new order
        const QList<QStringList> rows = bulkRows(req, 4);
        if (rows.isEmpty())
            return Reply::result(QStringLiteral("0"), QStringLiteral("값이 없습니다."));
        const QString st = rows.first().value(0);
        QHash<QString, int> position;
        for (const QStringList &r : rows) {
            // If goods appear twice in the request, the later position wins. A position that is
            // not a number counts as 0.
            position.insert(r.value(1), r.value(2).toInt());
            data.appendRow(tGoodsOrder, {st, r.value(1), r.value(2)});
        }
        QList<Dataset::Row> all = data.rows(tGoods);
        QList<Dataset::Row> mine;
        // Remembers which table places belong to the store. Its sorted rows go back into exactly
        // these places, so rows of other stores do not move.
        QList<int> places;
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).value(0) == st) {
                mine << all.at(i);
                places << i;
            }
        }
        // Goods the request does not name get 1 << 30 and sort behind the named ones; the stable
        // sort keeps them in their former order. From A, B, C with C at 0 and A at 1, the result
        // is C, A, B.
        std::stable_sort(mine.begin(), mine.end(), [&](const Dataset::Row &a, const Dataset::Row &b) {
            return position.value(a.value(1), 1 << 30) < position.value(b.value(1), 1 << 30);
        });
        for (int i = 0; i < places.size(); ++i)
            all[places.at(i)] = mine.at(i);
        data.setRows(tGoods, all);
        return Reply::result(QStringLiteral("1"));
    });
}

Reply links(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // "3", branch, st, "N"
        QList<QStringList> rows;
        // Only the store, the third value, selects the rows; the other request values are not
        // read.
        for (const Dataset::Row &l : data.findRows(tLinks, 1, req.value(2)))
            rows << QStringList{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};
        return pagedRows(objectRows(rows), 3000);
    });
}

Reply saveLink(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // user, mode, link no, st, goods, app, name
        const QString mode = req.value(1);
        if (mode == QLatin1String("1")) {
            // A new link returns its number in the reply; the caller needs it, since renaming and
            // removing find the link by that number.
            const QString no = QString::number(data.nextNumber(QStringLiteral("GOODS_LINK_NO"), 5001));
            data.appendRow(tLinks, {no, req.value(3), req.value(4), req.value(5), req.value(6)});
            return Reply::result(QStringLiteral("1"), QString(), no);
        }
        // Mode "2" changes just the name and mode "0" removes the row. Any other mode leaves n at
        // 0 and is answered like an unknown link number.
        int n = 0;
        if (mode == QLatin1String("2"))
            n = data.updateRows(tLinks, 0, req.value(2), [&](Dataset::Row &l) { l[4] = req.value(6); });
        else if (mode == QLatin1String("0"))
            n = data.removeRows(tLinks, 0, req.value(2));
        return n ? Reply::result(QStringLiteral("1"))
                 : Reply::result(QStringLiteral("2"), QStringLiteral("매칭 정보가 없습니다."));
    });
}

Reply optionMark(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString st = req.value(0);
        // Send this mark before the upload rows: it drops all the store's options, including any
        // uploaded just before. Any other mark value changes nothing.
        if (req.value(1) == QLatin1String("0")) {
            // The seed's options of the store's goods are replaced by nothing.
            QList<Dataset::Row> kept;
            for (const Dataset::Row &o : data.rows(tOptions))
                if (o.value(0) != st)
                    kept << o;
            data.setRows(tOptions, kept);
            // Without the mark, optionRows would serve the reference options again, and the first
            // upload that follows would copy them back through ownOptions.
            data.setValue(replacedKey(st), QStringLiteral("1"));
        }
        return Reply::result(QStringLiteral("1"));
    });
}

Reply uploadAddOn(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, goods, add-on goods, sequence
        const QString st = req.value(0);
        // Both goods must belong to the store. This check is also what allows addOn to be
        // dereferenced below without a test.
        if (!goodsRow(data, st, req.value(1)) || !goodsRow(data, st, req.value(2)))
            return Reply::result(QStringLiteral("0"), QStringLiteral("상품이 없습니다."));
        const auto addOn = goodsRow(data, st, req.value(2));
        // Placed after the refusal, so a rejected upload leaves the store on its reference
        // options.
        ownOptions(data, st);
        // The sequence is stored as sent, whereas saveAddOns adds 1 to its position. No existing
        // link is searched for, so uploading the same pair twice gives two rows.
        data.appendRow(tOptions, {st, req.value(1), req.value(2), QStringLiteral("1"), QStringLiteral("5"),
                                  addOn->value(2), addOn->value(10), req.value(3), QString(), QString()});
        return Reply::result(QStringLiteral("1"));
    });
}

Reply uploadOption(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // st, user, goods, kind, name, price, sequence
        const QString st = req.value(0);
        if (!goodsRow(data, st, req.value(2)))
            return Reply::result(QStringLiteral("0"), QStringLiteral("상품이 없습니다."));
        ownOptions(data, st);
        const QString no = QString::number(data.nextNumber(QStringLiteral("GOODS_OP_NO"), 101));
        // An uploaded option starts with status "1", and its place is the sequence sent, not the
        // count that saveOptions works out.
        data.appendRow(tOptions, {st, req.value(2), no, QStringLiteral("1"), req.value(3), req.value(4), req.value(5),
                                  req.value(6), QString(), QString()});
        return Reply::result(QStringLiteral("1"));
    });
}

} // namespace

// Adds goods when the number is empty and otherwise edits the row with that number. The name and
// store checks come first, so those refusals write nothing.
Reply saveGoods(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString st = req.value(0);
        const QString name = req.value(3);
        // Trimming serves this test alone: a name of blanks is refused, while an accepted name is
        // stored with its outer blanks.
        if (name.trimmed().isEmpty())
            return Reply::result(QStringLiteral("-1"), QStringLiteral("상품명이 없습니다."));
        if (name == kRefusedGoods)
            return Reply::result(QStringLiteral("-9"), QStringLiteral("등록이 거부된 상품입니다."));
        if (!data.findRow(reference::tStores, 0, st))
            return Reply::result(QStringLiteral("-2"), QStringLiteral("가맹점이 없습니다."));
        // Sets the columns that adding and editing have in common. Shorter stored rows are first
        // widened to 39, since writing by index past the end of a row is not allowed.
        auto fill = [&](Dataset::Row &g) {
            while (g.size() < 39)
                g << QString();
            g[2] = name;
            g[3] = req.value(4);
            g[10] = req.value(6);
            g[11] = req.value(7);
            g[12] = req.value(5);
            g[13] = req.value(8);
            g[14] = req.value(9);
            g[20] = req.value(10);
            g[21] = req.value(11);
            g[33] = req.value(12);
        };
        QString no = req.value(1);
        if (no.isEmpty()) {
            no = nextGoodsNo(data, st);
            Dataset::Row g(39);
            g[0] = st;
            g[1] = no;
            g[5] = QStringLiteral("01");
            g[9] = QStringLiteral("1");
            // New goods start with the same price in column 15 as in column 10. Later edits here
            // leave column 15 alone; saveExtra sets it.
            g[15] = req.value(6);
            g[17] = QStringLiteral("1");
            // These starting values are given to new goods only. fill touches none of these
            // columns, so an edit keeps whatever they hold by then.
            g[25] = g[26] = g[27] = g[30] = g[31] = QStringLiteral("0");
            g[24] = g[34] = g[37] = QStringLiteral("N");
            fill(g);
            data.appendRow(tGoods, g);
        } else if (!data.updateRows(tGoods, 1, no, [&](Dataset::Row &g) {
                       if (g.value(0) == st)
                           fill(g);
                   })) {
            return Reply::result(QStringLiteral("-2"), QStringLiteral("상품이 없습니다."));
        }
        return Reply::result(QStringLiteral("1"), QString(), no);
    });
}

QList<Dataset::Row> optionRows(const Dataset &data, const QString &st, const QString &goodsNo)
{
    QList<Dataset::Row> out;
    // Reference options are added only while the store has no stored copy of its own; adding them
    // after the copy would list each of them twice.
    if (data.value(replacedKey(st)) != QLatin1String("1"))
        out = reference::goodsOptionRows(st, goodsNo);
    for (const Dataset::Row &o : data.findRows(tOptions, 1, goodsNo))
        if (o.value(0) == st)
            out << o;
    return out;
}

// Narrows the saved memberships to the goods in items, comparing column 1 of a goods row with
// column 2 of a member row. Goods in two groups give two rows. fallback must hold a callable,
// since an empty std::function throws when called.
QList<Dataset::Row> memberRows(const Dataset &data, const QString &st, const QList<Dataset::Row> &items,
                               const std::function<QList<Dataset::Row>()> &fallback)
{
    if (data.value(membersKey(st)) != QLatin1String("1"))
        return fallback();
    QSet<QString> wanted;
    for (const Dataset::Row &g : items)
        wanted.insert(g.value(1));
    QList<Dataset::Row> out;
    for (const Dataset::Row &m : data.findRows(tMembers, 0, st))
        if (wanted.contains(m.value(2)))
            out << m;
    return out;
}

} // namespace kvts::goods

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(goods, {"CS05_01_V02", kvts::ProcedureKind::Read}, // goods detail
                     {"CS05_09_V01", kvts::ProcedureKind::Read},        // app links
                     {"CS05_03_V01", kvts::ProcedureKind::Write},       // goods options
                     {"CS05_04_V01", kvts::ProcedureKind::Write},       // goods sale settings
                     {"CS05_05_V01", kvts::ProcedureKind::Write},       // goods group save
                     {"CS05_06_V02", kvts::ProcedureKind::Write},       // a goods group's goods
                     {"CS05_07_V01", kvts::ProcedureKind::Write},       // add-on goods
                     {"CS05_08_V01", kvts::ProcedureKind::Write},       // order of all goods
                     {"CS05_10_V01", kvts::ProcedureKind::Write},       // app link save
                     {"CS05_11_V01", kvts::ProcedureKind::Write},       // option recount
                     {"CS05_12_V01", kvts::ProcedureKind::Write},       // upload: add-on goods
                     {"CS05_13_V01", kvts::ProcedureKind::Write},       // upload: option
                     {"CS05_14_V01", kvts::ProcedureKind::Write})       // upload start and end marks

KVTS_PROCEDURE_SET(goods)
{
    using namespace kvts::goods;
    // Each procedure registered here also has its entry in the kinds list above; keep the two in
    // step. saveGoods is not among them and is reached through the header.
    server.addProcedure(QStringLiteral("CS05_01_V02"), {}, oneGoods);
    server.addProcedure(QStringLiteral("CS05_03_V01"), {}, saveOptions);
    server.addProcedure(QStringLiteral("CS05_04_V01"), {}, saveExtra);
    server.addProcedure(QStringLiteral("CS05_05_V01"), {},
                        kvts::goods::saveGroup); // named in full: unity builds join files
    server.addProcedure(QStringLiteral("CS05_06_V02"), {}, saveGroupGoods);
    server.addProcedure(QStringLiteral("CS05_07_V01"), {}, saveAddOns);
    server.addProcedure(QStringLiteral("CS05_08_V01"), {}, saveGoodsOrder);
    server.addProcedure(QStringLiteral("CS05_09_V01"), {}, links);
    server.addProcedure(QStringLiteral("CS05_10_V01"), {}, saveLink);
    // Answers success without reading the request or touching the dataset; the loads gather option
    // rows through optionRows when they are asked.
    server.addProcedure(QStringLiteral("CS05_11_V01"), {}, [](const kvts::Request &, kvts::Dataset &) {
        return kvts::Reply::result(QStringLiteral("1"));
    });
    server.addProcedure(QStringLiteral("CS05_12_V01"), {}, uploadAddOn);
    server.addProcedure(QStringLiteral("CS05_13_V01"), {}, uploadOption);
    server.addProcedure(QStringLiteral("CS05_14_V01"), {}, optionMark);
}
