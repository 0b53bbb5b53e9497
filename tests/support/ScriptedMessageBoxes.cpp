#include "ScriptedMessageBoxes.h"

#include "MessageBox.h"
#include "StatementTrace.h"

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    ruro::setMessageBoxHandler([this](const QString& text, int style, const QString& title) {
        m_shown.append({text, style, title});
        if (style == ruro::MessageStyle::Question)
            return m_answers.isEmpty() ? ruro::MessageAnswer::No : m_answers.takeFirst();
        return ruro::MessageAnswer::Ok;
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    ruro::setMessageBoxHandler({});
}

StatementRecorder::StatementRecorder()
{
    ruro::setStatementTrace([this](const QString& statement) { m_statements.append(statement); });
}

StatementRecorder::~StatementRecorder()
{
    ruro::setStatementTrace({});
}
