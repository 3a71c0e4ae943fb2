// The file dialogs as a test answers them: one seam for every dialog of the console, answering while it is
// active or holds queued answers, recording what was asked; a workbook's save name gets ".xlsx".

#include "foundation/system/filedialogseam.h"
#include "foundation/system/locale.h"
#include "testenv.h"
#include "widgets/dialogs/filedialogs.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

class TstFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void cleanup() { kv::FileDialogSeam::deactivate(); }

    // First of all: before any answer, no folder was chosen in this run.
    // A dialog is Qt's own, in Korean, and opens in the documents folder until a file is chosen, then in
    // that file's folder for the rest of the run (while the folder exists); never in the working folder.
    void dialogsOpenInKoreanWhereTheUserWas()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString start = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(kv::fileDialogFolder(), start);
        QVERIFY(kv::fileDialogFolder() != QDir::currentPath());

        const bool catalogue = kv::installKoreanLocale(*qApp) > 0;
        const auto dialog = kv::makeFileDialog(nullptr, true, QStringLiteral("목록.xlsx"), "xlsx (*.xlsx)|*.xlsx");
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(start).absolutePath());
        QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("저장"));
        QCOMPARE(dialog->labelText(QFileDialog::FileName), QStringLiteral("파일 이름:"));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("xlsx (*.xlsx)")});
        if (catalogue) {
            // The file list's columns come from the platform's catalogue: the date column too.
            const auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(list && list->model());
            const QString date = list->model()->headerData(3, Qt::Horizontal).toString();
            QVERIFY2(!date.isEmpty() && date != QLatin1String("Date Modified"), qPrintable(date));
        }

        QTemporaryDir chosen;
        QVERIFY(chosen.isValid());
        kv::FileDialogSeam::activate();
        kv::FileDialogSeam::queue(chosen.filePath(QStringLiteral("목록.xlsx")));
        QVERIFY(!kv::chooseWorkbookSaveFile(nullptr, QStringLiteral("목록.xlsx")).isEmpty());
        QCOMPARE(kv::fileDialogFolder(), chosen.path());
        kv::FileDialogSeam::queue(QString()); // a cancel keeps the folder
        QVERIFY(kv::chooseOpenFile(nullptr, QStringLiteral("png (*.png)|*.png")).isEmpty());
        QCOMPARE(kv::fileDialogFolder(), chosen.path());
        QCOMPARE(QDir(kv::makeFileDialog(nullptr, false, QString(), QString())->directory()).absolutePath(),
                 QDir(chosen.path()).absolutePath());
        chosen.remove();
        QCOMPARE(kv::fileDialogFolder(), start); // a folder gone since: the documents folder again
    }

    void answers_data()
    {
        QTest::addColumn<bool>("activate");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QString>("dialog"); // "open", "save" or "workbook"
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("left");
        const QString filter = QStringLiteral("xlsx (*.xlsx)|*.xlsx");
        QTest::newRow("open, active") << true << QStringList{"/tmp/a.xlsx", "/tmp/b.xlsx"} << "open"
                                      << "/tmp/a.xlsx" << QStringList{"open|" + filter} << 1;
        QTest::newRow("open, answers queued without activating") << false << QStringList{"/tmp/a.xlsx"} << "open"
                                                                 << "/tmp/a.xlsx" << QStringList{"open|" + filter} << 0;
        QTest::newRow("save, active with nothing queued: cancelled")
            << true << QStringList() << "save" << QString() << QStringList{"save|목록.xlsx"} << 0;
        QTest::newRow("save, an empty answer: cancelled") << true << QStringList{QString(), "/tmp/x.xlsx"} << "save"
                                                          << QString() << QStringList{"save|목록.xlsx"} << 1;
        QTest::newRow("workbook gets its extension") << true << QStringList{"/tmp/list"} << "workbook"
                                                     << "/tmp/list.xlsx" << QStringList{"save|목록.xlsx"} << 0;
        QTest::newRow("workbook keeps an extension in capitals")
            << true << QStringList{"/tmp/LIST.XLSX"} << "workbook"
            << "/tmp/LIST.XLSX" << QStringList{"save|목록.xlsx"} << 0;
        QTest::newRow("workbook cancelled stays empty")
            << true << QStringList{QString()} << "workbook" << QString() << QStringList{"save|목록.xlsx"} << 0;
    }
    void answers()
    {
        QFETCH(bool, activate);
        QFETCH(QStringList, queued);
        QFETCH(QString, dialog);
        QFETCH(QString, chosen);
        QFETCH(QStringList, asked);
        QFETCH(int, left);
        if (activate)
            kv::FileDialogSeam::activate();
        for (const QString &answer : queued)
            kv::FileDialogSeam::queue(answer);
        QString file;
        if (dialog == QLatin1String("open"))
            file = kv::chooseOpenFile(nullptr, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
        else if (dialog == QLatin1String("save"))
            file = kv::chooseSaveFile(nullptr, QStringLiteral("목록.xlsx"));
        else
            file = kv::chooseWorkbookSaveFile(nullptr, QStringLiteral("목록.xlsx"));
        QCOMPARE(file, chosen);
        QCOMPARE(kv::FileDialogSeam::asked(), asked);
        QCOMPARE(kv::FileDialogSeam::pending(), left);
    }

    // Activating starts afresh: earlier answers and the record are gone.
    void activateClears()
    {
        kv::FileDialogSeam::queue(QStringLiteral("/tmp/old.xlsx"));
        kv::FileDialogSeam::activate();
        QCOMPARE(kv::FileDialogSeam::pending(), 0);
        QCOMPARE(kv::chooseOpenFile(nullptr, QStringLiteral("png (*.png)|*.png")), QString());
        QCOMPARE(kv::FileDialogSeam::asked(), QStringList{QStringLiteral("open|png (*.png)|*.png")});
        kv::FileDialogSeam::deactivate();
        QVERIFY(!kv::FileDialogSeam::isActive());
        QVERIFY(kv::FileDialogSeam::asked().isEmpty());
    }
};

QTEST_MAIN(TstFileDialogs)
#include "tst_filedialogs.moc"
