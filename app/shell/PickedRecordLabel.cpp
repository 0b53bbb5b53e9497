#include "PickedRecordLabel.h"

PickedRecordLabel::PickedRecordLabel(const QString& lead, const QString& nothingPicked, QWidget* parent)
    : QLabel(parent)
    , m_lead(lead)
    , m_nothingPicked(nothingPicked)
{
    setObjectName(QStringLiteral("lblPicked"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    showNothing();
}

void PickedRecordLabel::showRecord(const QString& id, const QString& name)
{
    setText(m_lead + QLatin1Char(' ') + id + QStringLiteral("  ") + name);
}

void PickedRecordLabel::showNothing()
{
    setText(m_nothingPicked);
}
