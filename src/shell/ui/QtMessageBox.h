#pragma once

#include "shell/platform/MessageBoxService.h"

/** QMessageBox with the given text and caption and an OK button. */
class QtMessageBox final : public MessageBoxService {
public:
    void show(const QString& text, const QString& caption) override;
};
