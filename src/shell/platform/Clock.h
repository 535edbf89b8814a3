#pragma once

#include <QDateTime>

/** The time of day, passed in so that midnight and polling logic can be tested without waiting. */
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

/** The system's local time. */
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
