#pragma once

#include "shell/RecordList.h"

#include <QDateEdit>
#include <QIdentityProxyModel>
#include <QList>
#include <QTextEdit>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the three billing forms are built from.
namespace billing {

// The framed title across the top of a form: Verdana, bold, about 14 pt, centred.
QLabel* titleLabel(QWidget* parent, const char* name, const QString& text);
// A caption; framed and centred when it stands over a box.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, bool framed = false);
// A framed, read-only box that shows a value.
QLabel* displayBox(QWidget* parent, const QString& name, Qt::Alignment alignment = Qt::AlignLeft);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);

// An amount box's checks before a save: empty shows `missing`; a text that is no
// amount (AmountText::parse) shows `incorrect` and empties the box. Either message is
// critical (16) under the program title, the focus goes to the box, the result false.
bool amountIsValid(QLineEdit* box, const QString& missing, const QString& incorrect);

// Aligns each column of a record list, caption and cells alike, as the form designs
// it (the list model by itself right-aligns amounts only). It sits between the list's
// sort proxy and its view, so rows as shown are those of the list.
class ColumnAlignment : public QIdentityProxyModel
{
    Q_OBJECT

public:
    ColumnAlignment(RecordList* list, QList<Qt::Alignment> alignments);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant alignment(int column) const;

    QList<Qt::Alignment> m_alignments;
};

// Calls pick whenever the operator picks a row of the list: a click on a row (also
// on the row already current, as after Clear), Enter on a row, or a move from row to
// row with the keyboard. Call it after the list has its final model.
void onRowPicked(RecordList* list, QObject* receiver, std::function<void()> pick);

// The date picker: a calendar that drops down, M/d/yyyy whatever the locale. Tab
// leaves it for the next field instead of walking through month, day and year.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

// A notes box of plain text that holds at most maxLength characters: what is typed
// or pasted beyond it is dropped where it was inserted. Tab moves on.
class NotesBox : public QTextEdit
{
    Q_OBJECT

public:
    NotesBox(int maxLength, QWidget* parent = nullptr);

private:
    void dropExcess();

    int m_maxLength;
};

} // namespace billing
