#pragma once

#include <QString>

/** A message with an OK button only, modal to the program; returns when the user has closed it. */
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(const QString& text, const QString& caption) = 0;
};
