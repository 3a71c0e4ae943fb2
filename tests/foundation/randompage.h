#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// A random reply page for the readers' tests, as JSON text: OUT_CODE, then the sets OUT_ROW1 ..
// OUT_ROW<sets>, each of fewer than `rows` rows, every row a text row (values each followed by "│") or a
// "C_n" object row, of fewer than `values` values. A value is fewer than `pieces` pieces of the alphabet
// (JSON text). Object rows number their columns 0, 2, 4 ..., or at random below 8 (repeats likely).
struct RandomPageShape
{
    int sets = 1;
    int rows = 5;
    int values = 6;
    int objectValues = 5;
    int pieces = 6;
    bool randomColumns = false;
};

inline QString randomPage(QRandomGenerator &rng, const QStringList &alphabet, const RandomPageShape &shape)
{
    const auto value = [&] {
        QString v;
        const int n = int(rng.bounded(shape.pieces));
        for (int i = 0; i < n; ++i)
            v += alphabet.at(int(rng.bounded(int(alphabet.size()))));
        return v;
    };
    QString json = QStringLiteral("{\"OUT_CODE\":\"%1\"").arg(value());
    for (int set = 1; set <= shape.sets; ++set) {
        json += QStringLiteral(",\"OUT_ROW%1\":[").arg(set);
        const int rows = int(rng.bounded(shape.rows));
        for (int r = 0; r < rows; ++r) {
            if (r)
                json += QLatin1Char(',');
            if (rng.bounded(2)) {
                json += QLatin1Char('"');
                const int n = int(rng.bounded(shape.values));
                for (int i = 0; i < n; ++i)
                    json += value() + QStringLiteral("│");
                json += QLatin1Char('"');
            } else {
                json += QLatin1Char('{');
                const int n = int(rng.bounded(shape.objectValues));
                for (int i = 0; i < n; ++i) {
                    const int column = shape.randomColumns ? int(rng.bounded(8)) : i * 2;
                    json += (i ? QStringLiteral(",") : QString()) + QStringLiteral("\"C_%1\":\"").arg(column) +
                            value() + QLatin1Char('"');
                }
                json += QLatin1Char('}');
            }
        }
        json += QLatin1Char(']');
    }
    json += QLatin1Char('}');
    return json;
}
