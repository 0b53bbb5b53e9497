#pragma once

#include <QLabel>

// Says which record the fields of a form hold, by its identifier and name, or that
// none is picked: nobody should save onto a record they did not mean.
class PickedRecordLabel : public QLabel
{
    Q_OBJECT

public:
    // "Editing" and "No account picked: choose one in the list", say.
    PickedRecordLabel(const QString& lead, const QString& nothingPicked, QWidget* parent = nullptr);

    // "Editing L-2  Marta Reyes"
    void showRecord(const QString& id, const QString& name);
    void showNothing();

private:
    QString m_lead;
    QString m_nothingPicked;
};
