/*
 * Imports customer accounts from a CSV file in stages. `read` splits the file into a header, rows
 * and unreadable lines, and `automaticMapping` matches header names to the import's targets.
 * `plan` runs each mapped row through the form's checks and the file-only checks, and sorts the
 * rows into accounts, rejected rows and duplicates. `writeProblems` saves such rows back out with
 * their line and reason. A `Mapping` holds a column, or -1, for each target, and `mappedValues`
 * turns it into one trimmed text per target, so the checks never see the file's column order.
 */
#include "AccountImport.h"

#include "AccountChecks.h"
#include "shell/AmountText.h"
#include "shell/csv/CsvReader.h"
#include "shell/csv/CsvWriter.h"
#include "shell/modGlobal.h"

#include "Error.h"
#include "Formats.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace AccountImport {

namespace {

// One import target: the caption it is shown by, plus other header names that also select it.
struct TargetNames
{
    const char* caption;
    QStringList names; // besides the caption
};

// Indexed by target number. `checkRow` reads `LastName + k` for the texts and `FirstService + k`
// for the services, so those runs must keep the order of `AccountChecks`' text fields and service
// captions.
const std::array<TargetNames, TargetCount>& targets()
{
    static const std::array<TargetNames, TargetCount> list{{
        {"Last Name", {"LName", "Surname"}},
        {"First Name", {"FName"}},
        {"Company", {}},
        {"Address", {"Street"}},
        {"City", {"Town"}},
        {"State", {"State/Prov", "State/Province", "Province"}},
        {"ZIP", {"Zip Code", "Postal Code", "Postcode"}},
        {"Phone", {"Phone1", "Telephone"}},
        {"Fee", {}},
        {"Schedule", {"Interval"}},
        {"Start Date", {}},
        {"Mow", {}},
        {"Edge", {}},
        {"Mulch", {}},
        {"Rake", {}},
        {"Vacuum", {}},
        {"Spray", {}},
        {"Fertilize", {}},
        {"Blow", {"Blower"}},
        {"Water", {}},
        {"Other", {}},
        {"Notes", {}},
        {"Account Balance", {"AcctBalance", "Balance"}},
        {"Past Due Amount", {"PastDueAmount", "Past Due"}},
    }};
    return list;
}

// "State/Prov" and "stateprov" alike.
QString comparable(const QString& name)
{
    // Keeps only letters and digits, case-folded: "Zip Code" and "ZIPCODE" both become "zipcode".
    QString letters;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            letters += c.toCaseFolded();
    }
    return letters;
}

QString duplicateKey(const QString& lastName, const QString& firstName, const QString& address)
{
    // A separator between the parts keeps "Ann" + "Lee" apart from "An" + "nLee", which plain
    // joining would make equal.
    return (lastName + QLatin1Char('\x1f') + firstName + QLatin1Char('\x1f') + address).toCaseFolded();
}

// The services as the store writes them; other texts are refused.
std::optional<bool> serviceFlag(const QString& text)
{
    static const QStringList yes{QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("true"),
                                 QStringLiteral("1"), QStringLiteral("x")};
    static const QStringList no{QString(), QStringLiteral("no"), QStringLiteral("n"), QStringLiteral("false"),
                                QStringLiteral("0")};
    // Lower-cased before the lookup, so "X" and "YES" read as true and an empty cell as false;
    // anything else, such as "maybe", gives nullopt.
    const QString folded = text.toLower();
    if (yes.contains(folded))
        return true;
    if (no.contains(folded))
        return false;
    return std::nullopt;
}

