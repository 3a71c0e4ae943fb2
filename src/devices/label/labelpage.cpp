/*
 * Draws a same-day label from a fixed table of placed objects, either into an image or onto the
 * pages of a print job. drawLabel walks the table, turns each place from millimetres into device
 * dots and draws the QR picture or the text that labelTextOf finds under the object's name.
 * renderLabelImage and printLabelPages both go through it and differ in resolution and origin: the
 * image adds the margin itself, while the printer's painter already starts at the printable
 * corner. The names in the table and in labelTextOf must match, because an object without a text
 * is skipped silently.
 */
#include "devices/label/labelpage.h"

#include "devices/label/labelqr.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <cmath>

namespace kv::label {

const std::array<LabelObject, 10> &labelObjects()
{
    static const std::array<LabelObject, 10> objects = {{
        {"frpOrdInfo", {2.0, 1.2, 108.0, 32.0}, LabelFont::Plain},
        {"frpOrdNo", {110.8, 0.0, 35.0, 35.0}, LabelFont::Plain},
        {"frpSolHub", {1.0, 35.4, 69.0, 5.0}, LabelFont::Strong},
        {"frpSolHubInfo", {1.0, 41.9, 69.0, 23.0}, LabelFont::Plain},
        {"frpLocHub", {76.0, 35.4, 69.0, 5.0}, LabelFont::Strong},
        {"frpLocHubInfo", {76.0, 41.9, 68.0, 24.0}, LabelFont::Strong},
        {"frpLogiCenter", {1.0, 67.1, 68.0, 5.0}, LabelFont::Strong},
        {"frpLogiCenterInfo", {1.0, 73.6, 68.0, 24.0}, LabelFont::Strong},
        {"frpDest", {76.0, 67.1, 69.0, 5.0}, LabelFont::Strong},
        {"frpDestInfo", {76.0, 73.6, 69.0, 24.0}, LabelFont::Strong},
    }};
    return objects;
}

// The pointer leads into l, so it is good only while that label lives. The picture's name is not
// in the list and gives nullptr, as an unknown name does.
const LabelText *labelTextOf(const SameDayLabel &l, const QString &name)
{
    const std::pair<const char *, const LabelText *> texts[] = {
        {"frpOrdInfo", &l.ordInfo},
        {"frpSolHub", &l.solHub},
        {"frpSolHubInfo", &l.solHubInfo},
        {"frpLocHub", &l.locHub},
        {"frpLocHubInfo", &l.locHubInfo},
        {"frpLogiCenter", &l.logiCenter},
        {"frpLogiCenterInfo", &l.logiCenterInfo},
        {"frpDest", &l.dest},
        {"frpDestInfo", &l.destInfo},
    };
    for (const auto &[n, t] : texts)
        if (name == QLatin1String(n))
            return t;
    return nullptr;
}

QPageLayout labelPageLayout()
{
    // A custom size given upright and turned: the page is 152 mm wide and 104 mm high.
    const QPageSize size(QSizeF(kPageHeightMm, kPageWidthMm), QPageSize::Millimeter, QStringLiteral("Label"),
                         QPageSize::ExactMatch);
    // The 2 mm margins leave 148 x 100 mm to draw on, and the table's places stay inside that:
    // frpDestInfo ends at 76 + 69 = 145 mm across and 73.6 + 24 = 97.6 mm down.
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

// Both faces share one family; drawLabel sets Strong apart by bold weight.
QString labelFontFamily(LabelFont)
{
    return QStringLiteral("Noto Sans CJK KR");
}

namespace {

// Line step of the label's texts in ems: the label's lines sit closer than the face's own spacing, so an
// order block of six lines fits its object.
constexpr double kLineEm = 1.15;

// The text's lines (each wrapped to the width) one step apart from the top of r.
void drawLines(QPainter &painter, const QFont &font, const QString &text, const QRectF &r, double step)
{
    // Runs on across the paragraphs, so a line that wraps pushes everything after it down.
    double y = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, painter.device());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next createLine, since it decides where the next
            // line begins.
            line.setLineWidth(r.width());
            line.setPosition(QPointF(0, y));
            y += step;
        }
        layout.endLayout();
        layout.draw(&painter, r.topLeft());
        if (paragraph.isEmpty())
            y += step;
    }
}

} // namespace

