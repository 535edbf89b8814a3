#include "shell/ui/QtMessageBox.h"

#include <QMessageBox>

void QtMessageBox::show(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}
