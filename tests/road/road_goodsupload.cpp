/*
 * Unlocks the hidden upload button, writes a workbook, uploads it through the page and compares
 * the requests sent with lists worked out by hand. The template is then downloaded, and both
 * workbooks are reduced by uploadEntries to sorted text entries, so that layout and price format
 * do not matter. File paths and box answers are queued before the click that uses them, because
 * the dialogs open while the click is being handled. goodsUploadRoad returns how many boxes were
 * shown.
 */
#include "road_goodsupload.h"

namespace kv::road {

bool writeTestWorkbook(const QString &path, const QList<QStringList> &rows)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // The library counts rows and columns from 0, while the sheet reader used in uploadEntries
    // counts from 1: the goods number written at column 1 is read back as cell 2.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (!rows.at(r).at(c).isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(),
                                       nullptr);
    // Closing is what writes the file and frees the book, so its result tells whether the workbook
    // reached the disk.
    return workbook_close(book) == LXW_NO_ERROR;
}

// The add-on pairs ("goods/add-on") and the options ("goods/kind/name/price") of a workbook's data rows.
QStringList uploadEntries(const kv::sheet::Sheet &sheet)
{
    QStringList out;
    // Rows 1 and 2 are headings. A data row carries two independent halves and may give an add-on
    // entry, an option entry, both or neither.
    for (int r = 3; r <= sheet.rowCount(); ++r) {
        if (!sheet.cell(r, 2).isEmpty() && !sheet.cell(r, 4).isEmpty())
            out << QStringLiteral("add-on %1/%2").arg(sheet.cell(r, 2), sheet.cell(r, 4));
        // The price goes through a number so that different spellings compare equal: "1,500" loses
        // its comma and becomes 1500, as does a plain "1500".
        if (!sheet.cell(r, 7).isEmpty())
            out << QStringLiteral("option %1/%2/%3/%4")
                       .arg(sheet.cell(r, 7), sheet.cell(r, 8), sheet.cell(r, 9))
                       .arg(QString(sheet.cell(r, 10)).remove(QLatin1Char(',')).toDouble());
    }
    // Sorting makes the comparison independent of row order, while a doubled or missing entry
    // still shows.
    out.sort();
    return out;
}

