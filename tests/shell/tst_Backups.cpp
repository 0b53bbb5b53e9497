#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "MessageBox.h"
#include "db/Backup.h"
#include "main/AutomaticBackups.h"
#include "main/BackupSettings.h"
#include "main/DataDialogs.h"
#include "main/frmMain.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_Backups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backUpFromTheMenu();
    void backUpFromTheMenuRefused();
    void dailyBackupOnceADayKeepingTheNewestTen();
    void closingBacksUpAndTellsAFailureOnce();
    void statusBarTellsAnOldBackup_data();
    void statusBarTellsAnOldBackup();
    void exportFromTheMenu();

private:
    std::unique_ptr<frmMain> makeMainWindow();
    QString outPath(const QString& name) const { return m_out->filePath(name); }
    void writeFile(const QString& path, const QByteArray& content) const;

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_out;
};

void tst_Backups::init()
{
    QStandardPaths::setTestModeEnabled(true);
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    m_out = std::make_unique<QTemporaryDir>();
    modGlobal::setProgramFolder(m_db->folder());
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company) VALUES ('L-1', 'Oak Hill'), ('L-2', 'Elm')"));
}

void tst_Backups::cleanup()
{
    DataDialogs::setBackupPresenter({});
    DataDialogs::setExportPresenter({});
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
    m_out.reset();
}

std::unique_ptr<frmMain> tst_Backups::makeMainWindow()
{
    auto window = std::make_unique<frmMain>();
    window->MDIForm_Load();
    window->show();
    return window;
}

void tst_Backups::writeFile(const QString& path, const QByteArray& content) const
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void tst_Backups::backUpFromTheMenu()
{
    QList<DataDialogs::BackupChoice> offered;
    const QString chosen = outPath(QStringLiteral("friday.mow"));
    DataDialogs::setBackupPresenter([&](QWidget*, const DataDialogs::BackupChoice& suggested) {
        offered.append(suggested);
        return DataDialogs::BackupChoice{chosen, outPath(QStringLiteral("daily"))};
    });
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsBackUpDatabase"))->trigger();

    QCOMPARE(ruro::integrityCheck(chosen), QStringLiteral("ok"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Information);
    QVERIFY(m_boxes->shown()[0].text.endsWith(chosen));
    // The first time in Documents, named for the moment; then in the folder last used.
    const QFileInfo first(offered[0].file);
    QCOMPARE(first.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY2(QRegularExpression(QStringLiteral("^Sodwick \\d{4}-\\d\\d-\\d\\d \\d{4}\\.mow$")).match(first.fileName()).hasMatch(),
             qPrintable(first.fileName()));
    QCOMPARE(BackupSettings::automaticFolder(), outPath(QStringLiteral("daily")));
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("lblBackupNotice"))->isVisibleTo(window.get()));

    window->findChild<QAction*>(QStringLiteral("mnuUtilsBackUpDatabase"))->trigger();
    QCOMPARE(QFileInfo(offered[1].file).absolutePath(), m_out->path());
    QCOMPARE(offered[1].automaticFolder, outPath(QStringLiteral("daily")));
}

void tst_Backups::backUpFromTheMenuRefused()
{
    writeFile(outPath(QStringLiteral("plain.txt")), "not a folder");
    DataDialogs::setBackupPresenter([&](QWidget*, const DataDialogs::BackupChoice& suggested) {
        return DataDialogs::BackupChoice{outPath(QStringLiteral("plain.txt/friday.mow")), suggested.automaticFolder};
    });
    const QString lastFolder = BackupSettings::lastFolder();
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsBackUpDatabase"))->trigger();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Critical);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("The database was NOT backed up.")));
    QVERIFY(m_boxes->shown()[0].text.contains(QStringLiteral("plain.txt/friday.mow")));
    QCOMPARE(BackupSettings::lastFolder(), lastFolder);
}

