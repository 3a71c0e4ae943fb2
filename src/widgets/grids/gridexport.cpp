/*
 * Writes a grid's rows to an xlsx workbook through libxlsxwriter. exportColumnsOf derives
 * captions, bands, hidden state and text or number type from a view, and exportRowsToXlsx turns
 * those and the model into one sheet. proc_ExportGridToExcel joins the two, reports a failure to
 * the log and the user, and opens the finished file. Entry c of the column list describes model
 * column c, so the list must keep the model's order and include hidden columns.
 */
#include "widgets/grids/gridexport.h"

#include "foundation/records/rowmodel.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "platform/processes.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <xlsxwriter.h>

namespace kv::grid {

// The steps are uneven, so each size from 8 to 14 has its own entry; any other size gives 26.
int dataRowHeight(int fontSize)
{
    switch (fontSize) {
    case 8:
        return 27;
    case 9:
        return 28;
    case 10:
        return 29;
    case 11:
        return 31;
    case 12:
        return 32;
    case 13:
        return 33;
    case 14:
        return 34;
    default:
        return 26;
    }
}

namespace {

// Goes by the stored type and not the content: a string "12" is no number here, nor is a bool.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

bool exportRowsToXlsx(const QAbstractItemModel &model, const QList<ExportColumn> &given, const QString &file,
                      QString *error, const QStringList &bands)
{
    // Bands given by position name the columns that carry none of their own.
    QList<ExportColumn> columns = given;
    // The shorter list ends the loop, so missing bands leave columns as they are and surplus ones
    // are ignored.
    for (qsizetype c = 0; c < columns.size() && c < bands.size(); ++c)
        if (columns[c].band.isEmpty())
            columns[c].band = bands.at(c);
    // A file that can't be removed ends the export before a workbook is opened.
    if (QFile::exists(file) && !QFile::remove(file)) {
        if (error)
            *error = QStringLiteral("cannot replace ") + file;
        return false;
    }
    const QByteArray path = QFile::encodeName(file);
    lxw_workbook *book = workbook_new(path.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("cannot create ") + file;
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *header = workbook_add_format(book);
    format_set_bg_color(header, 0xC0DCC0);
    format_set_align(header, LXW_ALIGN_CENTER);
    // The formats belong to the workbook and are freed when it is closed.
    lxw_format *text = workbook_add_format(book);
    format_set_num_format(text, "@");
    format_set_align(text, LXW_ALIGN_LEFT);
    lxw_format *number = workbook_add_format(book);
    // The format changes the display and not the value: 1234.6 shows as 1,235.
    format_set_num_format(number, "#,##0");
    format_set_align(number, LXW_ALIGN_RIGHT);

    const int rows = model.rowCount();
    const int count = static_cast<int>(columns.size());
    const bool banded =
        std::any_of(columns.begin(), columns.end(), [](const ExportColumn &c) { return !c.band.isEmpty(); });
    // A band row pushes the captions to row 1 and the data to row 2; without bands they start at 0
    // and 1.
    const auto top = static_cast<lxw_row_t>(banded ? 1 : 0);
    for (int c = 0; banded && c < count;) {
        // A run of equal bands becomes one merged cell; a column without a band gets an empty one.
        int end = c;
        // Bands A, A, none, B give one merged cell over columns 0 and 1 and two single cells.
        while (end + 1 < count && !columns[c].band.isEmpty() && columns[end + 1].band == columns[c].band)
            ++end;
        const QByteArray band = columns[c].band.toUtf8();
        // libxlsxwriter refuses to merge a single cell, so a run of one is written as a plain
        // string.
        if (end > c)
            worksheet_merge_range(sheet, 0, static_cast<lxw_col_t>(c), 0, static_cast<lxw_col_t>(end), band.constData(),
                                  header);
        else
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), band.constData(), header);
        c = end + 1;
    }
    for (int c = 0; c < count; ++c) {
        const ExportColumn &col = columns[c];
        const auto lc = static_cast<lxw_col_t>(c);
        worksheet_write_string(sheet, top, lc, col.caption.toUtf8().constData(), header);
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        // Widths follow the captions and values (an auto-fit); a hidden column keeps width 0.
        int width = static_cast<int>(col.caption.size()) * 2 + 2;
        // A caption of 5 characters asks for 12, and a value of 20 characters raises that to 22.
        // The cap of 80 is applied when the width is set.
        for (int r = 0; r < rows && !col.hidden; ++r)
            width = qMax(width, static_cast<int>(model.index(r, c).data().toString().size()) + 2);
        worksheet_set_column_opt(sheet, lc, lc, col.hidden ? 0 : qMin(width, 80), col.text ? text : number,
                                 col.hidden ? &hidden : nullptr);
    }
    for (int r = 0; r < rows; ++r) {
        const auto lr = static_cast<lxw_row_t>(r + 1) + top;
        for (int c = 0; c < count; ++c) {
            const ExportColumn &col = columns[c];
            // A hidden column keeps its place in the sheet but its values are not written.
            if (col.hidden)
                continue;
            const auto lc = static_cast<lxw_col_t>(c);
            // A number is written from its value, not from the text that shows it with separators.
            QVariant v = model.index(r, c).data(col.text ? Qt::DisplayRole : Qt::EditRole);
            // A model may answer the edit role with nothing; the displayed value then stands in.
            if (!v.isValid())
                v = model.index(r, c).data();
            if (!col.text) {
                bool ok = false;
                // Text in a number column is parsed as well: " 12 " becomes 12, while "1,234" or
                // an empty value fails and is written as text.
                const double d = isNumber(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
                // A sheet cell holds finite numbers only: "nan" or "inf" stays the text the grid holds.
                if (ok && std::isfinite(d)) {
                    worksheet_write_number(sheet, lr, lc, d, number);
                    continue;
                }
            }
            worksheet_write_string(sheet, lr, lc, v.toString().toUtf8().constData(), text);
        }
    }
    // Closing writes the file and frees the workbook, also on failure, so the book and its formats
    // can't be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

QList<ExportColumn> exportColumnsOf(const QTableView &view)
{
    QList<ExportColumn> out;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return out;
    for (int c = 0; c < model->columnCount(); ++c) {
        ExportColumn col;
        col.caption = model->headerData(c, Qt::Horizontal).toString();
        col.band = model->headerData(c, Qt::Horizontal, kHeaderBandRole).toString();
        col.hidden = view.isColumnHidden(c);
        // A column is numeric when the model marks it so or when its first row holds a numeric
        // type. Without rows the mark alone decides.
        col.text = !model->headerData(c, Qt::Horizontal, kHeaderNumberRole).toBool() &&
                   (model->rowCount() == 0 || !isNumber(model->index(0, c).data()));
        out.append(col);
    }
    return out;
}

bool proc_ExportGridToExcel(const QTableView &view, const QString &file)
{
    // A view without a model returns false with no message.
    if (!view.model())
        return false;
    QString error;
    if (!exportRowsToXlsx(*view.model(), exportColumnsOf(view), file, &error)) {
        proc_WriteLog(QStringLiteral("Excel export failed: ") + error);
        func_ShowMsg(QStringLiteral("엑셀 파일을 만들지 못했습니다.\n") + error, QStringLiteral("E"));
        return false;
    }
    // Reached once the file is complete. The result reports the export and doesn't depend on the
    // viewer starting.
    kv::platform::processes().start(QStringLiteral("xdg-open"), {file});
    return true;
}

} // namespace kv::grid
