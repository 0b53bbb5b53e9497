#include "CopyProgressBar.h"

#include "shell/ProgramTitle.h"

CopyProgressBar::CopyProgressBar(QWidget* parent, const QString& label, const QString& lastStep)
    : m_dialog(label, QObject::tr("Cancel"), 0, 100, parent)
    , m_lastStep(lastStep)
{
    m_dialog.setWindowTitle(ProgramTitle::Title);
    m_dialog.setObjectName(QStringLiteral("dlgCopyProgress"));
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(400);
    m_dialog.setValue(0);
}

ruro::CopyProgress CopyProgressBar::report()
{
    return [this](int copied, int total) {
        m_dialog.setMaximum(std::max(total, 1));
        m_dialog.setValue(copied);
        if (copied >= total && !m_lastStep.isEmpty())
            m_dialog.setLabelText(m_lastStep);
        return !m_dialog.wasCanceled();
    };
}
