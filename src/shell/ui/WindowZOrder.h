#pragma once

class QWidget;

/** SetNotTopmost: takes a window out of the always-on-top band, position and size unchanged. */
void SetNotTopmost(QWidget& window);
