#include "MessageBoxes.h"

#include "MessageBox.h"
#include "ProgramTitle.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MessageBoxes {

namespace {
constexpr int ButtonsMask = 0x7;
constexpr int YesNo = 4;
constexpr int YesNoCancel = 3;
constexpr int IconMask = 0x70;
constexpr int SecondButtonDefault = 0x100;

QMessageBox::Icon iconOf(int style)
{
    switch (style & IconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

void configure(QMessageBox& box, const QString& text, int style, const QString& title)
{
    box.setWindowTitle(title);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(style));
    if ((style & ButtonsMask) == YesNoCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if ((style & ButtonsMask) == YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((style & SecondButtonDefault) ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
}

int exec(const QString& text, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    configure(box, text, style, title);
    switch (box.exec()) {
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return ruro::MessageAnswer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return ruro::MessageAnswer::No;
    case QMessageBox::Cancel:
        return Cancel;
    default:
        return ruro::MessageAnswer::Ok;
    }
}

void install(Presenter presenter)
{
    if (!presenter)
        presenter = &exec;
    ruro::setMessageBoxHandler([presenter](const QString& text, int style, const QString& title) {
        WaitCursor::restoreAll();
        return presenter(text, style, title.isEmpty() ? ProgramTitle::Title : title);
    });
}

} // namespace MessageBoxes
