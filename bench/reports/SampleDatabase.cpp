#include "SampleDatabase.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <sqlite3.h>

#include <stdexcept>

namespace {

const char* const LastNames[] = {"Anderson", "Baker", "Carter", "Dixon", "Ellis", "Fisher", "Garcia", "Hughes",
                                 "Irwin", "Jensen", "Keller", "Lopez", "Morgan", "Nolan", "Owens", "Parker"};
const char* const FirstNames[] = {"Alice", "Brian", "Carol", "David", "Emma", "Frank", "Grace", "Henry", "Irene",
                                  "Jack", "Karen", "Louis", "Maria", "Nathan", "Olivia", "Paul", "Rosa"};
const char* const Streets[] = {"Oak Street", "Maple Avenue", "Cedar Lane", "Elm Drive", "Pine Road",
                               "Birch Court", "Willow Way", "Hillside Terrace", "Lakeview Boulevard"};
const char* const Cities[] = {"Springfield", "Riverton", "Fairview", "Greenville", "Milford", "Oakdale", "Clinton"};
const char* const Schedules[] = {"Weekly", "Bi-Weekly", "Daily", "Monthly", "Semi-Annually", "Annually", "Other"};
const char* const EquipmentTypes[] = {"Riding Mower", "Push Mower", "String Trimmer", "Leaf Blower", "Edger",
                                      "Hedge Trimmer", "Aerator", "Spreader"};
const char* const Brands[] = {"Greenline", "FieldPro", "Turfmaster", "YardKing", "Evergreen"};
const char* const EquipmentSchedules[] = {"Daily", "Weekly", "Monthly", "Semi-Annual", "Annually", "Other"};

template <typename T, size_t N>
const char* pick(T (&names)[N], int i)
{
    return names[size_t(i) % N];
}

class Database
{
public:
    explicit Database(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot create the sample database");
    }
    ~Database() { sqlite3_close_v2(m_db); }

    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }

    void text(int index, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void number(int index, double value) { sqlite3_bind_double(m_statement, index, value); }
    void run()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            throw std::runtime_error("cannot insert a sample row");
        sqlite3_reset(m_statement);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

QString readSchema()
{
    QFile schema(QStringLiteral(RURO_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema");
    return QString::fromUtf8(schema.readAll());
}

void addAccounts(Database& db, int accounts)
{
    Statement insert(db.handle(),
                     "INSERT INTO tblMain (RuroID, LName, FName, Company, Address, City, State, Zip, Phone1, Fee, "
                     "Schedule, AcctBalance, PastDueAmount, StartDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'3/1/2024')");
    for (int i = 1; i <= accounts; ++i) {
        const QString last = QString::fromLatin1(pick(LastNames, i * 7));
        const QString first = QString::fromLatin1(pick(FirstNames, i * 5));
        insert.text(1, QStringLiteral("L-%1").arg(i));
        insert.text(2, last);
        insert.text(3, first);
        insert.text(4, i % 4 == 0 ? QStringLiteral("%1 Property Management").arg(last) : first + QLatin1Char(' ') + last);
        insert.text(5, QStringLiteral("%1 %2").arg(100 + (i * 37) % 9800).arg(QString::fromLatin1(pick(Streets, i))));
        insert.text(6, QString::fromLatin1(pick(Cities, i * 3)));
        insert.text(7, QStringLiteral("IL"));
        insert.text(8, QStringLiteral("62%1").arg(700 + i % 100, 3, 10, QLatin1Char('0')));
        insert.text(9, QStringLiteral("(217) 555-%1").arg(1000 + i % 9000));
        insert.number(10, 25 + (i * 5) % 100);
        insert.text(11, QString::fromLatin1(pick(Schedules, i * 11 / 3)));
        const double pastDue = i % 5 == 0 ? 12.5 * (i % 7 + 1) : (i % 23 == 0 ? -15 : 0);
        insert.number(12, pastDue + (i % 3) * 35.75);
        insert.number(13, pastDue);
        insert.run();
    }
}

void addEquipment(Database& db, int equipment)
{
    Statement insert(db.handle(),
                     "INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, EquipSN, EquipColor, EquipCost, "
                     "Schedule, DateAccquired, DateNextMaint) VALUES (?,?,?,?,?,'Green',?,?,'4/15/2023','7/1/2025')");
    for (int i = 1; i <= equipment; ++i) {
        insert.text(1, QStringLiteral("M-%1").arg(i));
        insert.text(2, QString::fromLatin1(pick(EquipmentTypes, i)));
        insert.text(3, QString::fromLatin1(pick(Brands, i * 3)));
        insert.text(4, QStringLiteral("X%1-%2").arg(100 + i * 13 % 800).arg(QChar(QLatin1Char('A' + i % 6))));
        insert.text(5, QStringLiteral("SN%1").arg(7340000 + i * 7919));
        insert.number(6, 149.99 + (i * 173) % 4200);
        insert.text(7, QString::fromLatin1(pick(EquipmentSchedules, i * 5 / 2)));
        insert.run();
    }
}

} // namespace

void createSampleDatabase(const QString& folder, int accounts, int equipment)
{
    QDir(folder).mkpath(QStringLiteral("ruro"));
    const QString path = QDir(folder).filePath(QStringLiteral("ruro/ruro.mow"));
    QFile::remove(path);
    Database db(path);
    db.exec(readSchema());
    db.exec(QStringLiteral("BEGIN"));
    db.exec(QStringLiteral(
        "INSERT INTO tblOwner (OwnerID, LName, FName, Company, Address, City, State, Zip, FullName, Phone) "
        "VALUES ('O-1', 'Greene', 'Walter', 'Greene Lawn & Garden', '418 Meadow Lane', 'Springfield', 'IL', "
        "'62704', 'Walter Greene', '(217) 555-0142')"));
    addAccounts(db, accounts);
    addEquipment(db, equipment);
    if (accounts > 0)
        db.exec(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, RuroID, Notes, DueDate, AddDate) "
            "SELECT 'I-1', Company, Address, City, State, Zip, Fee, 37.5, Fee + 37.5, '6/2/2025', RuroID, "
            "'Spring clean-up done: beds edged and mulched, leaves blown from the drive. Next visit on the usual "
            "weekly round; please leave the side gate unlocked.', '6/12/2025 9:30:00 AM', '6/2/2025 9:30:00 AM' "
            "FROM tblMain WHERE RuroID = 'L-1'"));
    db.exec(QStringLiteral("COMMIT"));
}

void writeAccountsCsv(const QString& folder, const QString& csvPath)
{
    Database db(QDir(folder).filePath(QStringLiteral("ruro/ruro.mow")));
    QFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the CSV file");
    QTextStream out(&file);
    out << "Acct ID,Customer / Company,Address,City,Acct Balance,Fee,Schedule\n";
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT RuroID, Company, Address, City, AcctBalance, Fee, Schedule FROM tblMain",
                       -1, &rows, nullptr);
    const auto quoted = [](const char* text) {
        QString value = QString::fromUtf8(text ? text : "");
        value.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + value + QLatin1Char('"');
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        QStringList cells;
        for (int column = 0; column < 7; ++column) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
            cells << (column == 4 || column == 5 ? QString::number(sqlite3_column_double(rows, column), 'f', 2)
                                                 : quoted(text));
        }
        out << cells.join(QLatin1Char(',')) << '\n';
    }
    sqlite3_finalize(rows);
}
