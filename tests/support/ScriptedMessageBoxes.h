#pragma once

#include <QList>
#include <QString>

// Installs itself as the store's message box handler for its lifetime: records every
// box and answers questions from a script (when the script runs out: No to Yes/No, and
// Cancel, 2, to Save/Discard/Cancel).
class ScriptedMessageBoxes
{
public:
    struct Box
    {
        QString text;
        int style;
        QString title;
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();

    void answerNext(int answer) { m_answers.append(answer); }
    const QList<Box>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<int> m_answers;
    QList<Box> m_shown;
};

// Records every statement the store executes while it lives.
class StatementRecorder
{
public:
    StatementRecorder();
    ~StatementRecorder();
    const QStringList& statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

private:
    QStringList m_statements;
};
