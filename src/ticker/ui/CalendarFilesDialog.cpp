/*
 * Edits a list of calendar file paths in a modal dialog. The constructor fills a list widget from
 * the caller's paths, Add... appends what the chooser returns, Remove deletes the selected rows,
 * and files() reads the rows back in order. The chooser is a replaceable function, a file dialog
 * by default, so addFiles can be driven without a user. updateButtons keeps Remove enabled only
 * while a row is selected, and it runs after each change to the list or its selection.
 */
#include "ticker/ui/CalendarFilesDialog.h"

#include "ticker/CalendarSource.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the chosen paths, or an empty list when the user cancels, in which case addFiles adds
// nothing.
QStringList chooseCalendarFiles(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(
        parent, u"Add Calendar Files"_s, QString(), u"Calendar files (*.ics);;All files (*)"_s);
}

} // namespace

CalendarFilesDialog::CalendarFilesDialog(const QStringList& files, QWidget* parent)
    : QDialog(parent)
    , m_chooser(chooseCalendarFiles)
{
    setObjectName(u"CalendarFilesDialog"_s);
    setWindowTitle(Title);
    auto* label = new QLabel(u"Calendar files shown on the ticker beside the organizer's entries:"_s, this);
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(u"lstFiles"_s);
    // Extended selection lets Remove take several rows at once.
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles->addItems(files);
    cmdAdd = new QPushButton(u"&Add..."_s, this);
    cmdAdd->setObjectName(u"cmdAdd"_s);
    cmdRemove = new QPushButton(u"&Remove"_s, this);
    cmdRemove->setObjectName(u"cmdRemove"_s);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(u"buttons"_s);

    auto* side = new QVBoxLayout;
    side->addWidget(cmdAdd);
    side->addWidget(cmdRemove);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(lstFiles, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    resize(520, 280);

    connect(cmdAdd, &QPushButton::clicked, this, &CalendarFilesDialog::addFiles);
    connect(cmdRemove, &QPushButton::clicked, this, &CalendarFilesDialog::removeSelected);
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, &CalendarFilesDialog::updateButtons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets Remove's first state: nothing is selected yet, so it starts disabled.
    updateButtons();
}

QStringList CalendarFilesDialog::files() const
{
    QStringList paths;
    for (int i = 0; i < lstFiles->count(); ++i)
        paths.append(lstFiles->item(i)->text());
    return paths;
}

void CalendarFilesDialog::addFiles()
{
    // A snapshot of the rows that were there before this call.
    const QStringList listed = files();
    for (const QString& chosen : m_chooser(this)) {
        // The list holds absolute paths: the ticker does not run in the folder the dialog was in. A path with a
        // line break could not be stored in the list.
        const QString path = QFileInfo(chosen).absoluteFilePath();
        if (chosen.isEmpty() || path.contains(QChar(CalendarSource::FileListSeparator)))
            continue;
        // Two checks: listed covers rows present before the call, and findItems covers paths added
        // earlier in the same batch, so choosing a.ics twice in one pass adds it once.
        if (!listed.contains(path) && lstFiles->findItems(path, Qt::MatchExactly).isEmpty())
            lstFiles->addItem(path);
    }
    updateButtons();
}

void CalendarFilesDialog::removeSelected()
{
    // Deleting a QListWidgetItem takes it out of its list, so deleting the selected items is the
    // whole removal.
    qDeleteAll(lstFiles->selectedItems());
    updateButtons();
}

void CalendarFilesDialog::updateButtons()
{
    cmdRemove->setEnabled(!lstFiles->selectedItems().isEmpty());
}