// The export writes 2026-03-15 (with the time when there is one); the database and
// the operator write 3/15/2026. Empty is today, as the form's date starts.
std::optional<QDate> startDate(const QString& text, const QDate& today)
{
    if (text.isEmpty())
        return today;
    // Read as a date alone: a date and time would cost a time-zone look-up per row.
    const bool withTime = text.size() == 19 && text.at(10) == QLatin1Char(' ');
    const QDate iso = QDate::fromString(withTime ? text.left(10) : text, Qt::ISODate);
    if (iso.isValid())
        return iso;
    // Only texts that are not ISO dates reach this fallback.
    const QDateTime stored = ruro::parseDateText(text);
    if (stored.isValid())
        return stored.date();
    return std::nullopt;
}

// An opening amount: empty is 0, a credit may be below 0.
std::optional<double> openingAmount(const QString& text)
{
    // An empty cell is a zero balance; any other text must parse and is rounded to cents.
    if (text.isEmpty())
        return 0.0;
    const std::optional<double> amount = AmountText::parse(text);
    if (!amount)
        return std::nullopt;
    return AmountText::roundedToCents(*amount);
}

// The row as an account for the store, or why it cannot be one.
struct Outcome
{
    // `account` is set only when the row passes; `key` is filled only then, for the duplicate
    // checks.
    std::optional<dllRuro::NewAccount> account;
    QString problem;
    QString key;
};

// Today is read once by the caller: each reading of the clock looks up the time zone
// in the file system, which a file of 100,000 rows would pay for 100,000 times.
Outcome checkRow(const SourceFile::Row& row, const Mapping& mapping, const QDate& today)
{
    const QStringList values = mappedValues(row, mapping);
    // `AccountChecks` messages end with a blank, which `trimmed()` removes for the report.
    const auto fail = [](const QString& why) { return Outcome{std::nullopt, why.trimmed(), {}}; };

    AccountChecks::Typed typed;
    for (int k = 0; k < AccountChecks::TextFieldCount; ++k)
        typed.texts[size_t(k)] = values[LastName + k];
    typed.fee = values[Fee];
    const QStringList& items = AccountChecks::scheduleItems();
    // The interval is matched without regard to case and then stored in the list's own spelling,
    // "weekly" becoming "Weekly", so the exact match in `check` succeeds.
    const auto item = std::find_if(items.begin(), items.end(), [&](const QString& each) {
        return each.compare(values[Schedule], Qt::CaseInsensitive) == 0;
    });
    typed.schedule = item == items.end() ? QString() : *item;
    typed.notes = values[Notes];
    // `check` does not look at the date, so today is only a placeholder here; the column's own
    // date is parsed after the form's checks pass.
    typed.startDate = today;

    // The form's checks first and in its order; then what only a file can get wrong.
    if (const std::optional<AccountChecks::Failure> failure = AccountChecks::check(typed)) {
        // An interval that is given but matches nothing gets a message listing the choices; an
        // empty one keeps the form's "Interval is missing!".
        if (failure->field == AccountChecks::Field::Schedule && !values[Schedule].isEmpty())
            return fail(QStringLiteral("Interval %1 is none of %2.").arg(values[Schedule], items.join(QStringLiteral(", "))));
        return fail(failure->message);
    }
    for (int k = 0; k < AccountChecks::ServiceCount; ++k) {
        const std::optional<bool> flag = serviceFlag(values[FirstService + k]);
        if (!flag)
            return fail(QStringLiteral("%1 is %2, not YES or NO.").arg(targetCaption(FirstService + k),
                                                                      values[FirstService + k]));
        typed.services[size_t(k)] = *flag;
    }
    const std::optional<QDate> start = startDate(values[StartDate], today);
    if (!start)
        return fail(QStringLiteral("Start Date %1 is not a date.").arg(values[StartDate]));
    typed.startDate = *start;

    dllRuro::NewAccount account;
    // Balance first, then past due; the first one that fails to parse rejects the row.
    for (const int target : {AcctBalance, PastDueAmount}) {
        const std::optional<double> amount = openingAmount(values[target]);
        if (!amount)
            return fail(QStringLiteral("Incorrect data in the %1 column: %2").arg(targetCaption(target), values[target]));
        (target == AcctBalance ? account.acctBalance : account.pastDueAmount) = *amount;
    }
    // Element 0 is left empty here, since the row has no identifier.
    account.strText = AccountChecks::storeArray(typed, QString());
    account.sngMoney = AccountChecks::fee(typed);
    account.datDate = AccountChecks::startDateTime(typed);
    // The key uses the last name, first name and address (texts 0, 1 and 3).
    return {account, {}, duplicateKey(typed.texts[0], typed.texts[1], typed.texts[3])};
}

