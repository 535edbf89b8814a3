#include "shell/ui/QtMessageBox.h"

#include <QMessageBox>

void QtMessageBox::show(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Wide enough for the window manager to show the whole caption.
    box.setStyleSheet(
        QStringLiteral("QLabel { min-width: %1px; }").arg(box.fontMetrics().horizontalAdvance(caption) + 140));
    box.exec();
}