void drawLabel(QPainter &painter, const SameDayLabel &label, const QImage &qr, double dotsPerMm, const QPointF &origin)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    auto toDevice = [&](const QRectF &mm) {
        return QRectF(origin.x() + mm.left() * dotsPerMm, origin.y() + mm.top() * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    for (const LabelObject &o : labelObjects()) {
        const QRectF r = toDevice(o.mm);
        const QString name = QLatin1String(o.name);
        if (name == QLatin1String("frpOrdNo")) {
            if (qr.isNull())
                continue;
            // Whole dots per module, so every module keeps the same size; never a lossy picture.
            const int side = static_cast<int>(std::floor(std::min(r.width(), r.height())));
            // At 203 dpi the 35 mm place gives 279 whole dots, so a code of 29 modules gets 279 /
            // 29 = 9 dots each and is drawn 261 dots wide.
            const int k = dotsPerModule(std::max(qr.width(), qr.height()), side);
            painter.drawImage(QRect(static_cast<int>(std::round(r.left())), static_cast<int>(std::round(r.top())),
                                    qr.width() * k, qr.height() * k),
                              qr);
            continue;
        }
        const LabelText *t = labelTextOf(label, name);
        if (!t || t->text.isEmpty())
            continue;
        QFont f(labelFontFamily(o.font));
        f.setPointSize(t->points);
        f.setBold(o.font == LabelFont::Strong);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::NoAntialias);
        // The clip holds for this object alone: text that overruns its place is cut instead of
        // running into the neighbouring object.
        painter.save();
        painter.setClipRect(r);
        // Points become dots by way of 72 points to the inch: 12 points at 203 dpi step 12 * 1.15
        // * 203 / 72 = 38.9 dots. Six such lines take about 29.2 mm of the order block's 32.
        drawLines(painter, f, t->text, r, t->points * kLineEm * dotsPerMm * 25.4 / 72.0);
        painter.restore();
    }
    painter.restore();
}

QImage renderLabelImage(const SameDayLabel &label, const QImage &qr, int dpi)
{
    const double dotsPerMm = dpi / 25.4;
    QImage img(static_cast<int>(std::round(kPageWidthMm * dotsPerMm)),
               static_cast<int>(std::round(kPageHeightMm * dotsPerMm)), QImage::Format_RGB32);
    // Point sizes are resolved against the image's own resolution, so it is set before the painter
    // begins. At 203 dpi the page is 1215 x 831 dots at 7992 dots per metre.
    const int dpm = static_cast<int>(std::round(dotsPerMm * 1000.0));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    drawLabel(p, label, qr, dotsPerMm, QPointF(kMarginMm * dotsPerMm, kMarginMm * dotsPerMm));
    return img;
}

bool printLabelPages(QPrinter &printer, const QList<QPair<SameDayLabel, QImage>> &labels, QString *error)
{
    // No labels is a success without a job, so the printer is not started when every order has
    // dropped out.
    if (labels.isEmpty())
        return true;
    // The layout has to be in place before the painter begins the job, and without full page the
    // origin is the printable corner that drawLabel counts from.
    printer.setPageLayout(labelPageLayout());
    printer.setFullPage(false);
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("the printer did not start");
        return false;
    }
    // The painter's origin is the printable corner.
    const double dotsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (const auto &[label, qr] : labels) {
        // The job opens with its first page, so a new one is asked for only before the second and
        // later labels. A false return stands for the whole job, even when earlier pages were
        // already drawn.
        if (!first && !printer.newPage()) {
            if (error)
                *error = QStringLiteral("the printer refused a new page");
            p.end();
            return false;
        }
        first = false;
        drawLabel(p, label, qr, dotsPerMm);
    }
    if (!p.end()) {
        if (error)
            *error = QStringLiteral("the printer did not finish");
        return false;
    }
    return true;
}

} // namespace kv::label
