#include "shell/csv/CsvReader.h"
#include "shell/csv/CsvWriter.h"

#include <QBuffer>
#include <QtTest>

Q_DECLARE_METATYPE(csv::CellKind)

namespace {

// What the reader reports, one entry a record: "line:field|field" or "Eline" for an
// error, so that a table row states a whole file's outcome.
QStringList readAll(const QByteArray& content)
{
    csv::Reader reader(content);
    QStringList events;
    for (;;) {
        const csv::Reader::Status status = reader.next();
        if (status == csv::Reader::Status::End)
            return events;
        if (status == csv::Reader::Status::Error)
            events.append(QStringLiteral("E%1").arg(reader.lineNumber()));
        else
            events.append(QStringLiteral("%1:%2").arg(reader.lineNumber()).arg(reader.fields().join(QLatin1Char('|'))));
    }
}

} // namespace

class tst_Csv : public QObject
{
    Q_OBJECT

private slots:
    void writtenField_data();
    void writtenField();
    void writtenFieldReadsBack_data() { writtenField_data(); }
    void writtenFieldReadsBack();
    void writerStartsWithByteOrderMarkAndEndsRecordsWithCrLf();
    void reader_data();
    void reader();
    void readerTellsTheProblem_data();
    void readerTellsTheProblem();
};

void tst_Csv::writtenField_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<csv::CellKind>("kind");
    QTest::addColumn<QString>("written");
    const auto text = csv::CellKind::Text;
    const auto number = csv::CellKind::Number;
    QTest::newRow("plain") << "Oak Hill" << text << "Oak Hill";
    QTest::newRow("empty") << "" << text << "";
    QTest::newRow("comma") << "Smith, Jr." << text << "\"Smith, Jr.\"";
    QTest::newRow("quote") << "5\" blade" << text << "\"5\"\" blade\"";
    QTest::newRow("line feed") << "gate code\n4411" << text << "\"gate code\n4411\"";
    QTest::newRow("CR LF") << "a\r\nb" << text << "\"a\r\nb\"";
    QTest::newRow("semicolon stays bare") << "a;b" << text << "a;b";
    QTest::newRow("formula =") << "=HYPERLINK(\"x\")" << text << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("formula +") << "+1 555 0100" << text << "\"'+1 555 0100\"";
    QTest::newRow("formula -") << "-5" << text << "\"'-5\"";
    QTest::newRow("formula @") << "@SUM(A1)" << text << "\"'@SUM(A1)\"";
    QTest::newRow("leading tab") << "\tx" << text << "\"'\tx\"";
    QTest::newRow("leading CR") << "\rx" << text << "\"'\rx\"";
    QTest::newRow("apostrophe of its own") << "'s Garden" << text << "'s Garden";
    QTest::newRow("negative number") << "-5" << number << "-5";
    QTest::newRow("money") << "1234.56" << number << "1234.56";
    QTest::newRow("non-ASCII") << QStringLiteral("Müller Gärten, Åsa") << text << QStringLiteral("\"Müller Gärten, Åsa\"");
    QTest::newRow("10,000-character notes") << QString(10000, QLatin1Char('n')) << text << QString(10000, QLatin1Char('n'));
}

void tst_Csv::writtenField()
{
    QFETCH(QString, value);
    QFETCH(csv::CellKind, kind);
    QFETCH(QString, written);
    QCOMPARE(csv::field({value, kind}), written);
}

void tst_Csv::writtenFieldReadsBack()
{
    QFETCH(QString, value);
    QFETCH(csv::CellKind, kind);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    csv::Writer writer(buffer);
    writer.writeHeader({QStringLiteral("Before"), QStringLiteral("Value"), QStringLiteral("After")});
    writer.writeRecord({{QStringLiteral("b")}, {value, kind}, {QStringLiteral("a")}});
    QVERIFY(writer.finish());

    csv::Reader reader(bytes);
    QCOMPARE(reader.next(), csv::Reader::Status::Record);
    QCOMPARE(reader.next(), csv::Reader::Status::Record);
    QCOMPARE(reader.fields(), (QStringList{QStringLiteral("b"), value, QStringLiteral("a")}));
    QCOMPARE(reader.next(), csv::Reader::Status::End);
}

