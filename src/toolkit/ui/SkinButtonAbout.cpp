/*
 * Builds the About dialog: a bold name label, a label reading "Version " plus the given version,
 * and a right-aligned Close button that accepts the dialog.
 */
#include "toolkit/ui/SkinButtonAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SkinButtonAbout::SkinButtonAbout(const QString& version, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(u"About SkinButton"_s);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(u"SkinButton"_s, this);
    // Object names let the labels and button be looked up by name, for example through findChild.
    name->setObjectName(u"lblName"_s);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* versionLabel = new QLabel(u"Version "_s + version, this);
    versionLabel->setObjectName(u"lblVersion"_s);
    auto* close = new QPushButton(u"Close"_s, this);
    close->setObjectName(u"cmdClose"_s);
    // The default button, so Enter closes the dialog just as Close does.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(name);
    layout->addWidget(versionLabel);
    layout->addWidget(close, 0, Qt::AlignRight);
}
