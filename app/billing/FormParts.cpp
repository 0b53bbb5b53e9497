/*
 * Creates the labels, buttons and button row that the billing forms share, and the note added to a
 * refused save's message. Each widget gets its parent, which owns it, and an object name so that
 * it can be found by name. The layout from buttonRow has no parent until the caller adds it to
 * another layout.
 */
#include "FormParts.h"

#include "shell/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace billing {

QLabel* titleLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Fonts::verdana(14, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(4);
    return label;
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, bool framed)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (framed) {
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

QLabel* displayBox(QWidget* parent, const QString& name, Qt::Alignment alignment)
{
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The caller chooses only the horizontal alignment; the text is always centred vertically.
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setBackgroundRole(QPalette::Base);
    // Over Base a label would write in Text; the forms colour WindowText.
    box->setForegroundRole(QPalette::WindowText);
    box->setAutoFillBackground(true);
    box->setMargin(2);
    // The box keeps at least one line of its font plus 8 pixels for margin and frame, whether or
    // not it holds text.
    box->setMinimumHeight(box->fontMetrics().height() + 8);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // With a stretch before and after, the buttons stay together in the middle however wide the
    // row is.
    row->addStretch();
    for (QPushButton* each : buttons)
        row->addWidget(each);
    row->addStretch();
    return row;
}

QString amountsChangedNote(const QString& whose)
{
    // The caller's words start the sentence, as in "The account's amounts were changed…". The
    // trailing blank matches the other messages it is appended to.
    return whose
        + QStringLiteral(" amounts were changed in another window or on another computer after they were read "
                         "here. The list shows them as they are now: check them and save again. ");
}

} // namespace billing
