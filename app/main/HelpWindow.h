#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help viewer: the help file (Qt rich text) in a window of its own,
// opened at its contents, with the links between topics followed inside it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens (or brings back) the one help window at the contents of `helpFile`; a
    // missing file opens nothing.
    static HelpWindow* showContents(const QString& helpFile);
    // The same, at the topic with the anchor `topic`; the contents when it has none.
    static HelpWindow* showTopic(const QString& helpFile, const QString& topic);

    QTextBrowser* browser() const { return m_browser; }

private:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* m_browser;
};