void tst_Csv::writerStartsWithByteOrderMarkAndEndsRecordsWithCrLf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    csv::Writer writer(buffer);
    writer.writeHeader({QStringLiteral("Account ID"), QStringLiteral("Fee")});
    writer.writeRecord({{QStringLiteral("L-1")}, {QStringLiteral("25"), csv::CellKind::Number}});
    QVERIFY(writer.finish());
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF" "Account ID,Fee\r\nL-1,25\r\n"));
}

void tst_Csv::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("LF") << QByteArray("Name,Fee\nOak,25\n") << QStringList{"1:Name|Fee", "2:Oak|25"};
    QTest::newRow("BOM and CR LF") << QByteArray("\xEF\xBB\xBFName,Fee\r\nOak,25\r\n")
                                   << QStringList{"1:Name|Fee", "2:Oak|25"};
    QTest::newRow("no final line end") << QByteArray("Name,Fee\r\nOak,25") << QStringList{"1:Name|Fee", "2:Oak|25"};
    QTest::newRow("semicolons, decimal comma") << QByteArray("Name;Fee\r\nOak;\"25,50\"\r\nElm;12,5\r\n")
                                               << QStringList{"1:Name|Fee", "2:Oak|25,50", "3:Elm|12,5"};
    QTest::newRow("quoted separators and quotes") << QByteArray("Name,Notes\n\"Smith, Jr.\",\"5\"\" blade\"\n")
                                                  << QStringList{"1:Name|Notes", "2:Smith, Jr.|5\" blade"};
    QTest::newRow("line breaks inside quotes count as lines")
        << QByteArray("Name,Notes\r\nOak,\"gate\r\ncode\nhere\"\r\nElm,x\r\n")
        << QStringList{"1:Name|Notes", "2:Oak|gate\r\ncode\nhere", "5:Elm|x"};
    QTest::newRow("empty fields") << QByteArray("A,B,C\n,,\n\"\",x,\n") << QStringList{"1:A|B|C", "2:||", "3:|x|"};
    QTest::newRow("blank lines skipped") << QByteArray("A,B\n\n1,2\n\r\n\n") << QStringList{"1:A|B", "3:1|2"};
    QTest::newRow("guard removed") << QByteArray("A,B\n\"'=1+1\",\"'-5\"\n") << QStringList{"1:A|B", "2:=1+1|-5"};
    QTest::newRow("other apostrophes kept") << QByteArray("A,B\n'Oak,'\n") << QStringList{"1:A|B", "2:'Oak|'"};
    QTest::newRow("non-ASCII") << QStringLiteral("Name\nMüller Gärten\n").toUtf8()
                               << QStringList{"1:Name", QStringLiteral("2:Müller Gärten")};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
}

void tst_Csv::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, events);
    QCOMPARE(readAll(content), events);
}

void tst_Csv::readerTellsTheProblem_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("message");
    QTest::newRow("unterminated quote ends the file")
        << QByteArray("Name,Notes\nOak,x\nElm,\"open\nPine,y\n") << QStringList{"1:Name|Notes", "2:Oak|x", "E3"}
        << "The quote opened on line 3 is never closed.";
    QTest::newRow("too few fields, reading goes on")
        << QByteArray("Name,Fee\nOak\nElm,5\n") << QStringList{"1:Name|Fee", "E2", "3:Elm|5"}
        << "Line 2 has 1 fields where the header has 2.";
    QTest::newRow("too many fields")
        << QByteArray("Name,Fee\r\nOak,5,6\r\n") << QStringList{"1:Name|Fee", "E2"}
        << "Line 2 has 3 fields where the header has 2.";
}

void tst_Csv::readerTellsTheProblem()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, events);
    QFETCH(QString, message);
    QCOMPARE(readAll(content), events);

    csv::Reader reader(content);
    while (reader.next() != csv::Reader::Status::Error) {
    }
    QCOMPARE(reader.errorText(), message);
}

QTEST_GUILESS_MAIN(tst_Csv)
#include "tst_Csv.moc"