bool byLine(const Problem& a, const Problem& b)
{
    return a.line < b.line;
}

} // namespace

QString targetCaption(int target)
{
    return QString::fromLatin1(targets()[size_t(target)].caption);
}

bool isRequired(int target)
{
    // Mirrors the form: the eight texts except Company, plus Fee and Schedule. Start Date, the
    // services, the notes and the opening amounts may stay unmapped.
    return (target >= LastName && target <= Telephone && target != Company) || target == Fee || target == Schedule;
}

SourceFile read(const QString& path, const Progress& progress)
{
    const QString what = QStringLiteral("The file %1 cannot be imported").arg(QDir::toNativeSeparators(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1: %2.").arg(what, file.errorString()));
    // The whole file is read into memory before parsing.
    csv::Reader reader(file.readAll());
    SourceFile source;
    for (int count = 0;; ++count) {
        const csv::Reader::Status status = reader.next();
        if (status == csv::Reader::Status::End)
            break;
        // Reports every 1000 records, counting unreadable ones too.
        if (progress && count % 1000 == 0)
            progress(reader.position(), reader.size());
        // A record that is neither the end nor followed by a header means the header line itself
        // failed, so the whole file is refused.
        if (reader.header().isEmpty()) {
            // The header itself could not be read.
            throw ruro::Error(ruro::ErrorNumber::InvalidArgument,
                              QStringLiteral("%1: %2").arg(what, reader.errorText()));
        }
        if (status == csv::Reader::Status::Error) {
            source.unreadable.append({reader.lineNumber(), reader.errorText(), reader.fields()});
            continue;
        }
        // The first record that reads without error is taken as the header and not kept as a row.
        if (source.header.isEmpty())
            source.header = reader.header();
        else
            source.rows.append({reader.lineNumber(), reader.fields()});
    }
    // Reached only when no record read without error.
    if (source.header.isEmpty())
        throw ruro::Error(ruro::ErrorNumber::InvalidArgument,
                          QStringLiteral("%1: it is empty; the first line must name the columns.").arg(what));
    if (progress)
        progress(reader.size(), reader.size());
    return source;
}

Mapping automaticMapping(const QStringList& header)
{
    Mapping mapping;
    mapping.fill(-1);
    QHash<QString, int> columns;
    // Columns are inserted from last to first, so where two columns compare equal, the earlier
    // column's index is the one kept.
    for (int column = int(header.size()) - 1; column >= 0; --column)
        columns.insert(comparable(header[column]), column);
    for (int target = 0; target < TargetCount; ++target) {
        QStringList names = targets()[size_t(target)].names;
        names.prepend(targetCaption(target));
        // The caption is tried before the other names, and the first one found wins.
        for (const QString& name : names) {
            const auto found = columns.constFind(comparable(name));
            if (found != columns.constEnd()) {
                mapping[size_t(target)] = found.value();
                break;
            }
        }
    }
    return mapping;
}

QStringList unmappedRequired(const Mapping& mapping)
{
    QStringList missing;
    for (int target = 0; target < TargetCount; ++target) {
        if (isRequired(target) && mapping[size_t(target)] < 0)
            missing.append(targetCaption(target));
    }
    return missing;
}

QStringList mappedValues(const SourceFile::Row& row, const Mapping& mapping)
{
    QStringList values;
    values.reserve(TargetCount);
    for (const int column : mapping)
        values.append(column >= 0 && column < row.values.size() ? modGlobal::TrimBlanks(row.values[column]) : QString());
    return values;
}

QString rowProblem(const SourceFile::Row& row, const Mapping& mapping)
{
    // Reads the clock on each call, unlike `plan`, which reads it once for all rows.
    return checkRow(row, mapping, QDate::currentDate()).problem;
}

QSet<QString> existingKeys(const RecordSet& accounts)
{
    QSet<QString> keys;
    // The store's column names, which need not match the import's captions.
    const int last = accounts.columnIndex(QStringLiteral("LName"));
    const int first = accounts.columnIndex(QStringLiteral("FName"));
    const int address = accounts.columnIndex(QStringLiteral("Address"));
    keys.reserve(accounts.recordCount());
    for (int row = 0; row < accounts.recordCount(); ++row)
        keys.insert(duplicateKey(accounts.textAt(row, last), accounts.textAt(row, first), accounts.textAt(row, address)));
    return keys;
}

Plan plan(const SourceFile& file, const Mapping& mapping, const QSet<QString>& existing, bool importDuplicates,
          const Progress& progress)
{
    Plan result;
    // Unreadable lines come first here, with rejected rows after them; the stable sort below
    // merges them by line.
    result.rejected = file.unreadable;
    QHash<QString, int> seen; // key -> the line that brought it first
    const qint64 total = file.rows.size();
    const QDate today = QDate::currentDate();
    for (qint64 i = 0; i < total; ++i) {
        const SourceFile::Row& row = file.rows[i];
        if (progress && i % 1000 == 0)
            progress(i, total);
        Outcome outcome = checkRow(row, mapping, today);
        if (!outcome.account) {
            result.rejected.append({row.line, outcome.problem, row.values});
            continue;
        }
        // With duplicates allowed, neither check runs and no keys are recorded.
        if (!importDuplicates) {
            if (existing.contains(outcome.key)) {
                result.duplicates.append(
                    {row.line, QStringLiteral("The same name and address as an account already there."), row.values});
                continue;
            }
            const auto earlier = seen.constFind(outcome.key);
            if (earlier != seen.constEnd()) {
                result.duplicates.append(
                    {row.line, QStringLiteral("The same name and address as line %1.").arg(earlier.value()), row.values});
                continue;
            }
            // Only accepted rows record a key, so a row that failed its checks is never named as
            // the original.
            seen.insert(outcome.key, row.line);
        }
        // `accounts` and `lines` grow together, so the same index pairs an account with its source
        // line.
        result.accounts.append(std::move(*outcome.account));
        result.lines.append(row.line);
    }
    // Duplicates are already in line order because rows are visited in order; only the rejected
    // list needs sorting.
    std::stable_sort(result.rejected.begin(), result.rejected.end(), byLine);
    if (progress)
        progress(total, total);
    return result;
}

void writeProblems(const QList<Problem>& problems, const QStringList& header, const QString& path)
{
    const QString what = QStringLiteral("The rows could not be saved to %1").arg(QDir::toNativeSeparators(path));
    // `QSaveFile` writes aside and replaces the target only on `commit()`, so a failure before
    // then leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1: %2.").arg(what, file.errorString()));
    csv::Writer writer(file);
    // Each output row is the line number, the reason, then the source row's values under the
    // source's own header.
    writer.writeHeader(QStringList{QStringLiteral("Line"), QStringLiteral("Reason")} + header);
    for (const Problem& problem : problems) {
        QList<csv::Cell> cells{{QString::number(problem.line), csv::CellKind::Number}, {problem.reason}};
        for (const QString& value : problem.values)
            cells.append({value});
        writer.writeRecord(cells);
    }
    // If `finish()` fails, the `||` means `commit()` is never called, and the target file is left
    // unchanged.
    if (!writer.finish() || !file.commit())
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("%1: %2.").arg(what, file.errorString()));
}

} // namespace AccountImport
