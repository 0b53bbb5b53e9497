#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class RecordList;

// The conventions every data-entry and list form follows, written once.
//
// A form derives from BaseForm and, in its constructor:
//   - names its controls by family with memberName("txtBox", k), "lblData", "chkBox"
//     (indexed), and "datBox", "cboBox", "rtBox" (single, or indexed when a form has
//     several), "cmdSave", "cmdClear", "cmdExit";
//   - pairs each field with its caption label: setCaption(txtBox k, lblData m) for text
//     boxes, date pickers, drop-down lists, notes and option buttons, and
//     setCheckBoxGroup(boxes, group caption) for the check boxes;
//   - gives its Enter order: setEnterOrder({txtBox 0, ..., txtBox n, next control});
//     Enter in any member but the last moves the focus on and types nothing.
// Its Form_Load calls openAsDataForm() (new shared record store, caption, today's date
// in the date fields) unless its own opening differs; cmdClear_Click calls
// clearFields() and adds the form's own steps; cmdExit_Click calls closeForm().
// A handler that calls the record store holds a WaitCursor and lets it end (or calls
// restore()) before opening a window; message boxes restore it by themselves. Every
// call on the record store goes through StoreCall (StoreCall.h).
// Lists use RecordList (RecordList.h), wired to the fields with pickFrom().
//
// Changed since loaded: the form compares its fields (the families txtBox, chkBox,
// datBox, cboBox, rtBox, optBox) with what they held when the record was loaded,
// cleared or saved (markFieldsLoaded(); the first showing counts as loaded). Leaving a
// record that holds changes (another pick, closing the form) asks Save, Discard or
// Cancel; Save runs saveChanges().
class BaseForm : public QWidget
{
    Q_OBJECT

public:
    explicit BaseForm(QWidget* parent = nullptr);

    // "txtBox", 3 -> "txtBox_3"
    static QString memberName(const QString& family, int index);

    // Bold and in the highlight colour (blue), or regular and in the normal colour.
    static void setHighlighted(QWidget* control, bool highlighted);
    static void setBold(QWidget* control, bool bold);
    static void setColour(QWidget* control, bool highlightColour);

    void setCaption(QWidget* field, QLabel* caption);
    void setCheckBoxGroup(const QList<QCheckBox*>& boxes, QLabel* groupCaption);
    void setEnterOrder(const QList<QWidget*>& order);
    // Marks the captions of fields that must be filled with an asterisk (a label of its
    // own, "lblRequired", at the caption's right edge); the captions keep their text.
    // Call after setCaption.
    void markRequired(const QList<QWidget*>& fields);

    // The generic opening of a data-entry or list form: the caption is the heading's
    // text followed by the program title.
    void openAsDataForm();
    // The label across the top that names the form.
    void setHeading(QLabel* heading);
    // The help topic (an anchor of the help file) that F1 opens over this form.
    void setHelpTopic(const QString& topic);

    // In this order: every txtBox emptied (lowest index first), every lblData regular
    // and black, every chkBox regular, black and unchecked, date fields to today,
    // drop-down lists to no selection, notes emptied, focus on txtBox 0. The empty
    // fields count as loaded.
    void clearFields();

    // Closes the form; a form shown inside the main window takes its frame with it.
    void closeForm();

    // The question after a record was saved or deleted (Yes and No, No the default):
    // true for Yes, when the form goes on with another record; No closes the form.
    bool wantsAnother(const QString& question, const QString& title);

    // Shows the form as an application-modal window and returns once it is hidden or
    // closed.
    void showModal();

    // Whether any field differs from what was loaded, cleared or saved.
    bool hasChanges() const;
    // Before the record in the fields is left: true when nothing would be lost, or the
    // operator chose to save (and it saved) or to discard; false to stay.
    bool mayLeaveRecord();
    // The fields as they stand are the record's: loaded, cleared or just saved.
    void markFieldsLoaded();

    // A short line (lblStatus) about what became of the form's record or list
    // meanwhile; a form with a list places it in its layout.
    QLabel* statusLabel();
    void showStatus(const QString& text);

    // The members of a family ordered by index: "txtBox" finds txtBox_0, txtBox_1...;
    // a single member named after the family alone comes first.
    template<class Control>
    QList<Control*> family(const QString& name) const
    {
        QList<Control*> members;
        for (QWidget* widget : familyMembers(name)) {
            if (auto* control = qobject_cast<Control*>(widget))
                members.append(control);
        }
        return members;
    }

    template<class Control>
    Control* member(const QString& name, int index) const
    {
        return findChild<Control*>(memberName(name, index));
    }

signals:
    // The form was hidden or closed; ends showModal().
    void dismissed();

protected:
    // Wires a list to the fields: the operator's pick, once the fields may be left,
    // runs `load` (the form's pick handler); a reload that keeps the picked record runs
    // it again unless the fields hold changes; a picked record that is gone runs `clear`
    // unless the fields hold changes, and the status line says so either way.
    void pickFrom(RecordList* list, std::function<void()> load, std::function<void()> clear);
    // A field that a pick leaves as typed (a payment's amount, an invoice's notes): its
    // changes are not lost by picking, but are by closing.
    void keepOnPick(QWidget* field);

    // What the leave question's Save does: the form's save without the question that
    // follows it; true once saved. A form without a save has nothing to lose.
    virtual bool saveChanges();

    // A save refused because its record was changed elsewhere after it was loaded here
    // (the store's Changed): one question after the form's own "NOT ..." message, to
    // load the record as saved now with `reload`, which drops what is typed; No keeps
    // the typing. `record` names it: "account", "profile".
    void offerReload(const QString& notSaved, const QString& record, const std::function<void()>& reload);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QWidget*> familyMembers(const QString& name) const;
    QList<QWidget*> fields() const;
    // With onlyReplacedByPick, the fields kept on a pick do not count.
    bool differsFromLoaded(bool onlyReplacedByPick) const;
    bool mayLeave(bool byPick);
    void takeLoaded(bool byPick);
    void checkBoxToggled(QCheckBox* box, bool checked);

    QMap<QObject*, QLabel*> m_captions;
    QMap<QObject*, QLabel*> m_requiredMarks; // by caption
    QSet<QObject*> m_checkBoxes;
    QLabel* m_checkBoxCaption = nullptr;
    QMap<QObject*, QWidget*> m_enterNext;
    QHash<const QWidget*, QString> m_loaded;
    QSet<const QWidget*> m_keptOnPick;
    bool m_loadedOnce = false;
    QLabel* m_status = nullptr;
    QLabel* m_heading = nullptr;
};
