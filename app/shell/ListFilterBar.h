#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The box above a list where the operator types words to narrow it, with the count of
// the rows shown ("12 of 800"). Ctrl+F anywhere in the list's form reaches it; Escape
// empties a box holding text, and in an empty box does what it does elsewhere in the
// form.
class ListFilterBar : public QWidget
{
    Q_OBJECT

public:
    // `form`: where Ctrl+F reaches the box from.
    ListFilterBar(QWidget* form, QWidget* parent);

    QLineEdit* box() const { return m_box; }
    QLabel* countLabel() const { return m_count; }
    void showCount(int shown, int total);

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    QLabel* m_count;
};
