#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

// The form in which a list's filter compares texts: lower case, accents taken off,
// punctuation dropped (so "O'Neil" becomes "oneil", "Zoë" "zoe" and "1,200.00"
// "120000"), every run of blanks one space; UTF-8, so that a row's prepared text costs
// about a byte a character.
namespace FilterText {

// Appends `text` in the compared form to `out`.
void appendFolded(QStringView text, QByteArray& out);

QByteArray folded(QStringView text);

// The words of what the operator typed, each in the compared form; none for a blank
// or punctuation-only text.
QList<QByteArray> words(QStringView typed);

} // namespace FilterText
