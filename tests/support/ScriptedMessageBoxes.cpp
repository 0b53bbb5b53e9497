#include "ScriptedMessageBoxes.h"

#include "MessageBox.h"
#include "StatementTrace.h"

namespace {
constexpr int YesNoCancel = 3;
constexpr int Cancel = 2;
}

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    ruro::setMessageBoxHandler([this](const QString& text, int style, const QString& title) {
        m_shown.append({text, style, title});
        if (style == ruro::MessageStyle::Question)
            return m_answers.isEmpty() ? ruro::MessageAnswer::No : m_answers.takeFirst();
        // Save, Discard or Cancel: unscripted, the operator stays where they are.
        if ((style & 0x7) == YesNoCancel)
            return m_answers.isEmpty() ? Cancel : m_answers.takeFirst();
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