// The page must already show a store with at least three goods, as rows 0 to 2 are read for the
// workbook. Each step that cannot go on adds a failed check and returns the boxes shown so far.
int goodsUploadRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, kv::stores::GoodsPage *page,
                    const std::function<void(const QString &, bool, const QString &)> &add)
{
    const int shown = boxes.shownCount();
    // The keypad: "3", "1", "2" on its labels.
    boxes.ok(); // "관리자 특수버튼생성"
    for (const char *key : {"cxLabel6", "cxLabel17", "cxLabel4"})
        if (auto *l = page->findChild<QLabel *>(QLatin1String(key)))
            QTest::mouseDClick(l, Qt::LeftButton);
    // A label that was not found is skipped above, so a broken keypad shows up here as a button
    // still hidden. Going on would click a button that is not visible.
    if (!page->btnO2oOnlyExcepUp->isVisible()) {
        add(QStringLiteral("the hidden keypad shows the option upload buttons"), false,
            boxes.texts().mid(shown).join(QStringLiteral(" / ")));
        return boxes.shownCount() - shown;
    }
    const QString st = page->FSGOODS_SELECT_ST_CODE;
    QStringList goods, names;
    for (int r = 0; r < 3; ++r) {
        goods << page->model.goodsNo(r);
        names << page->model.cell(r, QStringLiteral("GDS_GOODS_NAME")).toString();
    }
    // The upload takes the goods of the store as the program holds them.
    const qsizetype at = gsl_StNo.indexOf(st);
    // gsl_StNo and ST_LIST are used in parallel: the store's index in one is its index in the
    // other. A store not found leaves held empty, and the check below then fails.
    QStringList held;
    if (at >= 0 && at < ST_LIST.size())
        for (qsizetype i = 0; i < ST_LIST.at(at).SL_GOODS_NO.size(); ++i)
            held << ST_LIST.at(at).SL_GOODS_NO.at(i);
    if (!std::all_of(goods.begin(), goods.end(), [&held](const QString &g) { return held.contains(g); })) {
        add(QStringLiteral("the goods tab's goods are the store's goods the program holds"), false,
            QStringLiteral("%1 shown, the store list holds %2").arg(goods.join(','), held.join(',')));
        return boxes.shownCount() - shown;
    }
    const QString addOn = QStringLiteral("추가상품입력"), option = QStringLiteral("옵션상품입력");
    // Two heading rows, then data. Columns 0 to 4 are the add-on half and 5 to 9 the option half.
    // The last row leaves the add-on half empty, so it must yield an option alone.
    const QList<QStringList> rows = {
        {addOn, addOn, addOn, addOn, addOn, option, option, option, option, option},
        {"상품명", "상품번호", "추가상품명", "추가상품번호", "", "상품명", "상품번호", "옵션번호(1~4)", "옵션상품명",
         "옵션가격"},
        {names[0], goods[0], names[1], goods[1], "", names[1], goods[1], "1", "도로업로드곱빼기", "1,500"},
        {names[0], goods[0], names[2], goods[2], "", names[1], goods[1], "2", "도로업로드순한맛", "0"},
        {"", "", "", "", "", names[2], goods[2], "1", "도로업로드큰컵", "700"}};
    // The folder is deleted with its files when this object goes out of scope, so it has to
    // outlive the download and the reading back.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("options.xlsx"));
    if (!writeTestWorkbook(file, rows)) {
        add(QStringLiteral("the test writes its option workbook"), false, file);
        return boxes.shownCount() - shown;
    }
    const qsizetype mark = fx.journal().size();
    kv::FileDialogSeam::queue(file);
    boxes.yes().yes(); // upload to this store; the options and add-on goods there are deleted
    QTest::mouseClick(page->btnO2oOnlyExcepUp, Qt::LeftButton);
    const QList<QStringList> marks = roadjournal::allSentSince(fx, mark, QStringLiteral("CS05_14_V01"));
    const QList<QStringList> addOns = roadjournal::allSentSince(fx, mark, QStringLiteral("CS05_12_V01"));
    const QList<QStringList> options = roadjournal::allSentSince(fx, mark, QStringLiteral("CS05_13_V01"));
    const QList<QStringList> wantAddOns = {{st, goods[0], goods[1], "1"}, {st, goods[0], goods[2], "2"}};
    // The last value runs on across goods: the option of goods[2] has option number 1 but sequence
    // 3. The price typed as "1,500" is expected as "1500".
    const QList<QStringList> wantOptions = {{st, USER_INFO.ID, goods[1], "1", "도로업로드곱빼기", "1500", "1"},
                                            {st, USER_INFO.ID, goods[1], "2", "도로업로드순한맛", "0", "2"},
                                            {st, USER_INFO.ID, goods[2], "1", "도로업로드큰컵", "700", "3"}};
    const auto text = [](const QList<QStringList> &l) {
        QStringList out;
        for (const QStringList &v : l)
            out << v.join(QLatin1Char('|'));
        return out.join(QStringLiteral("; "));
    };
    add(QStringLiteral("the uploaded workbook sends the mark, each add-on of 4 values, each option of 7 values "
                       "with its sequence, then the closing mark"),
        marks == QList<QStringList>{{st, "0"}, {st, "1"}} && addOns == wantAddOns && options == wantOptions,
        QStringLiteral("marks %1; add-ons %2; options %3; boxes %4")
            .arg(text(marks), text(addOns), text(options), boxes.texts().mid(shown).join(QStringLiteral(" / "))));

    // "추가/옵션 다운로드": the template of the store as the goods screen now holds it.
    const QString saved = folder.filePath(QStringLiteral("template.xlsx"));
    kv::FileDialogSeam::queue(saved);
    QTest::mouseClick(page->btnO2oOnlyExcepLayer, Qt::LeftButton);
    const kv::sheet::SheetResult back = kv::sheet::readFirstSheetFile(saved);
    // The rows written are put into a Sheet so that both sides pass through the same
    // uploadEntries. The five expected entries are two add-ons and three options.
    kv::sheet::Sheet sent;
    for (const QStringList &r : rows)
        sent.rows << r;
    const QStringList want = uploadEntries(sent), got = back.ok() ? uploadEntries(back.sheet) : QStringList();
    add(QStringLiteral("after the upload the goods screen's template holds exactly the uploaded rows"),
        back.ok() && got == want,
        QStringLiteral("%1 | want %2 | %3")
            .arg(got.join(QStringLiteral(", ")), want.join(QStringLiteral(", ")), back.detail));
    return boxes.shownCount() - shown;
}

} // namespace kv::road