void tst_Backups::dailyBackupOnceADayKeepingTheNewestTen()
{
    const QString folder = outPath(QStringLiteral("daily"));
    QDir().mkpath(folder);
    for (int day = 1; day <= 12; ++day)
        writeFile(QDir(folder).filePath(AutomaticBackups::fileNameFor(QDate(2026, 1, day))), "old");
    writeFile(QDir(folder).filePath(QStringLiteral("before-restore-2025-12-01 0900.mow")), "kept");
    const QDate today(2026, 2, 1);

    QVERIFY(AutomaticBackups::takeDaily(m_db->databasePath(), folder, today));
    QVERIFY(!AutomaticBackups::takeDaily(m_db->databasePath(), folder, today));

    QStringList expected{QStringLiteral("auto-2026-02-01.mow"), QStringLiteral("before-restore-2025-12-01 0900.mow")};
    for (int day = 4; day <= 12; ++day)
        expected.append(AutomaticBackups::fileNameFor(QDate(2026, 1, day)));
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    QCOMPARE(ruro::integrityCheck(QDir(folder).filePath(AutomaticBackups::fileNameFor(today))), QStringLiteral("ok"));
}

void tst_Backups::closingBacksUpAndTellsAFailureOnce()
{
    writeFile(outPath(QStringLiteral("plain.txt")), "not a folder");
    BackupSettings::setChosenAutomaticFolder(outPath(QStringLiteral("plain.txt/daily")));
    const auto closeProgram = [this] {
        m_end = std::make_unique<ProcessEndRecorder>();
        modGlobal::setProgramFolder(m_db->folder());
        makeMainWindow()->close();
        QVERIFY(m_end->ended());
    };

    // Each failing closing is logged and holds nothing up; the next start tells it,
    // and a failure that repeats is not told again.
    closeProgram();
    QCOMPARE(QString::fromUtf8(m_db->errorLog()).count(QStringLiteral("Automatic Backup")), 1);
    QTest::qWait(20);
    QVERIFY(m_boxes->shown().isEmpty());
    closeProgram();
    QCOMPARE(QString::fromUtf8(m_db->errorLog()).count(QStringLiteral("Automatic Backup")), 2);
    const auto window = makeMainWindow();
    QTRY_COMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Exclamation);
    QVERIFY(m_boxes->shown()[0].text.contains(QStringLiteral("plain.txt/daily")));

    // Once the folder can be written again, the next closing backs up, and a later
    // failure would be told again.
    BackupSettings::setChosenAutomaticFolder(outPath(QStringLiteral("daily")));
    closeProgram();
    QVERIFY(QFile::exists(QDir(outPath(QStringLiteral("daily"))).filePath(AutomaticBackups::fileNameFor(QDate::currentDate()))));
    QVERIFY(!BackupSettings::failureTold());
}

void tst_Backups::statusBarTellsAnOldBackup_data()
{
    QTest::addColumn<int>("ageInDays"); // -1: no backup at all
    QTest::addColumn<QString>("notice");
    QTest::newRow("none") << -1 << "No backup of the database was found.";
    QTest::newRow("two days old") << 2 << "";
    QTest::newRow("seven days old") << 7 << "";
    QTest::newRow("nine days old") << 9 << "The newest backup of the database is 9 days old.";
}

void tst_Backups::statusBarTellsAnOldBackup()
{
    QFETCH(int, ageInDays);
    QFETCH(QString, notice);
    if (ageInDays >= 0) {
        const QString folder = modGlobal::programPath(QStringLiteral("/backups"));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("auto-2026-01-01.mow")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-ageInDays), QFileDevice::FileModificationTime));
    }
    auto window = makeMainWindow();
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lblBackupNotice"));
    const QString shown = label && label->isVisibleTo(window.get()) ? label->text() : QString();
    if (notice.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.startsWith(notice), qPrintable(shown));
}

void tst_Backups::exportFromTheMenu()
{
    m_db->exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipCost) VALUES ('M-1', 'Rake', 19.99)"));
    const QString chosen = outPath(QStringLiteral("equipment.csv"));
    DataDialogs::setExportPresenter([&](QWidget*, const DataDialogs::ExportChoice&) {
        return DataDialogs::ExportChoice{reports::ExportTable::Equipment, chosen};
    });
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsExportCsv"))->trigger();

    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBF" "Equipment ID,Type,Brand,Model,Serial Number,Color,Cost,"));
    QVERIFY(lines[1].startsWith("M-1,Rake,,,,,19.99,"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(m_boxes->shown()[0].text.endsWith(chosen));
}

QTEST_MAIN(tst_Backups)
#include "tst_Backups.moc"
