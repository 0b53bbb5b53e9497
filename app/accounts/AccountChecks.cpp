/*
 * Checks a typed customer account and turns it into what the record store takes, with no window
 * involved. `check` runs the required texts, the length limits, the fee, the schedule and the
 * notes length in that order, and stops at the first failure so the caller gets one message and
 * one field. `storeArray`, `fee` and `startDateTime` read the same `Typed` value; `fee` counts on
 * `check` having accepted the fee text. The schedule and service lists are built once, on first
 * call, and handed out by reference.
 */
#include "AccountChecks.h"

#include "shell/AmountField.h"

namespace AccountChecks {

namespace {

// Pairs an index into `Typed::texts` with its message. The table's order is the order the checks
// run, and index 2 (Company) is left out, so that text may stay empty.
struct Required
{
    int field;
    const char* message;
};
constexpr Required RequiredTexts[] = {
    {0, "Last Name is missing! "}, {1, "First Name is missing! "},   {3, "Address is missing! "},
    {4, "City Name is missing! "}, {5, "State/Province is missing! "}, {6, "Postal Code is missing! "},
    {7, "Telephone is missing! "},
};

// The empty, unreadable and negative messages that `AmountField::check` reports for the fee.
const AmountField::Checks FeeChecks{QStringLiteral("Fee amount is missing! "),
                                    QStringLiteral("Incorrect data in the Fee amount box! "),
                                    QStringLiteral("Fee amount can't be negative! ")};

// Text failures never set `emptyField`; only a fee failure can ask the form to clear its box.
Failure textFailure(int field, const QString& message)
{
    return {Field::Text, field, message, false};
}

} // namespace

const QStringList& scheduleItems()
{
    static const QStringList items{QStringLiteral("Weekly"),        QStringLiteral("Bi-Weekly"),
                                   QStringLiteral("Daily"),         QStringLiteral("Monthly"),
                                   QStringLiteral("Semi-Annually"), QStringLiteral("Annually"),
                                   QStringLiteral("Other")};
    return items;
}

const QStringList& serviceCaptions()
{
    static const QStringList captions{
        QStringLiteral("Mow"),    QStringLiteral("Edge"),  QStringLiteral("Mulch"),     QStringLiteral("Rake"),
        QStringLiteral("Vacuum"), QStringLiteral("Spray"), QStringLiteral("Fertilize"), QStringLiteral("Blower"),
        QStringLiteral("Water"),  QStringLiteral("Other")};
    return captions;
}

std::optional<Failure> check(const Typed& account)
{
    for (const Required& required : RequiredTexts) {
        // A text of blanks only arrives here empty when the caller trimmed it, as `Typed`
        // requires, so it fails as missing.
        if (account.texts[size_t(required.field)].isEmpty())
            return textFailure(required.field, QString::fromLatin1(required.message));
    }
    // The forms' boxes take no more than this; a text from elsewhere may be longer.
    for (int k = 0; k < TextFieldCount; ++k) {
        const int limit = TextFields[k].maxLength;
        // A limit of 0 means no limit, as for Company. A State/Prov of "ABCD" has size 4 > 3 and
        // gives "State/Prov is longer than 3 characters! ".
        if (limit > 0 && account.texts[size_t(k)].size() > limit)
            return textFailure(k, QStringLiteral("%1 is longer than %2 characters! ")
                                      .arg(QLatin1String(TextFields[k].caption))
                                      .arg(limit));
    }
    // An empty `amount` means the fee failed; `emptyBox` is passed on so the form can clear the
    // box.
    if (const AmountField::Verdict fee = AmountField::check(account.fee, FeeChecks); !fee.amount)
        return Failure{Field::Fee, -1, fee.message, fee.emptyBox};
    // The comparison is exact and case-sensitive, and an empty schedule (none chosen) fails here
    // too.
    if (!scheduleItems().contains(account.schedule))
        return Failure{Field::Schedule, -1, QStringLiteral("Interval is missing! "), false};
    if (account.notes.size() > NotesMaxLength)
        return Failure{Field::Notes, -1,
                       QStringLiteral("Notes are longer than %1 characters! ").arg(NotesMaxLength), false};
    return std::nullopt;
}

double fee(const Typed& account)
{
    // Gives 0.0 when the fee text does not read as an amount, which is why callers check first.
    return AmountField::check(account.fee, FeeChecks).amount.value_or(0.0);
}

// Layout: 0 identifier, 1 to 8 the texts (Company at 3), 9 to 18 the service flags, 19 the account
// name, 20 the notes, 21 the schedule, which makes 22.
QStringList storeArray(const Typed& account, const QString& identifier)
{
    QStringList strText;
    strText.reserve(22);
    strText.append(identifier);
    for (const QString& text : account.texts)
        strText.append(text);
    // First name, a blank, then last name: "Ann" and "Lee" give "Ann Lee".
    const QString accountName = account.texts[1] + QLatin1Char(' ') + account.texts[0];
    if (strText[1 + CompanyField].isEmpty())
        strText[1 + CompanyField] = accountName;
    for (const bool service : account.services)
        strText.append(service ? QStringLiteral("YES") : QStringLiteral("NO"));
    strText.append(accountName);
    strText.append(account.notes);
    strText.append(account.schedule);
    return strText;
}

QDateTime startDateTime(const Typed& account)
{
    // A date alone: as UTC it needs no time-zone look-up, and no zone's change of
    // clocks at midnight can move it to another day or hour.
    return QDateTime(account.startDate, QTime(0, 0), Qt::UTC);
}

} // namespace AccountChecks
