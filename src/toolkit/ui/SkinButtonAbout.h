#pragma once

#include <QDialog>

/** The About box of the skinned button: its name, its version and a Close button. */
class SkinButtonAbout final : public QDialog {
    Q_OBJECT

public:
    explicit SkinButtonAbout(const QString& version, QWidget* parent = nullptr);
};
