#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A customer account's values and the checks they pass before they are saved, without
// any window: the account forms show a failing check's message in a box and move the
// focus; the import reports it beside the row's line number.
namespace AccountChecks {

inline constexpr int TextFieldCount = 8; // Last Name to Telephone
inline constexpr int ServiceCount = 10;
inline constexpr int NotesMaxLength = 254;

// The text fields in their order (the forms' txtBox 0 to 7): caption and longest
// text, 0 for no limit.
struct TextField
{
    const char* caption;
    int maxLength;
};
inline constexpr TextField TextFields[TextFieldCount] = {
    {"Last Name", 35}, {"First Name", 25}, {"Company", 0},      {"Address", 35},
    {"City", 35},      {"State/Prov", 3},  {"Postal Code", 10}, {"Telephone", 25},
};
inline constexpr int CompanyField = 2;

// The schedule items, in the list's order, and the services' captions in index order.
const QStringList& scheduleItems();
const QStringList& serviceCaptions();

// An account as typed: texts already trimmed of blanks (modGlobal::TrimBlanks).
struct Typed
{
    std::array<QString, TextFieldCount> texts;
    QString fee;
    QString schedule; // an item of scheduleItems(), or empty for none chosen
    QDate startDate;
    std::array<bool, ServiceCount> services{};
    QString notes;
};

// Where a failing check points.
enum class Field { Text, Fee, Schedule, Notes };

struct Failure
{
    Field field;
    int textField = -1;     // for Field::Text: the index in texts
    QString message;        // as the forms show it
    bool emptyField = false; // the forms empty the field before moving there
};

// The checks in the forms' order; the first that fails, or nothing when all pass.
std::optional<Failure> check(const Typed& account);

// The fee rounded to the cent; call only once check() passed.
double fee(const Typed& account);

// The record store's 22 texts, with the given identifier as element 0.
QStringList storeArray(const Typed& account, const QString& identifier);

QDateTime startDateTime(const Typed& account);

} // namespace AccountChecks
