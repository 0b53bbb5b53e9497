#pragma once

#include "db/Backup.h"

#include <QProgressDialog>
#include <QString>

// The bar over a long copy (a backup, a restore, the records sent to a server), with a
// Cancel button that stops it. Shown only when the copy takes long enough for a bar to
// matter.
class CopyProgressBar
{
public:
    // lastStep: the label once everything is copied, while the copy is checked.
    CopyProgressBar(QWidget* parent, const QString& label, const QString& lastStep);

    // What the copy tells its progress to; false once Cancel was pressed.
    ruro::CopyProgress report();

private:
    QProgressDialog m_dialog;
    const QString m_lastStep;
};
