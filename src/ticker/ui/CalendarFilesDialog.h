#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

/** The ticker's "Calendar Files" dialog: the list of .ics files shown beside the organizer's entries, with
 *  Add... and Remove. The caller stores files() when the dialog is accepted. */
class CalendarFilesDialog final : public QDialog {
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral("Calendar Files");

    /** Asks the user for files to add; the default opens a file dialog for .ics files. */
    using FileChooser = std::function<QStringList(QWidget* parent)>;

    explicit CalendarFilesDialog(const QStringList& files, QWidget* parent = nullptr);

    /** The list as it stands, in order. */
    QStringList files() const;
    /** Replaces the way files are chosen (tests choose without a user). */
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    /** Add...: the chosen files join the end of the list, each once. */
    void addFiles();
    /** Remove: the selected files leave the list. */
    void removeSelected();

private:
    void updateButtons();

    QListWidget* lstFiles = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    FileChooser m_chooser;
};
