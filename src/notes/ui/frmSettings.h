#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class SettingsStore;

/** "Sticky Notes Settings": the notes' opacity, the background and header gradients with their directions,
 *  and whether new notes stay on top. It only writes the application settings; the note windows read them
 *  when they are created.
 *
 *  Modeless and kept between showings: OK and Cancel only hide it, and its controls keep their state; it
 *  reads the settings once, when it is created. Closing it through the window frame destroys it (it is
 *  created with Qt::WA_DeleteOnClose) after rejecting, like Cancel. */
class frmSettings final : public QDialog {
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Sticky Notes Settings");

    explicit frmSettings(SettingsStore& store, QWidget* parent = nullptr);
    ~frmSettings() override;

    /** Stores the choices, then hides the dialog (accepted). */
    void OK_Click();
    /** Hides the dialog without storing anything (rejected). */
    void Command1_Click();

    /** The label text of an opacity: the number as the slider or the loading gives it, then "%". */
    static QString percentText(double percent);

private:
    void Form_Load();
    void Slider1_Change(int position);

    SettingsStore& m_store;

    QGroupBox* Frame3 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QRadioButton* Option8 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QRadioButton* Option11 = nullptr;
    QRadioButton* Option12 = nullptr;
    QRadioButton* Option13 = nullptr;
    QRadioButton* Option14 = nullptr;
    QRadioButton* Option10 = nullptr;
    QCheckBox* chkOnTop = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Command1 = nullptr;
};
